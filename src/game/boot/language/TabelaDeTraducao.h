#pragma once

#include "engine/core/Regex.h"
#include "game/boot/language/Idioma.h"
#include "game/boot/language/LerJson.h"

namespace KelsaIdioma {

/// One language's entries, indexed for looking up whatever a label shows.
class TabelaDeTraducao {
public:
    /// Money in a text is written as `lingua` writes it.
    TabelaDeTraducao(const Pares& pares, Lingua lingua);

    /// By the first that applies: an exact entry, a pattern, or the fragments found inside the text.
    std::string TraduzirSemCache(const std::string& texto, int profundidade = 0) const;
    /// Only an entry for the whole text.
    std::optional<std::string> Exata(const std::string& texto) const;
    /// An entry "contexto|texto" for the whole text, or a pattern that begins with the context ("distancia|a {0}"),
    /// which may be as short as the text needs: the context is what tells it apart.
    std::optional<std::string> NoContexto(const std::string& chave) const;

private:
    struct Fragmento {
        std::string Chave;
        std::string Valor;
    };

    /// An entry whose key has placeholders.
    struct Padrao {
        engine::Regex Regex;
        std::string Modelo;
        std::vector<int> Marcadores; ///< The placeholder number of each capture group.
        int Peso;                    ///< Literal characters in the key; the heavier pattern is tried first.
    };

    void Indexar(const std::string& chave, const std::string& valor);
    static std::optional<Padrao> MontarPadrao(const std::string& chave, const std::string& valor);

    std::optional<std::string> AcharExata(const std::string& texto) const;
    std::optional<std::string> CasarModelo(const std::vector<Padrao>& padroes, const std::string& texto,
                                           int profundidade) const;
    std::string TrocarPedacos(const std::string& texto) const;
    const Fragmento* FragmentoEm(std::string_view texto, size_t posicao) const;

    Lingua m_Lingua;
    std::unordered_map<std::string, std::string> m_Exatas;
    // Grouped by their first character, so that a text meets only the few that can fit.
    std::unordered_map<char32_t, std::vector<Fragmento>> m_Fragmentos;
    std::unordered_map<char32_t, std::vector<Padrao>> m_PadroesPorInicio;
    std::vector<Padrao> m_PadroesSoltos; ///< Those that begin with a placeholder.
};

} // namespace KelsaIdioma
