/*
 * Draws the app icon and the rating star from geometry instead of image files. Each shape is a
 * function that takes a point and answers whether it is covered, or in which colour; IconeDeApp
 * and Silhueta receive those functions and return the sprites.
 */
#include "game/phone/apps/ride/AppUberMoto.h"

#include "engine/ui/Sprite.h"
#include "game/phone/apps/ride/EstiloDoUber.h"
#include "game/phone/shell/Pintura.h"

namespace KelsaCelular {
namespace {

using namespace Pintura;
using EstiloDoUber::k_Verde;

struct Tubo {
    Vec2 De;
    Vec2 Ate;
    float MeiaLargura;
    Color Cor = Color::white();
};

/// Earlier ones cover later ones.
constexpr Tubo k_Moto[] = {{{32, 38}, {54, 52}, 3.5f}, {{48, 54}, {76, 54}, 6},    {{36, 62}, {64, 62}, 4.5f, k_Verde},
                           {{64, 60}, {80, 64}, 5},    {{88, 38}, {78, 70}, 3.5f}, {{72, 74}, {86, 76}, 3.2f},
                           {{46, 52}, {40, 62}, 3}};
constexpr Vec2 k_Eixos[] = {{32, 38}, {88, 38}};
constexpr Vec2 k_CabecaDoPino{60, 92};
constexpr Vec2 k_PontaDoPino[] = {{52, 87}, {68, 87}, {60, 76}};

std::optional<Color> MotoSobOPino(Vec2 p) {
    // The first hit returns, so the order of the tests is the layering: wheels and hubs over the
    // tubes, and the tubes over the pin.
    for (const Vec2 eixo : k_Eixos)
        if (Anel(p, eixo, 15, 5) || distance(p, eixo) < 3) return Color::white();
    for (const Tubo& tubo : k_Moto)
        if (Segmento(p, tubo.De, tubo.Ate, tubo.MeiaLargura)) return tubo.Cor;
    if (Anel(p, k_CabecaDoPino, 10, 6) || NoPoligono(p, k_PontaDoPino)) return k_Verde;
    return std::nullopt;
}

bool NaEstrela(Vec2 p) {
    // Built on the first call and reused for the points that follow.
    static const std::array<Vec2, 10> contorno = [] {
        std::array<Vec2, 10> pontas;
        for (int k = 0; k < std::ssize(pontas); ++k) {
            const float angulo = 90 + 36.0f * k;
            // Ten corners, 36 degrees apart, switch between radius 30 and 12.5 around (32, 31).
            // The first is the top point at (32, 61); the second, at 126 degrees, is an inner
            // corner.
            pontas[k] = Vec2(32, 31) + Vec2(math::cosDeg(angulo), math::sinDeg(angulo)) * (k % 2 == 0 ? 30 : 12.5f);
        }
        return pontas;
    }();
    return NoPoligono(p, contorno);
}

} // namespace

Asset<Sprite> AppUberMoto::Desenhos::Icone() {
    return IconeDeApp("app_moto_por_app (desenhado)", {}, Color::hex(0x1B1D22), Color::hex(0x050506), MotoSobOPino);
}

Asset<Sprite> AppUberMoto::Desenhos::Estrela() {
    return Silhueta("estrela (desenhada)", NaEstrela);
}

} // namespace KelsaCelular
