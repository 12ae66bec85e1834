/*
 * Turns arcs and discs into flat quads and triangles, with NoCirculo placing the points and
 * Pedacos setting how finely an arc is cut.
 */
#include "game/crime/desmanche/Arcos.h"

#include <cmath>

namespace KelsaXJ6::Arcos {

int Pedacos(float graus) {
    // A sweep of 90 gives ceil(22.5) = 23 pieces, and a sweep of 0 still gives 1, so Anel never
    // divides by zero.
    return std::max(1, int(std::ceil(std::abs(graus) / 4)));
}

Vec2 NoCirculo(Vec2 centro, float raio, float graus) {
    const float a = graus * math::kDegToRad;
    return centro + Vec2(raio * std::sin(a), raio * std::cos(a));
}

void Anel(UiMesh& mesh, Vec2 centro, float dentro, float fora, float de, float varredura, Color cor) {
    const int n = Pedacos(varredura);
    const Color32 c(cor);
    for (int i = 0; i < n; ++i) {
        // Both edges come from the index, so one quad's end is exactly the next one's start and no
        // gap opens.
        const float a = de + varredura * float(i) / float(n);
        const float b = de + varredura * float(i + 1) / float(n);
        mesh.addQuad(NoCirculo(centro, dentro, a), NoCirculo(centro, fora, a), NoCirculo(centro, fora, b),
                     NoCirculo(centro, dentro, b), c);
    }
}

void Disco(UiMesh& mesh, Vec2 centro, float raio, Color cor) {
    const Color32 c(cor);
    const int meio = mesh.addVertex(centro, c);
    const int primeiro = mesh.vertexCount();
    // The 25th rim point repeats the first position, which lets the last triangle close the disc
    // without wrapping its index.
    for (int i = 0; i <= 24; ++i) mesh.addVertex(NoCirculo(centro, raio, 360.0f * float(i) / 24), c);
    for (int i = 0; i < 24; ++i) mesh.addTriangle(meio, primeiro + i, primeiro + i + 1);
}

} // namespace KelsaXJ6::Arcos
