/*
 * Answers where the sea lies, how high its moving surface stands over a point and how deep the
 * water is there. The queries share one measurement, taken by Procurar when first needed and kept
 * while the sea and its renderer live. Altura takes the depth from its caller, while Profundidade
 * finds it by casting a ray down through Fundo. NoBoot drops the measurement, so that the next
 * query searches again.
 */
#include "game/vehicles/jet/AguaDoMar.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Queries.h"
#include "engine/render/Renderer.h"
#include "game/world/weather/MarMobile.h"

namespace KelsaJet {
namespace {

/// How far below the sea level the bed is looked for.
constexpr float k_FundoMaximo = 60;

Static<Ref<KelsaMar::MarMobile>> s_Mar;
Static<Ref<Renderer>> s_Superficie;
Static<float> s_Nivel{0};
Static<AguaDoMar::Retangulo> s_Area;
Static<bool> s_Tem{false};
// Below zero, so that the first search is not held back.
Static<float> s_ProximaProcura{-10};
std::array<RayHit, 16> s_Toques;

} // namespace

void AguaDoMar::NoBoot() {
    *s_Mar = nullptr;
    *s_Superficie = nullptr;
    s_Tem = false;
    s_ProximaProcura = -10;
}

// A failed search is not repeated for 2 s, as the queries may come many times a frame. Until one
// succeeds, Nivel and Area give their last values, so Existe tells whether they mean anything.
void AguaDoMar::Procurar() {
    if (s_Tem && *s_Mar && *s_Superficie) return;
    if (Time::unscaledNow() < s_ProximaProcura) return;
    s_Tem = false;
    s_ProximaProcura = Time::unscaledNow() + 2;
    *s_Mar = Find::first<KelsaMar::MarMobile>();
    if (!*s_Mar) return;
    *s_Superficie = s_Mar->superficie ? s_Mar->superficie : s_Mar->get<Renderer>();
    if (!*s_Superficie) return;
    const Bounds caixa = s_Superficie->bounds();
    s_Nivel = caixa.center.y;
    *s_Area = {caixa.center.x - caixa.extents.x, caixa.center.z - caixa.extents.z, 2 * caixa.extents.x,
               2 * caixa.extents.z};
    s_Tem = true;
}

bool AguaDoMar::Existe() {
    Procurar();
    return s_Tem;
}

float AguaDoMar::Nivel() {
    Procurar();
    return s_Nivel;
}

AguaDoMar::Retangulo AguaDoMar::Area() {
    Procurar();
    return *s_Area;
}

bool AguaDoMar::NoMar(Vec3 ponto) {
    Procurar();
    const Retangulo& area = *s_Area;
    return s_Tem && ponto.x >= area.x && ponto.x < area.x + area.largura && ponto.z >= area.z &&
           ponto.z < area.z + area.profundidade;
}

float AguaDoMar::Altura(Vec3 ponto, float profundidade) {
    if (!NoMar(ponto)) return -math::kInfinity;
    // No waves in the shallows, full ones from 4 m.
    const float k = math::smooth01((profundidade - 0.3f) / 3.7f);
    const float h = *s_Mar ? s_Mar->alturaDasOndas : 0.24f, s = *s_Mar ? s_Mar->velocidade : 1;
    const float t = Time::sinceSceneLoad();
    // The two waves add up to at most 1.45 times `h`, about 0.35 m with the default 0.24.
    return s_Nivel + k * h *
                         (std::sin(0.026f * ponto.x + 0.014f * ponto.z - 0.55f * s * t) +
                          0.45f * std::sin(0.039f * ponto.z - 0.013f * ponto.x - 0.71f * s * t));
}

bool AguaDoMar::Fundo(Vec3 ponto, float& y, const Transform* ignorar) {
    Procurar();
    y = -math::kInfinity;
    const float base = s_Tem ? float(s_Nivel) : ponto.y;
    // The ray ends 60 m below the level wherever it starts: with the level at 0 and a point at 10
    // it starts at 12 and runs 72 m.
    const float inicio = math::max(ponto.y + 2, base + 3);
    const int quantos = Physics::raycastAll({ponto.x, inicio, ponto.z}, Vec3::down(), s_Toques,
                                            inicio - base + k_FundoMaximo, Solido, Triggers::Ignore);
    for (const RayHit& toque : std::span(s_Toques).first(quantos)) {
        // Colliders with a body can move, so they are not taken for the bed.
        if (!toque.collider || toque.collider->body()) continue;
        if (ignorar && toque.collider->transform()->isChildOf(ignorar)) continue;
        y = toque.point.y;
        return true;
    }
    return false;
}

float AguaDoMar::Profundidade(Vec3 ponto) {
    if (!NoMar(ponto)) return 0;
    float fundo = 0;
    // No bed within reach counts as the greatest depth; a bed above the level gives 0.
    if (!Fundo(ponto, fundo)) return k_FundoMaximo;
    return math::max(0, s_Nivel - fundo);
}

} // namespace KelsaJet
