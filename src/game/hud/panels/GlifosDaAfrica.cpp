/*
 * Supplies the measures from which the panel is drawn: glyph tables for cutting characters out of
 * the sheet, and two functions that turn revs into a point on the tape. Each table is built on its
 * first use and then shared. A glyph does not name its character, so the order of Glifos must
 * match that of Letras. Comprimento gives a distance that NaFita can take as its first argument.
 */
#include "game/hud/panels/GlifosDaAfrica.h"

#include "game/hud/panels/kit/MeshXre.h"

namespace KelsaPainel {

namespace GlifosDaAfrica {

const Jogo& LetraNegrita() {
    // Each row is the piece on the sheet, its offset from the pen and the advance. All ten digits
    // advance 57.5, so a number keeps its width as its digits change.
    static const Jogo k_Jogo{"0123456789",
                             70,
                             {{{0, 547, 64, 79}, {-3, -4.75}, 57.5},
                              {{74, 548, 64, 78}, {-3, -3.5}, 57.5},
                              {{148, 548, 64, 78}, {-3, -3.75}, 57.5},
                              {{222, 547, 64, 79}, {-3, -4.75}, 57.5},
                              {{296, 550, 64, 76}, {-3, -3}, 57.5},
                              {{370, 548, 64, 78}, {-3, -5}, 57.5},
                              {{444, 547, 64, 79}, {-3, -4.75}, 57.5},
                              {{518, 550, 64, 76}, {-3, -3}, 57.5},
                              {{592, 547, 64, 79}, {-3, -4.75}, 57.5},
                              {{666, 547, 64, 79}, {-3, -4.75}, 57.5}}};
    return k_Jogo;
}

const Jogo& LetraDaMarcha() {
    // N comes first, so a gear's digit is also its index.
    static const Jogo k_Jogo{"N123456-",
                             80,
                             {{{740, 540, 94, 86}, {-3, -3}, 87.75},
                              {{844, 538, 52, 88}, {-3, -3.25}, 46},
                              {{906, 538, 70, 88}, {-3, -3.75}, 63.5},
                              {{986, 537, 70, 89}, {-3, -4.75}, 63.5},
                              {{1066, 540, 72, 86}, {-3, -3}, 65.75},
                              {{1148, 538, 70, 88}, {-3, -5}, 63.5},
                              {{1228, 537, 70, 89}, {-3, -4.75}, 63.75},
                              {{1308, 584, 52, 42}, {-3, -3}, 46}}};
    return k_Jogo;
}

const Jogo& LetraDeSegmentos() {
    static const Jogo k_Jogo = [] {
        Jogo jogo{"0123456789-N", 120};
        for (int i = 0; i < 12; ++i) {
            // Cells lie 105 apart. The sixth ends at 1370 + 525 + 95 = 1990 and a seventh would
            // pass the sheet's 2048, so the rest go on a lower row: 7 is at (105, 360).
            const Vec2 canto = i < 6 ? Vec2{1370 + 105.0f * i, 498} : Vec2{105.0f * (i - 6), 360};
            jogo.Glifos.push_back({{canto, {95, 128}}, {-4, -4}, 98.4});
        }
        return jogo;
    }();
    return k_Jogo;
}

const Jogo& LetraLeve() {
    // Advances differ here, so the width depends on the text: 11:11 takes 147.75 and 10:45 takes
    // 188.5.
    static const Jogo k_Jogo{"0123456789:",
                             60,
                             {{{630, 420, 52, 68}, {-3, -4}, 45.25},
                              {{692, 420, 39, 68}, {-3, -3.5}, 32.25},
                              {{741, 421, 52, 67}, {-3, -3}, 45.25},
                              {{803, 420, 52, 68}, {-3, -4}, 45.25},
                              {{865, 422, 53, 66}, {-3, -3}, 47},
                              {{928, 421, 52, 67}, {-3, -4}, 45.25},
                              {{990, 420, 52, 68}, {-3, -4}, 45.25},
                              {{1052, 422, 50, 66}, {-3, -3}, 43.25},
                              {{1112, 420, 52, 68}, {-3, -4}, 45.25},
                              {{1174, 420, 52, 68}, {-3, -4}, 45.25},
                              {{1236, 437, 25, 51}, {-3, -4.25}, 18.75}}};
    return k_Jogo;
}

const Jogo& LetraRegular() {
    static const Jogo k_Jogo{"0123456789.-",
                             48,
                             {{{1271, 432, 43, 56}, {-3, -4.25}, 37},
                              {{1324, 433, 43, 55}, {-3, -3.25}, 37},
                              {{1377, 433, 43, 55}, {-3, -3.25}, 37},
                              {{1430, 432, 43, 56}, {-3, -4.25}, 37},
                              {{1483, 434, 43, 54}, {-3, -3}, 37},
                              {{1536, 433, 43, 55}, {-3, -4}, 37},
                              {{1589, 432, 43, 56}, {-3, -4.25}, 37},
                              {{1642, 434, 43, 54}, {-3, -3}, 37},
                              {{1695, 432, 43, 56}, {-3, -4.25}, 37},
                              {{1748, 432, 43, 56}, {-3, -4.25}, 37},
                              {{1801, 474, 21, 14}, {-3, -4.25}, 14.75},
                              {{1832, 460, 34, 28}, {-3, -3.75}, 27.5}}};
    return k_Jogo;
}

const Jogo& MeioDia() {
    static const Jogo k_Jogo{"AP", 24, {{{1876, 458, 58, 30}, {-3, -3}, 51.5}, {{1944, 458, 55, 30}, {-3, -3}, 48.75}}};
    return k_Jogo;
}

float Comprimento(float mil) {
    constexpr float Paradas[] = {0, 5.211, 15.948, 25.58, 34.738, 46.967, 59.943, 72.918, 86.007, 98.982, 111.958};
    // The stops are uneven, one for each thousand from 0 to 10. 2.5 lies halfway between 15.948
    // and 25.58, at 20.764; the clamp keeps i + 1 inside the table.
    const int i = math::clamp(math::floorToInt(mil), 0, 9);
    return math::lerp(Paradas[i], Paradas[i + 1], mil - float(i));
}

Vec2 NaFita(float distancia, float afastamento) {
    constexpr float k_InicioDoArco = 218;
    const float raio = RaioDoGiro + afastamento;
    // The arc turns 40.4045 / 18.086 rad, or 128 degrees, from 218 to 90, so it ends straight
    // above the centre, where this part begins without a gap.
    if (distancia > Arco) return CentroDoGiro + Vec2{distancia - Arco, raio};
    // The angle comes from RaioDoGiro, not raio, so points at one distance lie on one radius
    // whatever their afastamento.
    return CentroDoGiro + MeshXre::Direcao(k_InicioDoArco - distancia / RaioDoGiro * math::kRadToDeg) * raio;
}

} // namespace GlifosDaAfrica

} // namespace KelsaPainel
