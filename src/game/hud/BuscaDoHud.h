#pragma once

#include "engine/Prelude.h"

namespace engine {
class Canvas;
class UiRect;
} // namespace engine

namespace KelsaHud {

struct ElementoDoCatalogo;

/// Finds the catalogue's pieces under the root canvases, with an index of each canvas's names.
class BuscaDoHud {
public:
    /// Starts a round of `Achar`. The indexes are dropped when they are old, or when `versaoDaUi` has moved.
    void Comecar(int versaoDaUi);
    void Esquecer();
    Ref<UiRect> Achar(const ElementoDoCatalogo& def, std::string_view caminho);

private:
    struct Nome {
        Ref<UiRect> Rt;
        int Vez = 0; ///< The build of the index that recorded it.
    };
    struct Indice {
        int Contagem = -1; ///< Of the canvas's objects when it was made; -1 when it must be made again.
        int Rodada = -1;   ///< The last round in which that was checked.
        int Vez = 0;       ///< Builds so far.
        std::map<std::string, Nome, std::less<>> Nomes;
        /// Whether each piece of the catalogue is looked for in it, for the name it had then: folding the case of
        /// the names took most of a search.
        std::string NomeServido;
        std::map<const ElementoDoCatalogo*, bool> Serve;
    };

    Ref<UiRect> PeloNome(Ref<Canvas> canvas, std::string_view nome);
    bool Serve(const Ref<Canvas>& canvas, std::string_view nome, const ElementoDoCatalogo& def);
    static void Indexar(const Transform& t, Indice& indice);

    std::map<Ref<Canvas>, Indice> m_PorNome;
    int m_Rodada = 0;
    int m_VersaoDoIndice = -1;
    float m_IndiceVenceEm = 0;
};

} // namespace KelsaHud
