/*
 * Turns hard collisions into dented panels. onContactBegin adds up the impulses of one physics
 * step, and past the threshold it picks a panel by the collider that was hit, or else by distance
 * from the contact point. The panel list is gathered once in onCreate, so panels added later are
 * not seen.
 */
#include "game/vehicles/car_bridge/dents/DanoDaLataria.h"

#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/vehicles/car_bridge/dents/PecaDanificavel.h"

namespace KelsaCarIntegration {

void DanoDaLataria::onCreate() {
    m_Corpo = get<RigidBody>();
    getAllInChildren(m_Pecas, Inactive::Include);
}

void DanoDaLataria::Reparar() {
    for (const Ref<PecaDanificavel>& peca : m_Pecas)
        if (peca) peca->Reparar();
}

void DanoDaLataria::AmassarTudo() {
    for (const Ref<PecaDanificavel>& peca : m_Pecas)
        if (peca) peca->Danificar();
}

Ref<PecaDanificavel> DanoDaLataria::MaisPerto(Vec3 ponto) const {
    Ref<PecaDanificavel> melhor;
    // Distances are compared squared: a radius of 0.4 gives a limit of 0.16. A panel exactly on
    // the limit still counts.
    float menor = math::square(m_RaioDeBusca);
    for (const Ref<PecaDanificavel>& peca : m_Pecas) {
        if (!peca || peca->Danificada()) continue;
        if (const float distancia = peca->LimitesMundo().distanceSquared(ponto); distancia <= menor) {
            menor = distancia;
            melhor = peca;
        }
    }
    return melhor;
}

/// The last panel that lists it.
Ref<PecaDanificavel> DanoDaLataria::DoColisor(Ref<Collider> colisor) const {
    Ref<PecaDanificavel> dona;
    for (const Ref<PecaDanificavel>& peca : m_Pecas)
        if (peca && std::ranges::count(peca->Colisores(), colisor) > 0) dona = peca;
    return dona;
}

void DanoDaLataria::onContactBegin(const Contact& contato) {
    if (k_NaoAmassaMais || m_Pecas.empty()) return;
    // A new physics time restarts the sum. Contacts of 1500 and 1200 N·s in one step reach 2700
    // and pass the 2500 minimum; in two separate steps neither does.
    if (std::exchange(m_QuandoSomou, Time::physicsNow()) != Time::physicsNow()) m_ImpulsoDoPasso = 0;
    m_ImpulsoDoPasso += contato.impulse.length();
    const bool pessoa = contato.otherCollider && contato.otherCollider->getInParent<onfoot::CharacterMotor>();
    // Tested after the sum, so a person's contact dents nothing itself but still adds to the
    // step's impulse.
    if (m_ImpulsoDoPasso < m_ImpulsoMinimo || pessoa) return;

    // The physics may report the pair either way round.
    const bool nosso = contato.ownCollider && (!m_Corpo || contato.ownCollider->body() == m_Corpo);
    const Ref<Collider> doCarro = nosso ? contato.ownCollider : contato.otherCollider;
    const Ref<PecaDanificavel> dona = DoColisor(doCarro);
    // When the collider's panel is already dented, the search by distance may dent an intact
    // neighbour instead.
    const bool peloColisor = dona && !dona->Danificada();
    for (const ContactPoint& toque : contato.points) {
        // With 0.7, normals within about 45 degrees of the car's up or down axis are skipped.
        if (math::abs(dot(toque.normal, transform()->up())) >= m_NormalVerticalIgnorada) continue;
        const Ref<PecaDanificavel> peca = peloColisor ? dona : MaisPerto(toque.point);
        if (!peca) continue;
        peca->Danificar();
        if (m_Log)
            Log::info("[KelsaCar] {}: {} amassada ({}, impulso {:.0f} N.s)", name(), peca->name(),
                      peloColisor ? "colisor " + doCarro->name() : "volume mais perto", m_ImpulsoDoPasso);
        // One contact dents at most one panel.
        return;
    }
}

} // namespace KelsaCarIntegration
