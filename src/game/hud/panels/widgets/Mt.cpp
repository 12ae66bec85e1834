/*
 * Builds the meshes of a motorcycle dash: a curved rev bar graph, slanted seven-segment text, a
 * six-bar level strip and warning icons. The setters reduce a reading to a whole number of
 * segments, and the mesh builders compare that number with a segment's index to pick the full or
 * the faded colour. FaceMt indexes both style tables, so their rows must keep the enum's order.
 * The bar graph samples the face's curve, and its stored count is in steps of the face set at that
 * moment, so choose the face before setting the revs.
 */
#include "game/hud/panels/widgets/Mt.h"

namespace KelsaPainel {

namespace {

/// In character heights.
struct EstiloDosDigitos {
    // The slant is the exception: it goes to Inclinar unscaled, while the other three are
    // multiplied by the character height.
    float largura, avanco, traco, inclinacao;
};

constexpr EstiloDosDigitos k_Estilos[] = {{0.67, 0.8, 0.13, 0}, {0.68, 0.81, 0.095, 0.22}, {0.76, 0.89, 0.115, 0.12}};

void Digito(UiMesh& vh, Vec2 centro, Vec2 tamanho, int valor, float traco, Color cor) {
    const float folga = 0.6f * traco;
    // The inset keeps the stroke's thickness inside the box: for a 0.67 by 1 box and a 0.13
    // stroke, folga is 0.078 and meio is {0.257, 0.422}.
    const Vec2 meio = tamanho / 2 - Vec2{folga, folga};
    for (int i = 0; i < 7; ++i) {
        if (!MeshXre::Aceso(valor, i)) continue;
        const Vec2 lugar = MeshXre::k_Segmentos[i];
        // Places with x 0 are the horizontal bars. The upright ones span half the height, less
        // another folga to leave a gap at the joints.
        const Vec2 alcance = lugar.x == 0 ? Vec2{meio.x, 0} : Vec2{0, meio.y / 2 - folga};
        MeshXre::Linha(vh, centro + lugar * meio - alcance, centro + lugar * meio + alcance, traco, cor);
    }
}

} // namespace

// The table is built on the first call and lives until exit, so the reference stays valid. In a
// row, Rpm must ascend, match Caminho in length and end at Fim.
const PerfilMt& PerfilMt::De(FaceMt face) {
    static const PerfilMt k_Perfis[] = {
        {12000,
         10000,
         250,
         3.3,
         {0, 2000, 5000, 7000, 9000, 11000, 12000},
         {{-71, -6}, {-52, -12}, {-26, -15}, {0, -16}, {28, -12}, {50, -7}, {71, -3}}},
        {13000, 12500, 200, 7, {0, 2000, 5000, 8000, 13000}, {{-61, 3}, {-49, 14}, {-24, 23}, {9, 24}, {59, 24}}},
        {13000,
         11250,
         250,
         5.5,
         {0, 3000, 6000, 9000, 13000},
         {{-63, -8}, {-42, 3}, {-15, 11}, {18, 14.5}, {64, 14.5}}}};
    return k_Perfis[int(face)];
}

Vec2 PerfilMt::Ponto(float rpm) const {
    rpm = math::clamp(rpm, 0, Fim);
    const int ultimo = int(Rpm.size()) - 1;
    // Stops at the last span so that i + 1 stays a valid index. On the first face, 6000 rpm gives
    // i = 2, the span from 5000 to 7000, and t = 0.5.
    int i = 0;
    while (i + 1 < ultimo && Rpm[i + 1] < rpm) ++i;
    // Slope between the neighbours of point k, scaled to the width of the current span because the
    // points are unevenly spaced. At either end of the curve the missing neighbour is k itself,
    // which makes the slope one-sided.
    const auto tangente = [&](int k) {
        const int antes = math::max(k - 1, 0), depois = math::min(k + 1, ultimo);
        return (Caminho[depois] - Caminho[antes]) * ((Rpm[i + 1] - Rpm[i]) / (Rpm[depois] - Rpm[antes]));
    };
    const float t = math::inverseLerp(Rpm[i], Rpm[i + 1], rpm), t2 = t * t, t3 = t2 * t;
    // Cubic Hermite blend: it passes through both points of the span, and the shared tangents keep
    // the joints smooth.
    return Caminho[i] * (2 * t3 - 3 * t2 + 1) + tangente(i) * (t3 - 2 * t2 + t) + Caminho[i + 1] * (3 * t2 - 2 * t3) +
           tangente(i + 1) * (t3 - t2);
}

void GiroMt::buildMesh(UiMesh& vh) {
    const PerfilMt& perfil = PerfilMt::De(Face);
    const Vec2 altura{0, perfil.Altura}, acima{0, 0.6};
    for (int i = 0; i < math::roundToInt(perfil.Fim / perfil.Passo); ++i) {
        // A segment fills its step from 0.1 to 0.9, which leaves a gap between neighbours.
        const float fim = (i + 0.9f) * perfil.Passo;
        const Vec2 a = perfil.Ponto((i + 0.1f) * perfil.Passo), b = perfil.Ponto(fim);
        // The curve is the upper edge and the bar hangs below it. The count was rounded down, so a
        // step reached in part stays faded: 6100 rpm at 250 a step lights 24.
        MeshXre::Quad(vh, a, b, b - altura, a - altura, i < m_Segmentos ? color() : color().withAlpha(0.075f));
        // One red end is enough to mark the whole segment: with red at 12500 and steps of 200,
        // segment 62 ends at 12580 and gets the line.
        if (perfil.Vermelho <= fim) MeshXre::Linha(vh, a + acima, b + acima, 0.65f, {0.7, 0.035, 0.035});
    }
}

void DigitosMt::buildMesh(UiMesh& vh) {
    const EstiloDosDigitos& estilo = k_Estilos[int(Estilo)];
    const auto avanco = [&](char letra) { return letra == '.' || letra == ':' ? 0.28f : estilo.avanco; };
    float soma = 0;
    for (const char letra : Texto()) soma += avanco(letra);
    // Shrinks the text when it is too wide: five digits of advance 0.8 need 80 units at height 20,
    // so a width of 60 gives c = 15. The 0.01 floor avoids a division by zero on empty text.
    const float c = rect().height * math::min(1, rect().width / math::max(0.01f, rect().height * soma));
    const float t = estilo.traco * c, w = estilo.largura * c;

    float inicio = Direita ? rect().xMax() - c * soma : -c * soma / 2;
    // A character without a branch below, such as a space, still takes its advance but draws
    // nothing.
    for (const char letra : Texto()) {
        const Vec2 centro{inicio + avanco(letra) * c / 2, 0};
        inicio += avanco(letra) * c;
        const auto linha = [&](Vec2 de, Vec2 ate) {
            MeshXre::Linha(vh, centro + de * Vec2{w, c}, centro + ate * Vec2{w, c}, t, color());
        };
        const auto ponto = [&](float y) { MeshXre::Retangulo(vh, {centro.x, y * c}, {t, t}, color()); };
        if (std::isdigit(letra)) {
            Digito(vh, centro, {w, c}, letra - '0', t, color());
        } else if (letra == '-') {
            linha({-0.4, 0}, {0.4, 0});
        } else if (letra == '.') {
            ponto(-0.4f);
        } else if (letra == ':') {
            ponto(0.2f);
            ponto(-0.2f);
        } else if (letra == 'N') {
            for (const float x : {-0.4f, 0.4f}) linha({x, -0.45}, {x, 0.45});
            linha({-0.4, 0.45}, {0.4, -0.45});
        }
    }
    // The glyphs are laid out upright and slanted together once the last is in the mesh.
    MeshXre::Inclinar(vh, 0, estilo.inclinacao);
}

void FaixaSensorMt::buildMesh(UiMesh& vh) {
    // Eight slots for six bars leave one slot free at either side: at width 80 the centres run
    // from 15 to 65 past the left edge.
    const float a = rect().width / 8;
    // SetNivel stores -1 for NaN. Other levels round up, so anything above zero lights at least
    // one bar.
    if (m_Valor < 0) {
        for (const float lado : {-a, a}) MeshXre::Linha(vh, {0.2f * lado, 0}, {0.8f * lado, 0}, 0.4f, color());
        return;
    }
    for (int i = 0; i < 6; ++i)
        MeshXre::Retangulo(vh, {rect().x + a * (i + 1.5f), 0}, {0.76f * a, 0.75f * rect().height},
                           i < m_Valor ? color() : color().withAlpha(0.08f));
}

void IconeMt::Desenhar(const Caneta& caneta, AvisoMt aviso) {
    const auto traco = [&](Pontos pontos) { caneta.Caminho(pontos, 0.08f); };
    switch (aviso) {
    case AvisoMt::Alto:
        for (const float y : {0.2f, 0.4f, 0.6f, 0.8f}) traco({{0.05, y}, {0.4, y}});
        traco({{0.52, 0.1}, {0.52, 0.9}, {0.9, 0.75}, {0.9, 0.25}, {0.52, 0.1}});
        break;
    case AvisoMt::Injecao:
        // The last point falls on the first stroke, between y 0.25 and 0.73, which closes the
        // outline.
        traco({{0.18, 0.25},
               {0.18, 0.73},
               {0.38, 0.73},
               {0.46, 0.88},
               {0.77, 0.88},
               {0.77, 0.65},
               {0.94, 0.65},
               {0.94, 0.2},
               {0.42, 0.2},
               {0.3, 0.3},
               {0.18, 0.3}});
        traco({{0.02, 0.28}, {0.02, 0.75}});
        traco({{0.02, 0.5}, {0.18, 0.5}});
        break;
    case AvisoMt::Oleo:
        traco({{0.1, 0.25}, {0.58, 0.25}, {0.78, 0.62}, {0.57, 0.57}, {0.39, 0.82}, {0.1, 0.6}, {0.1, 0.25}});
        traco({{0.26, 0.78}, {0.49, 0.92}});
        traco({{0.02, 0.44}, {0.11, 0.44}});
        traco({{0.86, 0.47}, {0.82, 0.2}, {0.94, 0.2}});
        break;
    case AvisoMt::Imobilizador:
        // A single path goes round the square and then on along the diagonal; the two short
        // strokes start on that diagonal.
        traco({{0.35, 0.65}, {0.1, 0.65}, {0.1, 0.9}, {0.35, 0.9}, {0.35, 0.65}, {0.9, 0.1}});
        traco({{0.63, 0.38}, {0.77, 0.53}});
        traco({{0.77, 0.24}, {0.91, 0.39}});
        break;
    // Values without a case of their own land here too, so Esquerda, Direita, Neutro, Abs and Tcs
    // share Temperatura's drawing.
    default:
        traco({{0.42, 0.2}, {0.42, 0.9}, {0.58, 0.9}, {0.58, 0.2}});
        traco({{0.32, 0.2}, {0.68, 0.2}});
        traco({{0.3, 0.1}, {0.7, 0.1}});
        for (const float y : {0.45f, 0.6f, 0.75f}) traco({{0.62, y}, {0.88, y}});
    }
}

} // namespace KelsaPainel
