#pragma once

#include "game/hud/AjustesDoHud.h"

namespace KelsaHud {

/// A set of contexts, one bit for each `ContextoDoHud`.
enum class OndeAparece { APe = 1, Moto = 2, Carro = 4, Veiculos = Moto | Carro, Todos = APe | Veiculos };

constexpr bool Inclui(OndeAparece onde, ContextoDoHud contexto) {
    return int(onde) & (1 << int(contexto));
}

/// One piece of the HUD: how to find it, when it shows, and whether the player may move it.
struct ElementoDoCatalogo {
    static constexpr int k_QualquerDirecao = -1;

    std::string Id;
    std::string Nome;   ///< Shown by the editor.
    std::string Canvas; ///< A piece of its root canvas's name; empty for any that is not a screen.
    /// From the canvas, or "*NAME" for an object at any depth. Each one that exists is a piece.
    std::vector<std::string> Caminhos;
    OndeAparece Onde = OndeAparece::Todos;
    bool Compartilhado = false;      ///< One setting serves every context.
    int Direcao = k_QualquerDirecao; ///< The steering form that shows it.
    bool SomeNaRedonda = false;

    // The box that the editor draws when the piece is not on screen, in layout units.
    Vec2 Tamanho{};
    Ancora Canto = Ancora::EsqBaixo;
    Vec2 DoCanto{};

    std::optional<AjusteDoElemento> Padrao{}; ///< Used when neither the player nor the art places it.
    bool Ajustavel = false;

    bool TemFantasma() const { return Tamanho.x > 0; }
    bool Em(ContextoDoHud contexto) const { return Inclui(Onde, contexto); }
};

/// The pieces that the HUD lays out. Other features build them, under these names.
class CatalogoDoHud {
public:
    static constexpr const char* k_Controles = "Canvas Controles";
    static constexpr const char* k_Carro = "HUD do Carro";
    static constexpr const char* k_Marcas = "Halvik Marks";
    static constexpr const char* k_PainelDoMinimapa = "Minimap Panel";

    static const std::vector<ElementoDoCatalogo>& Todos();
    static const ElementoDoCatalogo* Achar(std::string_view id);
    /// The name of the object that a path ends in.
    static std::string_view NomeDoCaminho(std::string_view caminho);
};

} // namespace KelsaHud
