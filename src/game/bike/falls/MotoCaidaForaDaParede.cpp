/*
 * Each physics step takes the fallen bikes one at a time and builds a single push from probes at
 * the wheels, the body and the handlebar ends. The probes run in sequence and share that push by
 * reference, so a later one tests its point as already moved by the earlier ones. The sum is
 * capped, then applied to the root transform and the rigid body together, and the speed heading
 * into the obstacle is removed. Colliders of the bike itself and of its rider are left out
 * throughout.
 */
#include "game/bike/falls/MotoCaidaForaDaParede.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Queries.h"
#include "engine/physics/RigidBody.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/SistemaDaCidade.h"

namespace KelsaBikeIntegration {
namespace {

Static<Ref<MotoCaidaForaDaParede>> s_Instancia;

/// What a fallen bike is kept out of, besides what it drives on.
constexpr std::string_view k_CamadasSolidas[] = {"Default", "Vekt_Vehicle", "Vekt_Obstacle", "Qzt_TrafficVehicle",
                                                 "TrafegoVeiculo"};
/// A push under a millimetre is left alone.
constexpr float k_EmpurraoMinimoQuadrado = 1e-6f;

} // namespace

Ref<MotoCaidaForaDaParede> MotoCaidaForaDaParede::Instancia() {
    return *s_Instancia;
}

void MotoCaidaForaDaParede::NoBoot() {
    *s_Instancia = nullptr;
}

void MotoCaidaForaDaParede::CriarSozinho() {
    KelsaBoot::CriarNaCidade(*s_Instancia, "Moto caida fora da parede", CriarSozinho);
}

void MotoCaidaForaDaParede::onCreate() {
    m_Camadas = 0;
    for (const std::string_view nome : k_CamadasSolidas) m_Camadas |= Layers::bit(Layers::find(nome));
}

// Clears the shared reference only when it points here, so destroying another instance leaves the
// current one registered.
void MotoCaidaForaDaParede::onDestroy() {
    if (*s_Instancia == Ref(this)) *s_Instancia = nullptr;
}

void MotoCaidaForaDaParede::onPhysicsStep() {
    if (!ligado) return;
    // The list may change under the moves, so walk a copy.
    m_Motos = LqmBikeDriveSource::Ativas();
    for (const Ref<LqmBikeDriveSource>& moto : m_Motos)
        if (moto && moto->Caida()) Afastar(*moto);
}

// The body, the lean transform and the rotator are required, and without one of them the bike is
// left where it is. Wheels and steering are optional: a missing one just drops its own probes.
void MotoCaidaForaDaParede::Afastar(LqmBikeDriveSource& moto) {
    const Ref<Brivo_Pro::BrivoBikeController> controlador = moto.Controlador();
    if (!controlador) return;
    const Brivo_Pro::BikeReferences& partes = controlador->bikeReferences;
    const Ref<RigidBody> corpo = partes.BikeRb;
    if (!corpo || !partes.LeanTransform || !partes.Rotator) return;

    // The drivable layers come from this bike's own settings, so two bikes may be kept out of
    // different ground.
    const LayerMask mascara = m_Camadas | controlador->bikeSettings.drivableLayerMask;
    const Vec3 centro = partes.Rotator->position();
    Vec3 empurrao;
    if (partes.FrontWheel) Somar(centro, partes.FrontWheel->position(), raioDaRoda, mascara, moto, empurrao);
    if (partes.RearWheel) Somar(centro, partes.RearWheel->position(), raioDaRoda, mascara, moto, empurrao);
    const Transform& inclinacao = *partes.LeanTransform;
    Somar(centro, inclinacao.position() + inclinacao.up() * alturaDoCorpo, raioDoCorpo, mascara, moto, empurrao);
    if (const Ref<Transform> guidao = partes.BikeSteering) {
        Somar(centro, guidao->position() + guidao->right() * meioGuidao, raioDaPonta, mascara, moto, empurrao);
        Somar(centro, guidao->position() - guidao->right() * meioGuidao, raioDaPonta, mascara, moto, empurrao);
    }

    empurrao = empurrao.flat();
    if (empurrao.lengthSquared() < k_EmpurraoMinimoQuadrado) return;
    const Vec3 rumo = empurrao.normalized();
    // A passoMaximo tuned to zero or below still lets the bike creep out, by 5 mm a step. At 0.08
    // a push of 0.2 m is cut to 0.08, and what is left is measured afresh in the next step.
    const float passo = math::max(passoMaximo, 0.005f);
    if (empurrao.length() > passo) empurrao = rumo * passo;

    // Frozen axes would hold it in the wall.
    const Freeze travas = corpo->frozen();
    corpo->setFrozen(Freeze::None);
    Transform& raiz = *controlador->transform();
    raiz.setPosition(raiz.position() + empurrao);
    // The body is given the root's new position so that the two agree before the physics goes on.
    corpo->setPosition(raiz.position());
    // Only the part of the velocity that runs against the push goes. With rumo (1, 0, 0) and
    // velocity (-2, 0, 3) the dot is -2 and (0, 0, 3) remains, so the bike can still slide along
    // the wall.
    const Vec3 velocidade = corpo->velocity();
    if (const float paraAParede = dot(velocidade, rumo); paraAParede < 0)
        corpo->setVelocity(velocidade - rumo * paraAParede);
    corpo->setFrozen(travas);
}

void MotoCaidaForaDaParede::Somar(Vec3 centro, Vec3 ponto, float raio, LayerMask mascara,
                                  const LqmBikeDriveSource& moto, Vec3& empurrao) {
    Vec3 p = ponto + empurrao;
    const int quantos = Physics::overlap(Probe::sphere(p, raio), m_Toques, mascara, Triggers::Ignore);
    for (const Ref<Collider>& colisor : std::span(m_Toques).first(quantos)) {
        if (!colisor || DaMotoOuDoPiloto(*colisor, moto)) continue;
        const std::optional<Penetration> saida = Physics::penetration(Probe::sphere(p, raio), *colisor);
        if (!saida) continue;
        const Vec3 w = saida->direction.normalized();
        // Without this test the floor a fallen bike lies on would count as an obstacle. The length
        // test below then drops a way out that is almost vertical, which has no usable horizontal
        // direction.
        if (w.y > chaoAcimaDe) continue;
        const Vec3 h = w.flat();
        if (h.lengthSquared() < 1e-4f) continue;
        const Vec3 lado = h.normalized();
        // Only the horizontal share of the depth that the push so far has not yet covered.
        const float falta = saida->depth * std::sqrt(math::max(0, 1 - w.y * w.y)) - dot(lado, empurrao);
        if (falta <= 0) continue;
        empurrao += lado * falta;
        p = ponto + empurrao;
    }

    // A point that went right through a thin wall overlaps nothing, but the wall stands between it and the centre.
    const Vec3 q{centro.x, p.y, centro.z};
    if ((p - q).lengthSquared() < 1e-4f) return;
    const std::optional<RayHit> parede = Physics::raycastBetween(q, p, mascara, Triggers::Ignore);
    if (!parede || !parede->collider || DaMotoOuDoPiloto(*parede->collider, moto) || parede->normal.y > chaoAcimaDe)
        return;
    const Vec3 m = (p - q).normalized();
    if (const float alem = distance(parede->point, p) + raio + dot(m, empurrao); alem > 0) empurrao -= m * alem;
}

bool MotoCaidaForaDaParede::DaMotoOuDoPiloto(const Collider& colisor, const LqmBikeDriveSource& moto) {
    if (colisor.transform()->isChildOf(moto.transform().get())) return true;
    const Ref<SceneObject> piloto = moto.Piloto();
    return piloto && colisor.transform()->isChildOf(piloto->transform().get());
}

} // namespace KelsaBikeIntegration
