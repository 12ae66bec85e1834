/*
 * Turns shapes into coloured vertices and triangle indices appended to the caller's UiMesh. Lines
 * become four-cornered bands and digits become pointed bars, and both are filled as a fan from one
 * corner; concave outlines go through ear clipping instead. The MeshR1250 versions lay the same
 * solid shape and then a ring around it that fades to transparent. Caneta maps points from a unit
 * box to coordinates around the origin before handing them to these functions. The mesh may
 * already hold other shapes, so indices are counted from its vertex count on entry.
 */
#include "game/hud/panels/kit/MeshXre.h"

#include <numeric>

namespace KelsaPainel {

namespace {

// Slack for the side tests in Triangular, so that rounding does not turn a straight corner into an
// ear or miss a point lying on an edge.
constexpr float k_Folga = 0.00001f;
// Squared length, so lines shorter than 0.001 units are dropped; they have no dependable direction
// to take a normal from.
constexpr float k_MenorLinhaAoQuadrado = 0.000001f;

// Corners run in order around the band, as a fan needs. From (0,0) to (10,0) with weight 2 they
// are (0,1), (10,1), (10,-1), (0,-1). Callers must rule out a == b first.
std::array<Vec2, 4> Banda(Vec2 a, Vec2 b, float peso) {
    const Vec2 lado = MeshXre::Esquerda(b - a) * (peso / 2);
    return {a + lado, b + lado, b - lado, a - lado};
}

/// The corner moved outwards, along a mitre of limited length.
Vec2 Fora(Pontos pontos, size_t indice, float sentido, float largura) {
    const size_t n = pontos.size();
    const Vec2 ponto = pontos[indice];
    // The left normal points into an anticlockwise outline, so -sentido turns it outwards for
    // either direction of travel.
    const Vec2 antes = MeshXre::Esquerda(ponto - pontos[(indice + n - 1) % n]) * -sentido;
    const Vec2 depois = MeshXre::Esquerda(pontos[(indice + 1) % n] - ponto) * -sentido;
    const Vec2 meio = (antes + depois).normalized();
    // Dividing by the cosine of half the turn keeps the offset edges parallel at `largura`. A
    // square corner moves 1.41 times the width; the 0.35 floor stops a sharp one at about 2.86
    // times.
    return ponto + meio * (largura / math::max(dot(depois, meio), 0.35f));
}

} // namespace

// Sums the cross products around the closed outline, which gives twice its signed area, and keeps
// just the sign.
float MeshXre::Sentido(Pontos pontos) {
    float area = 0;
    for (size_t i = 0; i < pontos.size(); ++i) area += Cruz(pontos[i], pontos[(i + 1) % pontos.size()]);
    return math::sign(area);
}

void MeshXre::Quad(UiMesh& vh, Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color cor) {
    vh.addQuad(a, b, c, d, Color32(cor));
}

void MeshXre::Retangulo(UiMesh& vh, Vec2 centro, Vec2 tamanho, Color cor) {
    vh.addRect({centro - tamanho / 2, tamanho}, Color32(cor), {});
}

void MeshXre::Linha(UiMesh& vh, Vec2 a, Vec2 b, float peso, Color cor) {
    if ((b - a).lengthSquared() >= k_MenorLinhaAoQuadrado) Poligono(vh, Banda(a, b, peso), cor);
}

// Strokes are centred on the edges, so half of `peso` falls outside `area`.
void MeshXre::Moldura(UiMesh& vh, Rect area, float peso, Color cor) {
    const Vec2 cantos[] = {area.min(), {area.x, area.yMax()}, area.max(), {area.xMax(), area.y}};
    for (int i = 0; i < 4; ++i) Linha(vh, cantos[i], cantos[(i + 1) % 4], peso, cor);
}

// Five points give three triangles, all sharing the first vertex. On a concave outline such a fan
// would spill over the notches. Fewer than three points give no triangle.
void MeshXre::Poligono(UiMesh& vh, Pontos pontos, Color cor) {
    const int primeiro = vh.vertexCount();
    for (const Vec2 ponto : pontos) vh.addVertex(ponto, Color32(cor));
    for (int i = primeiro + 2; i < vh.vertexCount(); ++i) vh.addTriangle(primeiro, i - 1, i);
}

void MeshXre::Preencher(UiMesh& vh, Pontos pontos, Color cor) {
    const int primeiro = vh.vertexCount();
    for (const Vec2 ponto : pontos) vh.addVertex(ponto, Color32(cor));
    // Triangular counts from 0 within `pontos`, hence the shift to where these vertices start in
    // the mesh.
    for (const int indice : Triangular(pontos)) vh.indices.push_back(primeiro + indice);
}

// Ear clipping: cuts off one convex corner at a time until three points remain, so a sound outline
// of n points gives n - 2 triangles.
std::vector<int> MeshXre::Triangular(Pontos pontos) {
    std::vector<int> restantes(pontos.size()), triangulos;
    std::iota(restantes.begin(), restantes.end(), 0);
    const float sentido = Sentido(pontos);
    // Positive when `ponto` lies on the inner side of the edge, whichever way the outline runs.
    const auto lado = [&](int de, int para, int ponto) {
        return sentido * Cruz(pontos[para] - pontos[de], pontos[ponto] - pontos[de]);
    };
    // The search starts over after each cut, since removing a corner can make an earlier one an
    // ear. A full pass without a cut ends the loop, so a degenerate outline cannot hang it.
    for (size_t k = 0; restantes.size() > 3 && k < restantes.size();) {
        const size_t n = restantes.size();
        const int b = restantes[(k + n - 1) % n], c = restantes[k], d = restantes[(k + 1) % n];
        const auto dentro = [&](int g) {
            return g != b && g != c && g != d && lado(b, c, g) >= -k_Folga && lado(c, d, g) >= -k_Folga &&
                   lado(d, b, g) >= -k_Folga;
        };
        // Rejects hollow or straight corners, and ears that would cover another remaining point.
        if (lado(b, c, d) <= k_Folga || std::ranges::any_of(restantes, dentro)) {
            ++k;
            continue;
        }
        triangulos.insert(triangulos.end(), {b, c, d});
        restantes.erase(restantes.begin() + k);
        k = 0;
    }
    if (restantes.size() == 3) triangulos.insert(triangulos.end(), restantes.begin(), restantes.end());
    return triangulos;
}

// `eixo` must be a unit vector, or the length is scaled with it. The tips reach traco / 2 beyond
// `meio`, and the result is convex, so Poligono can fill it.
std::array<Vec2, 6> MeshXre::Hexagono(Vec2 centro, Vec2 eixo, float meio, float traco) {
    const Vec2 corpo = eixo * meio, ponta = eixo * (meio + traco / 2), lado = Esquerda(eixo) * (traco / 2);
    return {centro - ponta, centro - corpo + lado, centro + corpo + lado,
            centro + ponta, centro + corpo - lado, centro - corpo - lado};
}

void MeshXre::Digito(UiMesh& vh, Vec2 centro, float largura, float altura, int valor, Color cor) {
    const float t = 0.095f * altura;
    for (int i = 0; i < 7; ++i) {
        if (!Aceso(valor, i)) continue;
        const Vec2 lugar = k_Segmentos[i];
        if (lugar.x == 0) {
            // The centre is pulled in by half a stroke so the outer edge meets the digit's height:
            // at height 100 the stroke is 9.5, the top bar sits at 45.25 and ends at 50.
            Poligono(vh, Hexagono(centro + lugar * ((altura - t) / 2), {1, 0}, largura / 2 - 0.65f * t, t), cor);
        } else {
            const Vec2 meio = centro + lugar * Vec2{largura - t, altura} / 2;
            // Upright bars span a quarter of the height each way, less 0.6 of a stroke; with their
            // tips they stop 0.1 of a stroke short, leaving a gap between segments.
            Poligono(vh, Hexagono(meio, {0, 1}, altura / 4 - 0.6f * t, t), cor);
        }
    }
}

// A shear about y = 0: points above move right and those below move left when `inclinacao` is
// positive. Take `primeiro` from vertexCount() before drawing what should lean; it must not exceed
// the count.
void MeshXre::Inclinar(UiMesh& vh, int primeiro, float inclinacao) {
    for (UiVertex& vertice : std::span(vh.vertices).subspan(primeiro))
        vertice.position.x += inclinacao * vertice.position.y;
}

void MeshR1250::Franja(UiMesh& vh, Pontos pontos, Color cor, float largura) {
    const float sentido = MeshXre::Sentido(pontos);
    const int primeiro = vh.vertexCount(), n = int(pontos.size());
    for (int i = 0; i < n; ++i) {
        vh.addVertex(pontos[i], Color32(cor));
        vh.addVertex(Fora(pontos, i, sentido, largura), Color32(cor.withAlpha(0)));
        // Each corner owns two vertices, solid then clear. The modulo joins the last pair to the
        // first: with four corners, pair 6 and 7 connects to 0 and 1.
        const int a = primeiro + 2 * i, b = primeiro + 2 * ((i + 1) % n);
        vh.indices.insert(vh.indices.end(), {uint32_t(a), uint32_t(b), uint32_t(b + 1)});
        vh.indices.insert(vh.indices.end(), {uint32_t(a), uint32_t(b + 1), uint32_t(a + 1)});
    }
}

void MeshR1250::Quad(UiMesh& vh, Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color cor, float suavizacao) {
    MeshXre::Quad(vh, a, b, c, d, cor);
    if (suavizacao > 0) Franja(vh, {a, b, c, d}, cor, suavizacao);
}

void MeshR1250::Linha(UiMesh& vh, Vec2 a, Vec2 b, float largura, Color cor) {
    if ((b - a).lengthSquared() < k_MenorLinhaAoQuadrado) return;
    const std::array<Vec2, 4> cantos = Banda(a, b, largura);
    // The fringe is added outside the full width. It grows with the line up to 0.28, reached at
    // width 0.8; a width of 0.4 gets 0.14.
    Quad(vh, cantos[0], cantos[1], cantos[2], cantos[3], cor, math::min(0.35f * largura, 0.28f));
}

void MeshR1250::Poligono(UiMesh& vh, Pontos pontos, Color cor) {
    MeshXre::Poligono(vh, pontos, cor);
    Franja(vh, pontos, cor, 0.4f);
}

// Each stretch is a separate stroke with no mitre at the joints. The weight scales with the height
// alone, so it stays even in a box that is not square.
void Caneta::Caminho(Pontos pontos, float peso) const {
    for (size_t i = 1; i < pontos.size(); ++i) tracar(vh, P(pontos[i - 1]), P(pontos[i]), peso * tamanho.y, cor);
}

// `pontos` must not be empty, as the closing stroke reads its ends.
void Caneta::Contorno(Pontos pontos, float peso) const {
    Caminho(pontos, peso);
    Caminho({pontos.back(), pontos.front()}, peso);
}

// Angles may pass 360 or run backwards: 90 to 450 is a full circle, 90 to -90 goes clockwise
// through the right. Radii are shares of the box, so a box that is not square gives an ellipse.
void Caneta::Arco(Vec2 centro, Vec2 raios, float deGraus, float ateGraus, int pedacos, float peso) const {
    const auto ponto = [&](int i) {
        return centro + raios * MeshXre::Direcao(math::lerp(deGraus, ateGraus, float(i) / float(pedacos)));
    };
    for (int i = 0; i < pedacos; ++i) Caminho({ponto(i), ponto(i + 1)}, peso);
}

std::vector<Vec2> Caneta::Preencher(Pontos pontos, bool espelhar) const {
    std::vector<Vec2> postos;
    // Mirroring reverses the direction of the outline, which Triangular allows for through its
    // sign.
    for (const Vec2 ponto : pontos) postos.push_back(P({espelhar ? 1 - ponto.x : ponto.x, ponto.y}));
    MeshXre::Preencher(vh, postos, cor);
    return postos;
}

} // namespace KelsaPainel
