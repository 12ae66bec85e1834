#pragma once

#include "engine/Prelude.h"

namespace engine {
class Canvas;
class Sprite;
} // namespace engine

/// What the buttons of the gates and of the lamps share.
namespace KelsaMundo {

/// Paused, frozen or in the workshop: no key or button of the world acts.
bool JogoBloqueado();

/// A new child that covers the part of the screen clear of notches.
Ref<Transform> AreaSeguraDe(Canvas& canvas);

/// A square sprite; `cor` gets the middle of each pixel.
Asset<Sprite> Desenhar(std::string nome, int lado, const std::function<Color(Vec2)>& cor);
/// White, with a soft edge one pixel wide.
Asset<Sprite> Disco(std::string nome, int lado);

} // namespace KelsaMundo
