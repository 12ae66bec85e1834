/*
 * Draws a rev ribbon that follows a curve, block digits and a set of symbols for a motorcycle
 * dash. The ribbon is worked out in the coordinates of a 400 by 240 picture: Centro gives the
 * middle line for a rev value, Bordas offsets it to both sides and maps the result to the screen,
 * and the mesh builder joins successive edges into strips, outlines and marks. Rev values here are
 * in thousands, from 0 to 10, and the level fraction is multiplied by 10 to match.
 */
#include "game/hud/panels/widgets/R1250.h"

namespace KelsaPainel {

namespace {

constexpr Color k_Cinza{0.46, 0.61, 0.6};
/// In thousands of rpm, as are the two lists.
constexpr float k_ZonaVermelha = 5.5f;
// Entry i of either list belongs to i thousand rpm, so both need eleven entries.
constexpr Vec2 k_Centro[] = {{63, 58},   {44, 72},   {39, 107},  {47, 145},  {90, 150}, {134, 153},
                             {178, 156}, {222, 159}, {266, 162}, {310, 165}, {354, 168}};
constexpr Vec2 k_Numeros[] = {{63, 40},   {26, 72},   {20, 111},  {45, 173},  {90, 175}, {134, 178},
                              {178, 181}, {222, 184}, {266, 187}, {310, 190}, {354, 193}};

// Catmull-Rom curve through k_Centro: it meets p1 at t = 0 and p2 at t = 1. The index stops at 9
// so that mil = 10 becomes the end of the last span, and at both ends of the list the end point
// stands in for the missing neighbour. Callers keep mil at 0 or above.
Vec2 Centro(float mil) {
    const int i = math::min(int(mil), 9);
    const float t = math::clamp01(mil - float(i));
    const Vec2 p0 = k_Centro[math::max(i - 1, 0)], p1 = k_Centro[i], p2 = k_Centro[i + 1],
               p3 = k_Centro[math::min(i, 8) + 2];
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * (t * t) +
            (p1 * 3 - p0 - p2 * 3 + p3) * (t * t * t)) /
           2;
}

struct Bordas {
    explicit Bordas(float mil) {
        // The direction comes from two nearby samples; at 0 and 10 the clamp makes the difference
        // one-sided.
        const Vec2 tangente = Centro(math::min(mil + 0.015f, 10)) - Centro(math::max(mil - 0.015f, 0));
        // Half the ribbon's width in picture units: 4.5 at 0, 9.25 at 2000 rpm and 14 at 4000.
        const Vec2 lado = MeshXre::Esquerda(tangente) * (math::lerp(9, 28, mil / 4) / 2);
        // The offset is added before the mapping, so the picture's 0.9 vertical squeeze applies to
        // the width as well.
        fora = FitaRpmR1250::Ponto(Centro(mil) + lado);
        dentro = FitaRpmR1250::Ponto(Centro(mil) - lado);
    }
    Vec2 fora, dentro;
};

void FaixaSuave(UiMesh& vh, float ini, float fim, Color cor) {
    // The edge computed last is kept for the next quad, so neighbours share their corners and
    // leave no seam.
    Bordas a(ini);
    for (int k = 1; k <= 10; ++k) {
        const Bordas b(math::lerp(ini, fim, k / 10.0f));
        MeshR1250::Quad(vh, a.fora, b.fora, b.dentro, a.dentro, cor, 0.25f);
        a = b;
    }
}

Color CorEm(float mil) {
    // Exactly 5.5 counts as red.
    return mil < k_ZonaVermelha ? k_Cinza : FitaRpmR1250::Vermelho;
}

} // namespace

Vec2 FitaRpmR1250::PosicaoDoNumero(int i) {
    // Clamping makes an index outside 0 to 10 return the nearest end label.
    return k_Numeros[math::clamp(i, 0, 10)];
}

void FitaRpmR1250::buildMesh(UiMesh& vh) {
    for (int i = 0; i < 10; ++i) {
        // The clamp splits a block at the red line. Block 5 is cut at 5.5; for a block wholly on
        // one side, divisa equals fim or ini and one of the two calls below gets an empty stretch.
        const float ini = i + 0.02f, fim = i + 0.98f, divisa = math::clamp(k_ZonaVermelha, ini, fim);
        Trecho(vh, FaixaSuave, ini, divisa, Fracao() * 10, {k_Cinza.scaledRgb(0.6f), k_Cinza});
        Trecho(vh, FaixaSuave, divisa, fim, Fracao() * 10, {Vermelho.scaledRgb(0.65f), Vermelho});
    }
    // The outline runs in steps of 0.1 without the gaps of the blocks, so it is continuous.
    for (int k = 0; k < 100; ++k) {
        const Bordas a(k / 10.0f), b((k + 1) / 10.0f);
        MeshR1250::Linha(vh, a.fora, b.fora, 0.65f, CorEm(k / 10.0f));
        MeshR1250::Linha(vh, a.dentro, b.dentro, 0.65f, CorEm(k / 10.0f));
    }
    // Quarter marks from 3 to 10 thousand. They rise straight up from the outer edge, 3 units long
    // on whole thousands and 1.7 between.
    for (int j = 12; j <= 40; ++j) {
        const Vec2 base = Bordas(j / 4.0f).fora;
        MeshR1250::Linha(vh, base + Vec2{0, 2}, base + Vec2{0, j % 4 == 0 ? 5 : 3.7f}, 0.55f, CorEm(j / 4.0f));
    }
}

void NumeroR1250::buildMesh(UiMesh& vh) {
    constexpr float k_Traco = 7;
    for (int casa = 0; casa < Casas(); ++casa) {
        // Place 0 sits on the origin and later ones step left, so place 2 is at x = -88. The sizes
        // are fixed and do not follow the rect.
        const Vec2 centro{-44.0f * casa, 0};
        for (int i = 0; i < 7; ++i) {
            if (!MeshXre::Aceso(Algarismo(casa), i)) continue;
            const Vec2 lugar = MeshXre::k_Segmentos[i];
            MeshR1250::Poligono(
                vh,
                lugar.x == 0
                    ? MeshXre::Hexagono(centro + lugar * 27.5f, {1, 0}, 37 / 2.0f - 0.6f * k_Traco, k_Traco)
                    : MeshXre::Hexagono(centro + lugar * Vec2{15, 31}, {0, 1}, 31 / 2.0f - 0.4f * k_Traco, k_Traco),
                color());
        }
    }
}

void SimboloR1250::Desenhar(const Caneta& caneta, Tipo tipo) {
    switch (tipo) {
    case Tipo::SetaEsquerda:
    case Tipo::SetaDireita: {
        // The points describe the right arrow; the flag is true for the left one. The fringe is
        // drawn from the returned points, so it follows the same outline.
        const std::vector<Vec2> seta = caneta.Preencher(
            {{0.08, 0.36}, {0.52, 0.36}, {0.52, 0.08}, {0.94, 0.5}, {0.52, 0.92}, {0.52, 0.64}, {0.08, 0.64}},
            tipo == Tipo::SetaEsquerda);
        return MeshR1250::Franja(caneta.vh, seta, caneta.cor, 0.018f * caneta.tamanho.y);
    }
    case Tipo::FarolBaixo:
    case Tipo::FarolAlto:
    case Tipo::FarolNaTela: {
        const bool naTela = tipo == Tipo::FarolNaTela;
        // Lowering the outer end of the rays by 0.12 is what sets the low beam apart from the high
        // beam.
        const float base = naTela ? 0.46f : 0.56f, queda = tipo == Tipo::FarolBaixo ? 0.12f : 0;
        caneta.Caminho({{base, 0.1}, {base, 0.9}}, 0.045);
        caneta.Arco({base, 0.5}, {naTela ? 0.48f : 0.4f, 0.4}, 90, -90, 16, 0.045);
        for (const float y : {0.2f, 0.4f, 0.6f, 0.8f}) caneta.Caminho({{0.03, y - queda}, {base - 0.1f, y}}, 0.045);
        // The on-screen variant goes on to draw a letter A inside its wider lamp.
        if (!naTela) return;
        caneta.Caminho({{0.57, 0.27}, {0.68, 0.73}, {0.81, 0.27}}, 0.045);
        return caneta.Caminho({{0.61, 0.43}, {0.77, 0.43}}, 0.035);
    }
    case Tipo::Bomba:
        caneta.Contorno({{0.12, 0.12}, {0.12, 0.89}, {0.58, 0.89}, {0.58, 0.12}}, 0.07);
        caneta.Contorno({{0.23, 0.59}, {0.23, 0.77}, {0.47, 0.77}, {0.47, 0.59}}, 0.05);
        caneta.Caminho({{0.58, 0.49}, {0.73, 0.49}, {0.73, 0.17}, {0.89, 0.17}, {0.89, 0.74}, {0.73, 0.88}}, 0.065);
        return caneta.Caminho({{0.05, 0.09}, {0.65, 0.09}}, 0.065);
    case Tipo::Modo:
        caneta.Contorno({{0.2, 0.18}, {0.2, 0.82}, {0.83, 0.82}, {0.83, 0.18}}, 0.055);
        caneta.Caminho({{0.35, 0.12}, {0.35, 0.88}}, 0.055);
        for (const float y : {0.36f, 0.58f}) caneta.Caminho({{0.08, y}, {0.65, y}}, 0.055);
        return;
    case Tipo::Motivo: return caneta.Caminho({{0, 0.34}, {0.37, 0.42}, {0.45, 0.14}, {0.53, 0.65}, {1, 0.52}}, 0.13);
    }
}

} // namespace KelsaPainel
