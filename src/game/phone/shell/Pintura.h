#pragma once

#include "engine/Prelude.h"

namespace engine {
class Sprite;
} // namespace engine

namespace KelsaCelular::Pintura {

// Small pictures painted in code. Points are in pixels from the bottom-left corner. Each is made once for its name.

/// `pixel` is given each pixel's column and row. The texture takes `nomeDaTextura`, or else the sprite's name.
Asset<Sprite> PorPixel(const std::string& nome, int lado, const std::function<Color32(Vec2)>& pixel,
                       std::string_view nomeDaTextura = {});
/// Each channel clamped and rounded half to even.
Color32 Pixel(Color cor);
/// White, as opaque as the shape covers each pixel.
Asset<Sprite> Silhueta(const std::string& nome, bool (*dentro)(Vec2));
/// An app's icon: a rounded square that fades from `deBaixo` to `deCima` wherever `figura` gives no colour.
Asset<Sprite> IconeDeApp(const std::string& nome, std::string_view nomeDaTextura, Color deCima, Color deBaixo,
                         std::optional<Color> (*figura)(Vec2));

/// Even-odd.
bool NoPoligono(Vec2 p, std::span<const Vec2> vertices);
/// Inside a convex polygon, its edges included, whichever way it winds.
bool NoConvexo(Vec2 p, std::span<const Vec2> vertices);
bool Segmento(Vec2 p, Vec2 a, Vec2 b, float meiaLargura);
bool Anel(Vec2 p, Vec2 centro, float raio, float espessura);

} // namespace KelsaCelular::Pintura
