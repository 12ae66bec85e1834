/*
 * Carries a bike by measuring its root once against a base frame, midway between the two wheel
 * contacts, and applying that offset again for each pose asked for. Both constructors find the
 * body and then measure, so the bike must already stand as it is to be held. Freezing, when it
 * succeeds, also turns off collisions with the given colliders and records the pairs, which the
 * release needs to turn them back on. Rolling spins only the wheel models and moves nothing else.
 */
#include "game/vehicles/jet/MotoNaCarretinha.h"

#include "engine/physics/Physics.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/vehicles/VeiculoDaGaragem.h"

namespace KelsaJet {
namespace {

// Triggers stay out of the ignored pairs, as do colliders that are off or on an inactive object.
bool Ativo(const Collider& colisor) {
    return !colisor.isTrigger() && colisor.enabled() && colisor.object()->activeInHierarchy();
}

} // namespace

MotoNaCarretinha::MotoNaCarretinha(Ref<KelsaVeiculos::VeiculoDaGaragem> veiculo) : Veiculo(veiculo) {
    Id = veiculo->Id();
    Raiz = veiculo->transform();
    Ponte = veiculo->Moto();
    if (Ponte) m_Lqm = Ponte->Controlador();
    // The controller's own body comes first; the vehicle's is the fallback.
    m_Corpo = m_Lqm && m_Lqm->bikeReferences.BikeRb ? m_Lqm->bikeReferences.BikeRb : veiculo->Corpo();
    Medir();
}

MotoNaCarretinha::MotoNaCarretinha(Ref<Transform> raiz, Ref<KelsaBikeIntegration::LqmBikeDriveSource> ponte,
                                   std::string id)
    : Id(std::move(id)), Ponte(ponte), Raiz(raiz) {
    if (Ponte) m_Lqm = Ponte->Controlador();
    m_Corpo = m_Lqm && m_Lqm->bikeReferences.BikeRb ? m_Lqm->bikeReferences.BikeRb
              : Raiz                                ? Raiz->get<RigidBody>()
                                                    : nullptr;
    Medir();
}

// Gives the contacts, the heading and an up without lean. Each contact is the wheel's centre moved
// down that up by the wheel's radius.
void MotoNaCarretinha::Rodas(Vec3& contatoF, Vec3& contatoT, Vec3& frente, Vec3& cima) const {
    const Brivo_Pro::BikeReferences* refs = m_Lqm ? &m_Lqm->bikeReferences : nullptr;
    const Transform* referencia = refs && refs->Rotator ? refs->Rotator.get() : Raiz.get();
    frente = referencia->forward();
    Vec3 lateral = cross(Vec3::up(), frente);
    // A bike pointing straight up or down has no horizontal side, so the root's right stands in.
    lateral = lateral.lengthSquared() > 0.000001f ? lateral.normalized() : Raiz->right();
    // Removing the sideways part takes out the lean but keeps the pitch: heading along z, an up of
    // (0.17, 0.98, 0) becomes (0, 1, 0).
    cima = referencia->up() - lateral * dot(referencia->up(), lateral);
    cima = cima.lengthSquared() < 0.000001f ? Vec3::up() : cima.normalized();
    if (refs && refs->FrontWheel && refs->RearWheel) {
        contatoF = refs->FrontWheel->position() - cima * m_RaioDaFrente;
        contatoT = refs->RearWheel->position() - cima * m_RaioDeTras;
    } else {
        // Without both wheels, the root is taken as the ground point midway along a 1.3 m
        // wheelbase.
        contatoF = Raiz->position() + frente * 0.65f;
        contatoT = Raiz->position() - frente * 0.65f;
    }
}

void MotoNaCarretinha::BaseAtual(Vec3& basePos, Vec3& frente, Vec3& cima) const {
    Vec3 f, t;
    Rodas(f, t, frente, cima);
    basePos = (f + t) * 0.5f;
}

void MotoNaCarretinha::Medir() {
    if (m_Lqm) {
        m_RaioDaFrente = math::clamp(m_Lqm->bikeGeometry.FrontWheelRadius, 0.15f, 0.6f);
        m_RaioDeTras = math::clamp(m_Lqm->bikeGeometry.RearWheelRadius, 0.15f, 0.6f);
    }
    Vec3 f, t, frente, cima;
    Rodas(f, t, frente, cima);
    const Vec3 b = (f + t) * 0.5f;
    const Vec3 a = (f - t).length() <= 0.00001f ? Vec3() : (f - t).normalized();
    // The base is the midpoint, so contacts 1.4 m apart give 0.7 on each side. The floor of 0.3
    // keeps a bike with nearly coinciding contacts from measuring as zero.
    m_EntreFrente = std::max(0.3f, dot(f - b, a));
    m_EntreTras = std::max(0.3f, dot(b - t, a));
    const Quat base = Quat::look((f - t).lengthSquared() <= 0.000001f ? frente : a, cima);
    // The base frame has no lean, so a lean at measuring time ends up in this offset and `Posar`
    // brings it back.
    m_RelRot = base.inverse() * Raiz->rotation();
    m_RelPos = base.inverse() * (Raiz->position() - b);
}

void MotoNaCarretinha::Congelar(std::span<const Ref<Collider>> naoBaterEm) {
    // Frozen, it must not be taken for a lost bike and sent back.
    if (m_Gelo.Congelar(m_Corpo, m_Lqm, Ponte)) IgnorarColisoes(naoBaterEm);
}

// Turns off each pair of active colliders between the bike and the list, so 4 against 10 makes 40
// recorded pairs.
void MotoNaCarretinha::IgnorarColisoes(std::span<const Ref<Collider>> outros) {
    if (!Raiz || outros.empty()) return;
    for (const Ref<Collider>& meu : Raiz->getAllInChildren<Collider>()) {
        if (!meu || !Ativo(*meu)) continue;
        for (const Ref<Collider>& outro : outros) {
            if (!outro || !Ativo(*outro)) continue;
            Physics::setIgnored(meu.get(), outro.get(), true);
            m_Ignorados.emplace_back(meu, outro);
        }
    }
}

void MotoNaCarretinha::Soltar() {
    // When the thaw is refused, the pairs stay ignored and recorded for a later call.
    if (!m_Gelo.Descongelar(m_Corpo, m_Lqm, Ponte)) return;
    for (const auto& [meu, outro] : m_Ignorados)
        if (meu && outro && meu->enabled() && meu->object()->activeInHierarchy() && outro->enabled() &&
            outro->object()->activeInHierarchy())
            Physics::setIgnored(meu.get(), outro.get(), false);
    m_Ignorados.clear();
    Physics::sync();
}

void MotoNaCarretinha::Posar(Vec3 basePos, Quat rot) {
    const Vec3 pos = basePos + rot * m_RelPos;
    const Quat giro = rot * m_RelRot;
    Raiz->setPose(pos, giro);
    // The body is moved too, so that physics and the transform agree on the pose. A body on
    // another object is left alone, because this pose is the root's.
    if (m_Corpo && m_Corpo->isKinematic() && m_Corpo->object() == Raiz->object()) {
        m_Corpo->setPosition(pos);
        m_Corpo->setRotation(giro);
    }
}

// Places the bike so that its wheels lie along the line between the two points. Points less than 1
// mm apart give no direction and leave it where it is.
void MotoNaCarretinha::PosarPelasRodas(Vec3 contatoFrente, Vec3 contatoTras, Vec3 lateral) {
    const Vec3 d = contatoFrente - contatoTras;
    if (d.lengthSquared() < 0.000001f) return;
    const Vec3 dir = d.normalized();
    Vec3 cima = cross(dir, lateral);
    cima = cima.length() < kShortestVector ? Vec3() : cima.normalized();
    // The side may point left or right: the wrong one gives an up that points down, and it is
    // flipped here.
    if (dot(cima, Vec3::up()) < 0) cima = -cima;
    const Quat rot = Quat::look(dir, cima);
    // The base lies at the rear half's share of the line: halves of 0.7 and 0.7 give 0.5, while a
    // rear of 0.6 and a front of 0.9 give 0.4.
    const float k = math::clamp01(m_EntreTras / std::max(m_EntreTras + m_EntreFrente, 0.01f));
    Posar(contatoTras + d * k, rot);
}

void MotoNaCarretinha::Rolar(float metros) {
    if (math::abs(metros) < 0.00001f || !m_Lqm) return;
    const Brivo_Pro::BikeReferences& refs = m_Lqm->bikeReferences;
    GirarRoda(refs.FrontWheel.get(), refs.FrontWheelParent.get(), m_RaioDaFrente, metros);
    GirarRoda(refs.RearWheel.get(), refs.RearWheelParent.get(), m_RaioDeTras, metros);
}

void MotoNaCarretinha::GirarRoda(Transform* roda, Transform* pai, float raio, float metros) {
    if (!roda || !pai || raio < 0.05f) return;
    // Distance over radius is the angle in radians, turned into degrees here: 0.3 m on a 0.3 m
    // wheel is 57.3 degrees.
    roda->rotateAround(roda->position(), pai->right(), metros / raio * 57.29578f);
    const Quat local = roda->localRotation();
    // Keeping only x and w leaves a pure turn about the wheel's local x axis, so small errors from
    // many steps cannot make it wobble.
    roda->setLocalRotation(Quat{local.x, 0, 0, local.w}.normalized());
}

} // namespace KelsaJet
