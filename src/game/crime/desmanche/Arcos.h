#pragma once

#include "engine/Prelude.h"
#include "engine/ui/UiMesh.h"

namespace KelsaXJ6 {

/// Rings and discs for the code-drawn dials. Angles are degrees from the top of the circle, clockwise: the point at
/// angle a and radius r lies at (r sin a, r cos a) from the centre.
namespace Arcos {

/// An arc of that sweep is cut into one quad every 4 degrees, at least one.
int Pedacos(float graus);
void Anel(UiMesh& mesh, Vec2 centro, float dentro, float fora, float de, float varredura, Color cor);
/// A fan of 24 triangles.
void Disco(UiMesh& mesh, Vec2 centro, float raio, Color cor);
Vec2 NoCirculo(Vec2 centro, float raio, float graus);

} // namespace Arcos
} // namespace KelsaXJ6
