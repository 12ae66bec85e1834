#pragma once

#include "engine/Prelude.h"

#include "engine/ui/Sprite.h"
#include "game/jobs/map/CategoriaDoMapa.h"

namespace KelsaMapa {

/// How one category looks and behaves on the maps.
struct IconeDoMapa {
    CategoriaDoMapa Categoria{};
    std::string Nome;
    bool Ligado = true;
    Asset<Sprite> Desenho;
    bool Fundo = true; ///< A disc behind the glyph.
    Color CorDoFundo{0.12f, 0.53f, 0.90f, 1};
    Color CorDoDesenho = Color::white();
    float Tamanho = 24;
    bool NoMinimapa = true;
    bool NoMapaGrande = true;
    bool PresoNaBorda = false; ///< Out of the minimap's window, it stays on the edge with an arrow.
    bool Girar = false;        ///< The glyph turns with its object.
    bool Piscar = false;
    Color CorDoPiscar{0.08f, 0.40f, 0.75f, 1};
    bool ApagarFechado = false; ///< Dimmed outside work hours.

    IconeDoMapa Copia() const { return *this; }
};

} // namespace KelsaMapa
