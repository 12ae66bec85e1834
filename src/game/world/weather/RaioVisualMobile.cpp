/*
 * Draws a lightning bolt as a jagged line at a random spot ahead of the camera and hides it a
 * fraction of a second later. A strike first makes sure the line exists, then picks the top, finds
 * the ground below, fills the points and sets a deadline that the update checks. The foot and the
 * distance go back to the caller.
 */
#include "game/world/weather/RaioVisualMobile.h"

#include "engine/physics/Queries.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "game/world/Desenho.h"

namespace KelsaClima {
namespace {

constexpr int k_Pontos = 14;
constexpr float kMaisPerto = 105;
constexpr float kMaisLonge = 235;

} // namespace

void RaioVisualMobile::Preparar() {
    if (m_Linha) return;
    const Asset<Material> material = KelsaMundo::MaterialDoShader("Kelsa/Clima/Raio Mobile", "Raio Kelsa (runtime)");
    if (!material) return setEnabled(false);
    m_Linha = add<LineRenderer>();
    m_Linha->setMaterial(material);
    m_Linha->positions.resize(k_Pontos);
    KelsaMundo::PrepararEfeito(*m_Linha);
}

void RaioVisualMobile::Disparar(const Camera* camera, float forca, Vec3& ponto, float& distancia) {
    Preparar();
    // Both outputs are filled before the return, so the caller has usable values even without a
    // camera or a line.
    ponto = transform()->position();
    distancia = 200;
    if (!m_Linha || !camera) return;

    const Vec3 frente = KelsaMundo::Horizontal(camera->transform()->forward(), Vec3::forward());
    const Vec3 rumo = Quat::angleAxis(Random::range(-32, 32), Vec3::up()) * frente;
    distancia = Random::range(kMaisPerto, kMaisLonge);
    const Vec3 topo = camera->transform()->position() + rumo * distancia + Vec3::up() * Random::range(105, 155);
    const auto chao = Physics::raycast(topo, Vec3::down(), 340, Physics::kDefaultMask, Triggers::Ignore);
    ponto = chao ? chao->point : topo + Vec3::down() * 260;

    const Vec3 lado = cross(rumo, Vec3::up()).normalized();
    for (int i = 0; i < k_Pontos; ++i) {
        const float t = float(i) / (k_Pontos - 1);
        // The ends get no sideways offset; between them the zigzag narrows from about 6.6 at the
        // second point to 1.6 near the ground.
        const float desvio = i == 0 || i == k_Pontos - 1 ? 0 : (7 - 5.8f * t) * Random::range(-1, 1);
        m_Linha->positions[i] = lerp(topo, ponto, t) + lado * desvio + rumo * Random::range(-1.2f, 1.2f);
    }

    const float f = math::clamp01(forca);
    // Widens distant bolts against perspective: 0.82 at 105, 1.35 at 235.
    const float escala = 0.82f + 0.53f * math::inverseLerp(kMaisPerto, kMaisLonge, distancia);
    m_Linha->setWidths((0.9f + 0.9f * f) * escala, (0.34f + 0.38f * f) * escala);
    m_Linha->setColors({0.9f, 0.94f, 1, 0.6f + 0.4f * f}, {0.58f, 0.7f, 1, 0.35f + 0.4f * f});
    m_Linha->setEnabled(true);
    m_Ate = Time::unscaledNow() + (forca > 0.8f ? 0.32f : 0.22f);
}

void RaioVisualMobile::onUpdate() {
    if (m_Linha && Time::unscaledNow() >= m_Ate) m_Linha->setEnabled(false);
}

} // namespace KelsaClima
