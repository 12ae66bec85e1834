/*
 * Turns the sun's place on the screen and a weight into tinted squares along the line through the
 * screen's centre. Configurar stores the values and marks the mesh as changed only for a visible
 * difference; buildMesh then lays out the squares from what was stored.
 */
#include "game/world/weather/FlareGrafico.h"

#include "engine/ui/UiRect.h"

namespace KelsaClima {
namespace {

constexpr float kInvisivel = 0.001f;

enum Forma { kBrilho, kAnel, kDisco };

struct Elemento {
    float posicao; ///< 0 on the sun, 1 in the middle of the screen.
    float tamanho; ///< A share of the screen's shorter side.
    Color cor;
    Forma forma;
};

constexpr Elemento kElementos[] = {
    {0, 0.2f, {1, 0.42f, 0.12f, 0.13f}, kBrilho},     {0, 0.065f, {1, 0.78f, 0.42f, 0.42f}, kBrilho},
    {0.34f, 0.036f, {0.3f, 0.72f, 1, 0.13f}, kDisco}, {0.62f, 0.072f, {1, 0.48f, 0.18f, 0.08f}, kAnel},
    {0.9f, 0.028f, {0.36f, 0.82f, 1, 0.12f}, kDisco}, {1.18f, 0.11f, {1, 0.58f, 0.22f, 0.055f}, kAnel},
};
// The light mode keeps the first entries of the table, so their order matters.
constexpr size_t kElementosLeves = 3;

} // namespace

void FlareGrafico::Configurar(float x, float y, float peso, bool leve) {
    const Vec2 sol(x, y);
    // Hidden before and still hidden: the values are stored, but nothing is rebuilt.
    const bool segueOculto = peso < kInvisivel && m_Peso < kInvisivel && leve == m_Leve;
    if (!segueOculto) {
        // Returning before the values are stored lets a slow drift add up against what was last
        // drawn, until it passes the tolerance.
        if (distance(sol, m_Sol) < 0.001f && math::abs(peso - m_Peso) < 0.002f && leve == m_Leve) return;
        markChanged();
    }
    m_Sol = sol;
    m_Peso = peso;
    m_Leve = leve;
}

void FlareGrafico::buildMesh(UiMesh& mesh) {
    if (m_Peso < kInvisivel) return;
    const Rect tela = get<UiRect>()->rect();
    const Vec2 sol = tela.min() + tela.size() * m_Sol;
    for (const Elemento& elemento : std::span(kElementos).first(m_Leve ? kElementosLeves : std::size(kElementos))) {
        const Vec2 tamanho = Vec2::one() * (elemento.tamanho * math::min(tela.width, tela.height));
        // Unclamped, because a position of 1.18 lies beyond the centre: with the sun at 0.2 of the
        // width, that ring sits at 0.554.
        const Vec2 centro = lerpUnclamped(sol, tela.center(), elemento.posicao);
        // The shader reads the shape from how far along u the square lies.
        mesh.addRect({centro - tamanho / 2, tamanho}, elemento.cor.withAlpha(elemento.cor.a * m_Peso),
                     {2.0f * int(elemento.forma), 0, 1, 1});
    }
}

} // namespace KelsaClima
