/*
 * Draws the music app's glyphs from plain geometry: each one hands Silhueta a test that says
 * whether a point lies inside the shape. Boxes, ellipses and convex outlines are joined with "or",
 * on a square of 64 by 64.
 */
#include "game/phone/apps/music/AppSpotfile.h"

#include "engine/ui/Sprite.h"
#include "game/phone/shell/Pintura.h"

namespace KelsaCelular {
namespace {

using namespace Pintura;

constexpr float k_Lado = 64;
constexpr Vec2 k_TravessaDaNota[] = {{23.5f, 44}, {56, 50}, {56, 58}, {23.5f, 52}};
constexpr Vec2 k_SetaDoPlay[] = {{18, 8}, {54, 32}, {18, 56}};
constexpr Vec2 k_PrimeiraSeta[] = {{6, 12}, {30, 32}, {6, 52}};
constexpr Vec2 k_SegundaSeta[] = {{28, 12}, {52, 32}, {28, 52}};

bool Caixa(Vec2 p, float x0, float y0, float x1, float y1) {
    return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
}

/// A note's head: an ellipse that leans by about 20 degrees.
bool Elipse(Vec2 p, Vec2 centro) {
    // The axis is almost of unit length, so it needs no scaling. The offset is split along and
    // across it, then divided by the half-axes 10 and 7.5, which turns the ellipse into a unit
    // circle.
    constexpr Vec2 eixo{0.94f, 0.34f};
    return Vec2(dot(p - centro, eixo) / 10, cross(eixo, p - centro) / 7.5f).lengthSquared() <= 1;
}

bool NaProxima(Vec2 p) {
    return NoConvexo(p, k_PrimeiraSeta) || NoConvexo(p, k_SegundaSeta) || Caixa(p, 52, 12, 58, 52);
}

} // namespace

Asset<Sprite> AppSpotfile::Desenhos::Nota() {
    return Silhueta("Spotfile Nota", [](Vec2 p) {
        // Two heads low down, a stem on the right of each, and a slanted beam joining the stems.
        return Elipse(p, {18, 15}) || Elipse(p, {46, 21}) || Caixa(p, 23.5f, 15, 28, 52) ||
               Caixa(p, 51.5f, 21, 56, 58) || NoConvexo(p, k_TravessaDaNota);
    });
}

Asset<Sprite> AppSpotfile::Desenhos::Play() {
    return Silhueta("Spotfile Play", [](Vec2 p) { return NoConvexo(p, k_SetaDoPlay); });
}

Asset<Sprite> AppSpotfile::Desenhos::Pausa() {
    return Silhueta("Spotfile Pausa", [](Vec2 p) { return Caixa(p, 15, 9, 27, 55) || Caixa(p, 37, 9, 49, 55); });
}

Asset<Sprite> AppSpotfile::Desenhos::Anterior() {
    // Mirrors the point instead of the shape: the bar at 52 to 58 lands at 6 to 12.
    return Silhueta("Spotfile Anterior", [](Vec2 p) { return NaProxima({k_Lado - p.x, p.y}); });
}

Asset<Sprite> AppSpotfile::Desenhos::Proxima() {
    return Silhueta("Spotfile Proxima", NaProxima);
}

} // namespace KelsaCelular
