#pragma once

#include "engine/Prelude.h"
#include "engine/ui/UiMesh.h"
#include <initializer_list>
#include <span>

namespace KelsaPainel {

/// A list of points, given in braces or as any container. Only for passing down.
struct Pontos : std::span<const Vec2> {
    using span::span;
    Pontos(const std::initializer_list<Vec2>& pontos) : span(pontos.begin(), pontos.size()) {}
};

/// The flat shapes that the displays are drawn with.
namespace MeshXre {

/// The lit segments of each digit. From bit 0: top, upper right, lower right, bottom, lower left, upper left, middle.
inline constexpr int k_Mascaras[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
/// Where each of those segments lies from the digit's centre, in halves of its width and height.
inline constexpr Vec2 k_Segmentos[7] = {{0, 1}, {1, 0.5f}, {1, -0.5f}, {0, -1}, {-1, -0.5f}, {-1, 0.5f}, {0, 0}};

constexpr bool Aceso(int valor, int segmento) {
    return k_Mascaras[math::clamp(valor, 0, 9)] >> segmento & 1;
}

constexpr float Cruz(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

inline Vec2 Direcao(float graus) {
    return {math::cosDeg(graus), math::sinDeg(graus)};
}

/// The unit normal on the left of a direction.
inline Vec2 Esquerda(Vec2 direcao) {
    return Vec2{-direcao.y, direcao.x}.normalized();
}

/// 1 for an outline that runs anticlockwise, else -1.
float Sentido(Pontos pontos);

void Quad(UiMesh& vh, Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color cor);
void Retangulo(UiMesh& vh, Vec2 centro, Vec2 tamanho, Color cor);
void Linha(UiMesh& vh, Vec2 a, Vec2 b, float peso, Color cor);
void Moldura(UiMesh& vh, Rect area, float peso, Color cor);
/// For convex outlines only.
void Poligono(UiMesh& vh, Pontos pontos, Color cor);
/// For any simple outline.
void Preencher(UiMesh& vh, Pontos pontos, Color cor);
/// Three indices a triangle; a degenerate outline gives fewer triangles.
std::vector<int> Triangular(Pontos pontos);

/// A pointed bar whose straight part reaches `meio` each way along `eixo`.
std::array<Vec2, 6> Hexagono(Vec2 centro, Vec2 eixo, float meio, float traco);
void Digito(UiMesh& vh, Vec2 centro, float largura, float altura, int valor, Color cor);
/// Leans every vertex from `primeiro` on.
void Inclinar(UiMesh& vh, int primeiro, float inclinacao);

} // namespace MeshXre

/// The same with an edge that fades out, for the look of a colour screen.
namespace MeshR1250 {

void Franja(UiMesh& vh, Pontos pontos, Color cor, float largura);
void Quad(UiMesh& vh, Vec2 a, Vec2 b, Vec2 c, Vec2 d, Color cor, float suavizacao);
void Linha(UiMesh& vh, Vec2 a, Vec2 b, float largura, Color cor);
void Poligono(UiMesh& vh, Pontos pontos, Color cor);

} // namespace MeshR1250

/// Draws in a box around the origin, with points running 0..1 across it and weights as shares of its height.
struct Caneta {
    UiMesh& vh;
    Vec2 tamanho;
    Color cor;
    void (*tracar)(UiMesh&, Vec2, Vec2, float, Color) = MeshXre::Linha;

    Vec2 P(Vec2 ponto) const { return (ponto - Vec2{0.5f, 0.5f}) * tamanho; }
    void Caminho(Pontos pontos, float peso) const;
    void Contorno(Pontos pontos, float peso) const;
    void Arco(Vec2 centro, Vec2 raios, float deGraus, float ateGraus, int pedacos, float peso) const;
    /// Returns the outline as it was placed.
    std::vector<Vec2> Preencher(Pontos pontos, bool espelhar) const;
};

} // namespace KelsaPainel
