/*
 * Reduces the visible meshes of a bike to their outermost points and two wheel circles, stored in
 * the space of the lean transform, so that its height over a ground plane can be found for a pose
 * it does not have yet. Two factories fill the lists: one takes the whole body for resting, the
 * other cuts away what was buried when a fall began. Body points and wheels sit in separate lists
 * but share one index range, body points first, so code that walks the hull must not add points
 * between calls.
 */
#include "game/bike/falls/CascoDaMoto.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/bike/falls/ExtremosDaMalha.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/workshop/AdesivosDaMoto.h"

namespace KelsaBikeIntegration {
namespace {

using Brivo_Pro::BrivoBikeController;

// Length of the scaled box diagonal below which a piece is left out of the hull.
constexpr float k_MenorPeca = 0.02f;
/// A point deeper than this is inside the ground, not resting on it.
constexpr float k_Enterrado = -0.01f;

bool FazParteDoCasco(const MeshRenderer& peca, const BrivoBikeController& moto) {
    if (!peca.enabled() || peca.isForcedOff() || !peca.mesh() || KelsaVadarez::AdesivosDaMoto::EhAdesivo(peca))
        return false;
    // Wheel meshes are skipped because PorRodas adds the wheels as circles, which turn their
    // contact point with the lean.
    for (const Ref<Transform>& roda : {moto.bikeReferences.FrontWheel, moto.bikeReferences.RearWheel})
        if (roda && peca.transform()->isChildOf(roda)) return false;
    // The mesh box is unscaled, so the scale goes in before measuring: a cube of 0.01 has a
    // diagonal of 0.017 and is dropped, but at scale 2 it reaches 0.035 and stays.
    return (peca.mesh()->bounds().size() * absEach(peca.transform()->worldScale())).length() >= k_MenorPeca;
}

/// The outermost points of each visible piece.
std::vector<std::vector<Vec3>> Pecas(const BrivoBikeController& moto) {
    const Transform& inclinacao = *moto.bikeReferences.LeanTransform;
    std::vector<std::vector<Vec3>> pecas;
    for (const Ref<MeshRenderer>& peca : inclinacao.getAllInChildren<MeshRenderer>()) {
        if (!FazParteDoCasco(*peca, moto)) continue;
        std::vector<Vec3>& pontos = pecas.emplace_back();
        // Goes from mesh space through the world into lean space, which takes out the bike's
        // present pose and lets a caller apply another one later.
        const auto porNoCasco = [&](Vec3 ponto) {
            pontos.push_back(inclinacao.inverseTransformPoint(peca->transform()->transformPoint(ponto)));
        };
        const std::span<const Vec3> extremos = ExtremosDaMalha::Pontos(peca->mesh());
        std::ranges::for_each(extremos, porNoCasco);
        // A mesh whose vertices cannot be read still has its box.
        if (extremos.empty())
            for (int canto = 0; canto < 8; ++canto) porNoCasco(peca->mesh()->bounds().corner(canto));
    }
    return pecas;
}

} // namespace

CascoDaMoto CascoDaMoto::DeApoio(const BrivoBikeController& moto, float meiaLarguraDoPneu) {
    CascoDaMoto casco(meiaLarguraDoPneu);
    for (const std::vector<Vec3>& peca : Pecas(moto))
        for (const Vec3& ponto : peca) casco.m_Pontos.push_back({ponto});
    // Uses the wheel parents, not the wheels as DeQueda does. Every `piso` stays 0 here.
    casco.PorRodas(moto, moto.bikeReferences.FrontWheelParent, moto.bikeReferences.RearWheelParent);
    return casco;
}

CascoDaMoto CascoDaMoto::DeQueda(const BrivoBikeController& moto, float meiaLarguraDoPneu, Vec3 apoio, const Pose& pose,
                                 const Plane& chao) {
    CascoDaMoto casco(meiaLarguraDoPneu);
    // The support point goes in first, so it has index 0.
    casco.m_Pontos.push_back({apoio});
    casco.PorPecasCortadas(Pecas(moto), pose, chao);
    casco.PorRodas(moto, moto.bikeReferences.FrontWheel, moto.bikeReferences.RearWheel);
    // A wheel is not cut; it remembers its depth instead. One that starts 0.05 under the plane
    // gets -0.05, one above it gets 0.
    for (Ponto& roda : casco.m_Rodas)
        roda.piso = math::min(0, chao.signedDistance(casco.PontoDaRodaEm(roda.lugar, roda.raio, pose, chao.normal)));
    return casco;
}

/// Keeps the points that are not buried, and then where the lines from those above to those buried in the same piece
/// meet the ground.
void CascoDaMoto::PorPecasCortadas(std::span<const std::vector<Vec3>> pecas, const Pose& pose, const Plane& chao) {
    const auto alturaDe = [&](Vec3 ponto) { return chao.signedDistance(pose.transformPoint(ponto)); };
    // Points down to k_Enterrado stay and keep their small depth: -0.005 is stored as `piso`,
    // -0.02 is dropped.
    for (const std::vector<Vec3>& peca : pecas)
        for (const Vec3& ponto : peca)
            if (const float altura = alturaDe(ponto); altura >= k_Enterrado)
                m_Pontos.push_back({ponto, math::min(altura, 0)});
    for (const std::vector<Vec3>& peca : pecas) {
        for (const Vec3& ponto : peca) {
            const float altura = alturaDe(ponto);
            if (altura < 0) continue;
            // The crossing divides the line by height: from 0.3 above to 0.1 below it lies 0.3 /
            // 0.4 = 0.75 of the way. The divisor stays above 0.01, since one end is at or over the
            // plane and the other is below k_Enterrado.
            for (const Vec3& outro : peca)
                if (const float fundo = alturaDe(outro); fundo < k_Enterrado)
                    m_Pontos.push_back({lerp(ponto, outro, altura / (altura - fundo))});
        }
    }
}

// A missing wheel adds no entry, so without a front wheel the rear one takes the first wheel
// index.
void CascoDaMoto::PorRodas(const BrivoBikeController& moto, Ref<Transform> frente, Ref<Transform> tras) {
    const auto por = [&](Ref<Transform> roda, float raio) {
        if (roda)
            m_Rodas.push_back(
                {.lugar = moto.bikeReferences.LeanTransform->inverseTransformPoint(roda->position()), .raio = raio});
    };
    por(frente, moto.bikeGeometry.FrontWheelRadius);
    por(tras, moto.bikeGeometry.RearWheelRadius);
}

Vec3 CascoDaMoto::PontoDaRodaEm(Vec3 centro, float raio, const Pose& pose, Vec3 normal) const {
    const Vec3 eixo = pose.rotation.right();
    const float deitada = dot(normal, eixo);
    // The downward normal with its part along the axle removed, which points from the hub to the
    // lowest place on the rim.
    const Vec3 paraOChao = eixo * deitada - normal;
    // With the wheel lying flat no rim direction is lowest, so the hub itself stands in.
    const Vec3 noAro = paraOChao.lengthSquared() > 1e-6f ? paraOChao.normalized() * raio : Vec3();
    // Moves half a tyre width to the side that faces the ground: when the right side points up,
    // that is the left.
    return pose.transformPoint(centro) + noAro + eixo * (deitada > 0 ? -m_MeiaLarguraDoPneu : m_MeiaLarguraDoPneu);
}

Vec3 CascoDaMoto::PontoDoCasco(int indice, const Pose& pose, Vec3 normal) const {
    if (indice < 0) return pose.position;
    if (indice < int(m_Pontos.size())) return pose.transformPoint(m_Pontos[indice].lugar);
    // With 40 points, index 41 is the second wheel. An index past both lists makes at() throw.
    const Ponto& roda = m_Rodas.at(indice - m_Pontos.size());
    return PontoDaRodaEm(roda.lugar, roda.raio, pose, normal);
}

// Unlike PontoDoCasco this takes no negative index; at() would throw.
float CascoDaMoto::Piso(int indice) const {
    return indice < int(m_Pontos.size()) ? m_Pontos.at(indice).piso : m_Rodas.at(indice - m_Pontos.size()).piso;
}

std::optional<float> CascoDaMoto::Folga(const Pose& pose, const Plane& chao) const {
    float folga = math::kInfinity;
    for (int indice = 0; indice < Tamanho(); ++indice)
        folga = math::min(folga, chao.signedDistance(PontoDoCasco(indice, pose, chao.normal)));
    return Tamanho() > 0 ? std::optional(folga) : std::nullopt;
}

} // namespace KelsaBikeIntegration
