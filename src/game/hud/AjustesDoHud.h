#pragma once

#include "engine/Prelude.h"
#include "engine/core/Json.h"

namespace KelsaHud {

struct ElementoDoCatalogo;

/// The player has a layout for each.
enum class ContextoDoHud { APe, Moto, Carro };

/// The point of the safe area that a position is measured from. From the corners and edges, offsets point inwards.
enum class Ancora { EsqBaixo, DirBaixo, EsqCima, DirCima, Centro, MeioBaixo, MeioCima };

/// Where one piece goes, how big and how opaque, in one context.
struct AjusteDoElemento {
    static constexpr int k_Compartilhado = -1;

    std::string Id{};
    int Contexto = 0;        ///< A `ContextoDoHud`, or `k_Compartilhado`.
    bool TemPosicao = false; ///< Without one, the piece stays where its owner put it.
    Ancora Canto = Ancora::EsqBaixo;
    float Dx = 0; ///< To the centre of its drawing, in 1080ths of the screen's height.
    float Dy = 0;
    float Escala = 1;
    float Opacidade = 1;

    void fields(JsonFields& field);
};

/// The whole layout, as it is stored.
struct DadosDoHud {
    static constexpr int k_Contextos = 3;

    int Versao = 5;
    std::vector<AjusteDoElemento> Elementos;
    std::vector<float> EscalaGeral = std::vector<float>(k_Contextos, 1); ///< By context.
    std::vector<float> OpacidadeGeral = std::vector<float>(k_Contextos, 1);

    /// The context under which that piece's setting is kept.
    static int ChaveDe(const ElementoDoCatalogo& def, ContextoDoHud contexto);

    /// The first that matches, or null. These two are valid until `Elementos` changes.
    const AjusteDoElemento* Achar(std::string_view id, int contexto) const;
    AjusteDoElemento& Garantir(std::string_view id, int contexto);
    void Tirar(std::string_view id, int contexto);

    void fields(JsonFields& field);
};

/// Keeps the player's HUD layout. To edit it, copy `Dados` and hand the copy to `Salvar`.
class AjustesDoHud {
public:
    static constexpr const char* k_Chave = "KelsaHud.v1";
    static constexpr float Minimo = 0.5f;
    static constexpr float Maximo = 2;
    static constexpr float OpacidadeMinima = 0.15f;

    /// Raised after every save.
    static Static<Event<>> AoMudar;

    static const DadosDoHud& Dados();
    static void Salvar(DadosDoHud novo);
    /// Brings an old or damaged layout up to date and into range.
    static void Sanear(DadosDoHud& d);
};

} // namespace KelsaHud
