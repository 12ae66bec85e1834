/*
 * Builds the meshes of the shared widgets from their stored value and their current rectangle.
 * Setters pass new values to change(), and buildMesh later draws them through MeshXre or a Caneta.
 * The number, digit and band bases supply layout helpers for derived classes, which choose
 * proportions and colours. Coordinates have their origin at the centre of the rectangle, with y
 * upwards.
 */
#include "game/hud/panels/kit/Widgets.h"

namespace KelsaPainel {

void NumeroDoPainel::TresCasas(UiMesh& vh, float larguraPorAltura, Color fantasma) const {
    const float altura = rect().height, largura = larguraPorAltura * altura;
    // Runs from the hundreds on the left to the units on the right: in a width of 90 the centres
    // are -30, 0 and 30.
    for (int casa = 2; casa >= 0; --casa) {
        const Vec2 centro{rect().width / 3 * float(1 - casa), 0};
        MeshXre::Digito(vh, centro, largura, altura, casa == 2 ? 1 : 8, fantasma);
        // Drawn after the ghost so that it lies on top. Leading places stay as ghosts: 45 lights
        // two digits, and 0 still lights one.
        if (casa < Casas()) MeshXre::Digito(vh, centro, largura, altura, Algarismo(casa), color());
    }
}

// Measures the line first, then walks it again handing each character's centre to `desenhar`.
// Characters other than the colon and the point take a digit's advance.
void DigitosDoPainel::Percorrer(float avancoDoDigito, const std::function<void(const Casa&)>& desenhar) const {
    const auto largura = [&](char letra) {
        return rect().height * (letra == ':' ? 0.23f : letra == '.' ? 0.16f : avancoDoDigito);
    };
    float total = 0;
    for (const char letra : m_Texto) total += largura(letra);
    // Shrinks the advances just enough to fit. At height 10 and an advance of 0.66, "12:30" needs
    // 28.7; a width of 20 gives a squeeze of about 0.7. Short lines are never stretched.
    const float aperto = total > rect().width ? rect().width / total : 1;
    float x = -aperto * total / 2;
    for (const char letra : m_Texto) {
        desenhar({letra, x + aperto * largura(letra) / 2, aperto});
        x += aperto * largura(letra);
    }
}

void FitaDoPainel::SetFracao(float fracao) {
    fracao = math::clamp01(fracao);
    // Skips rebuilds for steps too small to see. The comparison is with the stored value, so slow
    // drift still gets through: from 0.5, 0.5004 is ignored but 0.5011 is taken.
    if (math::abs(fracao - m_Fracao) >= 0.001f) change(m_Fracao, fracao);
}

// `nivel` is in the same units as `ini` and `fim`. For a piece from 4 to 6, level 5 lights 4 to 5,
// level 7 lights it all and level 3 nothing.
void FitaDoPainel::Trecho(UiMesh& vh, Faixa faixa, float ini, float fim, float nivel, const Cores& cores) {
    if (fim <= ini) return;
    faixa(vh, ini, fim, cores.apagada);
    // The small margin avoids a sliver too short to draw.
    if (nivel > ini + 0.001f) faixa(vh, ini, math::min(nivel, fim), cores.acesa);
}

// One straight quad per call, so a curve has to be fed in short pieces. Edges depend just on the
// position along the path, so pieces that share an end meet without a gap.
void FitaDoPainel::AoLongo(UiMesh& vh, Vec2 (*centro)(float), float meiaLargura, float ini, float fim, Color cor) {
    const auto lado = [&](float mil) {
        // Takes the direction from two nearby points, held within 0 to 11 so that `centro` is not
        // asked for a point beyond the path.
        return MeshXre::Esquerda(centro(math::min(mil + 0.01f, 11)) - centro(math::max(mil - 0.01f, 0))) * meiaLargura;
    };
    const Vec2 a = centro(ini), b = centro(fim);
    MeshXre::Quad(vh, a + lado(ini), b + lado(fim), b - lado(fim), a - lado(ini), cor);
}

void DigitosXre::buildMesh(UiMesh& vh) {
    const float h = rect().height;
    const Vec2 ponto = Vec2{h, h} * 0.1f;
    Percorrer(0.66f, [&](const Casa& casa) {
        if (std::isdigit(casa.letra)) {
            // The squeeze narrows the figure but keeps its height. Unsqueezed, 0.56 within an
            // advance of 0.66 leaves a gap of a tenth of the height.
            MeshXre::Digito(vh, {casa.x, 0}, 0.56f * h * casa.aperto, h, 8, k_FantasmaXre);
            MeshXre::Digito(vh, {casa.x, 0}, 0.56f * h * casa.aperto, h, casa.letra - '0', color());
        } else if (casa.letra == ':') {
            for (const float y : {0.2f, -0.2f}) MeshXre::Retangulo(vh, {casa.x, y * h}, ponto, color());
        } else if (casa.letra == '.') {
            MeshXre::Retangulo(vh, {casa.x, -0.42f * h}, ponto, color());
        }
    });
}

// Shapes are given in the unit box, so one drawing serves any size, and the caller's `tracar`
// decides how strokes look.
void SimboloXre::Desenhar(const Caneta& caneta, Tipo tipo) {
    switch (tipo) {
    case Tipo::Abs:
        caneta.Arco({0.5, 0.5}, {0.36, 0.35}, 90, 450, 48, 0.052);
        caneta.Caminho({{0.09, 0.16}, {0.02, 0.35}, {0.02, 0.65}, {0.09, 0.84}}, 0.065);
        caneta.Caminho({{0.91, 0.16}, {0.98, 0.35}, {0.98, 0.65}, {0.91, 0.84}}, 0.065);
        break;
    case Tipo::FarolAlto:
        caneta.Caminho({{0.57, 0.12}, {0.57, 0.88}}, 0.065);
        caneta.Arco({0.57, 0.5}, {0.36, 0.38}, 90, -90, 20, 0.065);
        for (const float y : {0.18f, 0.39f, 0.6f, 0.81f}) caneta.Caminho({{0.04, y}, {0.46, y}}, 0.065);
        break;
    case Tipo::Setas:
        // One arrow pointing left, then its mirror image: the tip at 0.02 lands at 0.98.
        for (const bool direita : {false, true})
            caneta.Preencher(
                {{0.02, 0.5}, {0.23, 0.11}, {0.23, 0.36}, {0.43, 0.36}, {0.43, 0.64}, {0.23, 0.64}, {0.23, 0.89}},
                direita);
        break;
    case Tipo::Motor:
        caneta.Contorno(
            {{0.18, 0.7}, {0.18, 0.24}, {0.33, 0.24}, {0.44, 0.1}, {0.8, 0.1}, {0.8, 0.78}, {0.43, 0.78}, {0.36, 0.7}},
            0.08);
        caneta.Caminho({{0.04, 0.28}, {0.04, 0.7}}, 0.08);
        caneta.Caminho({{0.04, 0.5}, {0.18, 0.5}}, 0.08);
        caneta.Caminho({{0.42, 0.92}, {0.69, 0.92}}, 0.08);
        caneta.Caminho({{0.55, 0.79}, {0.55, 0.92}}, 0.08);
        caneta.Caminho({{0.82, 0.64}, {0.97, 0.64}, {0.97, 0.23}}, 0.08);
        break;
    // Reached by Bomba, the one type without a case of its own.
    default:
        caneta.Contorno({{0.1, 0.08}, {0.1, 0.88}, {0.58, 0.88}, {0.58, 0.08}}, 0.08);
        caneta.Contorno({{0.22, 0.6}, {0.22, 0.77}, {0.47, 0.77}, {0.47, 0.6}}, 0.055);
        caneta.Caminho({{0.58, 0.5}, {0.76, 0.5}, {0.76, 0.17}, {0.92, 0.17}, {0.92, 0.77}, {0.77, 0.9}}, 0.07);
        caneta.Caminho({{0.03, 0.07}, {0.65, 0.07}}, 0.07);
    }
}

void SetaZj6::buildMesh(UiMesh& vh) {
    // Points left unless `Direita` mirrors it. The outline is concave where head meets shaft, so
    // it needs Preencher and not the fan.
    Caneta{vh, rect().size(), color()}.Preencher(
        {{0, 0.5}, {0.5, 0.95}, {0.5, 0.68}, {1, 0.68}, {1, 0.32}, {0.5, 0.32}, {0.5, 0.05}}, Direita);
}

void SetaVevir::Desenhar(const Caneta& caneta, bool direita) {
    caneta.Preencher({{0, 0.5}, {0.45, 1}, {0.45, 0.68}, {1, 0.68}, {1, 0.32}, {0.45, 0.32}, {0.45, 0}}, direita);
}

void DiscoDoPainel::buildMesh(UiMesh& vh) {
    std::array<Vec2, 48> borda;
    // Steps of 7.5 degrees, stretched by half the rectangle's sides so the ellipse touches its
    // edges. Being convex, it can be filled as a fan.
    for (size_t i = 0; i < borda.size(); ++i)
        borda[i] = MeshXre::Direcao(360.0f * float(i) / borda.size()) * rect().size() / 2;
    MeshXre::Poligono(vh, borda, color());
}

} // namespace KelsaPainel
