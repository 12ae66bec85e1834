/*
 * Raises the camera when a vehicle is close to the lens or moving towards it, then turns it to
 * keep the look point in place in the picture. At the final stage the greatest rise asked for by
 * the nearby colliders, the filmed bike's own left out, becomes the target that Passo eases
 * m_Subida towards. AcharAMoto has to run first, since both that exclusion and the relative
 * velocity depend on the bike it finds.
 */
#include "game/bike/rider/cameras/CameraForaDaViatura.h"

#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "game/vehicles/CamadasDeObstaculo.h"

namespace KelsaBikeIntegration {
namespace {

constexpr float k_Raio = 0.3f;
/// The camera starts to rise when a vehicle is, or soon will be, this near.
constexpr float k_Margem = 0.6f;
constexpr float k_Antecipacao = 0.35f;
constexpr float k_AlcanceMaximo = 5;
constexpr float k_AlemDaMoto = 1;
constexpr float k_TempoSubindo = 0.2f;
constexpr float k_TempoDescendo = 0.7f;

Vec3 MaisPerto(const Collider& veiculo, Vec3 lente) {
    const auto* malha = dynamic_cast<const MeshCollider*>(&veiculo);
    // A non-convex mesh is answered by its bounding box, so the point may lie off its real
    // surface.
    return malha && !malha->isConvex() ? veiculo.bounds().closestPoint(lente) : veiculo.closestPoint(lente);
}

/// The height of its roof, just inside that point of its edge.
float TopoEm(const Collider& veiculo, Vec3 borda) {
    const Bounds caixa = veiculo.bounds();
    // Starts above the box and 0.15 in from the edge, so that the ray comes down on the roof
    // instead of slipping past the side. A miss falls back to the top of the box.
    const Vec3 origem = moveTowards(borda.flat(), caixa.center.flat(), 0.15f).withY(caixa.max().y + 0.5f);
    const std::optional<RayHit> teto = veiculo.raycast({origem, Vec3::down()}, caixa.size().y + 1);
    return teto ? teto->point.y : caixa.max().y;
}

} // namespace

void CameraForaDaViatura::adjust(camera_rig::VirtualCamera& camera, camera_rig::CameraStage stage,
                                 camera_rig::CameraState& state, float delta) {
    if (stage != camera_rig::CameraStage::Final) return;
    AcharAMoto(camera);
    const Vec3 lente = state.position(), alvo = state.lookPoint.value_or(lente);
    Passo(SubidaAntecipada(lente, alvo), delta);
    if (m_Subida <= 0.001f) return;

    state.positionCorrection.y += m_Subida;
    const Vec3 antes = alvo - lente, depois = alvo - state.position();
    if (antes.lengthSquared() > 0.01f && depois.lengthSquared() > 0.01f)
        state.rotationCorrection = state.rawRotation.inverse() * Quat::fromTo(antes, depois) * state.rotation();
}

void CameraForaDaViatura::Passo(float alvo, float delta) {
    // A negative delta snaps to the target and drops the speed left over from earlier easing.
    if (delta < 0) {
        m_Subida = alvo;
        m_Velocidade = 0;
        return;
    }
    const float tempo = m_Subida < alvo ? k_TempoSubindo : k_TempoDescendo;
    m_Subida = math::smoothDamp(m_Subida, alvo, m_Velocidade, tempo, math::kInfinity, delta);
    if (m_Subida < 0) m_Subida = m_Velocidade = 0;
}

float CameraForaDaViatura::SubidaAntecipada(Vec3 lente, Vec3 alvo) const {
    std::array<Ref<Collider>, 32> perto;
    // The radius is 0.3 + 0.6 + 5 = 5.9, just enough to reach a vehicle whose longest predicted
    // step could bring it within the margin.
    const int quantos = Physics::overlap(Probe::sphere(lente, k_Raio + k_Margem + k_AlcanceMaximo), perto,
                                         KelsaVeiculos::CamadasDeObstaculo::SoVeiculos(), Triggers::Ignore);
    float subida = 0;
    for (const Ref<Collider>& veiculo : std::span(perto).first(quantos))
        if (!EhAMoto(veiculo->body())) subida = math::max(subida, SubidaPara(*veiculo, lente, alvo));
    return subida;
}

float CameraForaDaViatura::SubidaPara(const Collider& veiculo, Vec3 lente, Vec3 alvo) const {
    const Vec3 borda = MaisPerto(veiculo, lente);
    const Vec3 ateAMoto = (alvo - lente).flat();
    // A vehicle well beyond the look point cannot hide it: with the look point 4 away on the
    // level, one whose nearest point is 5.5 ahead asks for no rise.
    if (ateAMoto.length() > 0.01f && dot(borda - lente, ateAMoto.normalized()) > ateAMoto.length() + k_AlemDaMoto)
        return 0;

    const Ref<RigidBody> corpo = veiculo.body();
    const Vec3 relativa = (corpo ? corpo->velocityAt(borda) : Vec3()) - VelocidadeDaMoto();
    const Vec3 passo = clampLength(relativa * k_Antecipacao, k_AlcanceMaximo);
    // The nearest the edge comes to the lens within k_Antecipacao seconds. At a relative speed of
    // 10 the path is 3.5 long; clampLength holds it to 5 for faster ones.
    const Vec3 chegada = passo.lengthSquared() > 1e-6f ? closestOnSegment(lente, borda, borda + passo) : borda;
    const float folga = distance(lente, chegada) - k_Raio;
    if (folga >= k_Margem) return 0;
    // Fades from the full rise at contact to none at k_Margem. With a roof at 1.5, a lens at 1.2
    // and a clearance of 0.3, it is (1.5 + 0.3 - 1.2) * 0.5 = 0.3. A lens already high enough
    // gives a negative value, which the max in SubidaAntecipada discards.
    return (TopoEm(veiculo, borda) + k_Raio - lente.y) * (1 - math::smooth01(folga / k_Margem));
}

} // namespace KelsaBikeIntegration
