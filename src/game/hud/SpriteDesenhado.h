#pragma once

#include "engine/Prelude.h"
#include "engine/ui/Insets.h"

namespace engine {
class Sprite;
}

namespace KelsaHud {

/// A sprite computed pixel by pixel, with row 0 at the bottom. It is made once for each name.
Asset<Sprite> SpriteDesenhado(const std::string& nome, int largura, int altura, Color32 (*pixel)(Vec2 ponto));

/// A white rounded square for slicing: two corners of `raio` pixels with `reto` pixels between them.
Asset<Sprite> SpriteDeCantos(const std::string& nome, int raio, int reto, float borda);

/// A white disc on 128 pixels, whose edge fades out over the last pixel before `raio`.
Asset<Sprite> SpriteDeCirculo(const std::string& nome, float raio);

/// White, at an opacity that is clamped to 0..1.
Color32 Branco(float opacidade);

} // namespace KelsaHud
