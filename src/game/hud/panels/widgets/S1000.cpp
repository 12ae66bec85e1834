/*
 * Draws a rev ribbon along a Bezier curve, slanted digits, a warning triangle with an optional
 * ring and a decorative line. Curva turns thousands of rpm, from 0 to 14, into the ribbon's outer
 * edge, and the inner edge, the labels and the marks derive from it, so changing its control
 * points moves them together.
 */
#include "game/hud/panels/widgets/S1000.h"

namespace KelsaPainel {

namespace {

/// On the screen, from its centre.
Vec2 Curva(float mil) {
    // Clamping holds values beyond the scale at its ends. At 7, t is 0.5 and the result is about
    // {-27.9, -9.9}. Equal rev steps need not have equal lengths on screen.
    const float t = math::clamp01(mil / 14), u = 1 - t;
    return Vec2{31, 46} * (u * u * u) + Vec2{153, 37} * (3 * u * u * t) + Vec2{177, 167} * (3 * u * t * t) +
           Vec2{356, 159} * (t * t * t) - Vec2{200, 112};
}

Vec2 BordaDeDentro(float mil) {
    // The ribbon widens linearly, from 5 at 0 to 18 at 7 and 31 at 14.
    return Curva(mil) - MeshXre::Esquerda(Curva(mil + 0.02f) - Curva(mil - 0.02f)) * (26 * mil / 14 + 5);
}

} // namespace

Vec2 FitaRpmS1000::PosicaoNumero(int mil) {
    return Curva(float(mil)) + Vec2{0, 10};
}

void FitaRpmS1000::buildMesh(UiMesh& vh) {
    constexpr Cores k_Normal{{0.2, 0.25, 0.27}, {0.45, 0.57, 0.6}};
    constexpr Cores k_Vermelha{{0.77, 0.045, 0.025}, {1, 0.08, 0.025}};
    const Faixa faixa = [](UiMesh& vh, float ini, float fim, Color cor) {
        MeshXre::Quad(vh, Curva(ini), Curva(fim), BordaDeDentro(fim), BordaDeDentro(ini), cor);
    };
    // Eight slices per thousand; red starts at k = 96, where ini is 12.
    for (int k = 0; k < 112; ++k) {
        const float ini = k / 8.0f, fim = (k + 1) / 8.0f;
        Trecho(vh, faixa, ini, fim, Fracao() * 14, ini >= 12 ? k_Vermelha : k_Normal);
        MeshXre::Linha(vh, Curva(ini), Curva(fim), 0.85f, Branco);
    }
    for (int j = 0; j <= 56; ++j) {
        const Vec2 base = Curva(j / 4.0f);
        MeshXre::Linha(vh, base - Vec2{0, 1.2}, base + Vec2{0, j % 4 == 0 ? 3.6f : 1.7f}, 0.7f, Branco);
    }
}

void NumeroS1000::buildMesh(UiMesh& vh) {
    // Place 0 is the rightmost. When centred, three places give unidades = 1 and lie at +0.76h, 0
    // and -0.76h.
    const float h = rect().height, unidades = CrescerParaEsquerda ? 0 : (Casas() - 1) / 2.0f;
    for (int casa = 0; casa < Casas(); ++casa)
        MeshXre::Digito(vh, {0.76f * h * (unidades - casa), 0}, 0.64f * h, h, Algarismo(casa), color());
    MeshXre::Inclinar(vh, 0, 0.07f);
}

void AvisoDtcS1000::Desenhar(const Caneta& caneta, bool somenteTriangulo) {
    caneta.Contorno({{0.08, 0.15}, {0.5, 0.95}, {0.92, 0.15}}, 0.065);
    caneta.Caminho({{0.5, 0.43}, {0.5, 0.71}}, 0.075);
    MeshXre::Retangulo(caneta.vh, caneta.P({0.5, 0.28}), Vec2{0.09, 0.09} * caneta.tamanho.y, caneta.cor);
    if (somenteTriangulo) return;
    // The ring spans 297 degrees in twentieths of 14.85. The straight stroke replaces the first,
    // up to 221.85 degrees, and the arc covers the other 19.
    constexpr float k_Inicio = 207, k_Arco = 297, k_Primeiro = k_Inicio + k_Arco / 20;
    caneta.Caminho({{0.07, 0.08}, Vec2{0.5, 0.5} + MeshXre::Direcao(k_Primeiro) * 0.48f}, 0.055);
    caneta.Arco({0.5, 0.5}, {0.48, 0.48}, k_Primeiro, k_Inicio + k_Arco, 19, 0.055);
}

void MotivoS1000::buildMesh(UiMesh& vh) {
    Caneta{vh, rect().size(), color()}.Caminho({{0, 0.5}, {0.46, 0.61}, {0.51, 0.05}, {0.57, 0.76}, {1, 0.92}},
                                               0.95f / rect().height);
}

} // namespace KelsaPainel
