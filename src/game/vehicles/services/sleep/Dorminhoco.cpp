/*
 * Decides when a vehicle sleeps and wakes, and remembers which components to switch back on.
 * Avaliar runs the quiet timer and compares squared distances, AcordarSePreciso catches reasons to
 * wake between scans, and both wake through Despertar. Derived classes supply the conditions and
 * the switching.
 */
#include "game/vehicles/services/sleep/Dorminhoco.h"

#include "engine/animation/Animator.h"

namespace KelsaVeiculos {
namespace {

constexpr float k_TempoQuieto = 2;
constexpr float k_MudouDeLugar = 1; ///< Metres.

} // namespace

void PecasDesligadas::Desligar(Ref<Component> peca) {
    if (!peca || !peca->enabled()) return;
    m_Pecas.push_back(peca);
    peca->setEnabled(false);
}

void PecasDesligadas::Congelar(Ref<Animator> animador) {
    // The flag has to be set before the animator is disabled. One that had it already is not
    // listed, so Religar leaves it set.
    if (animador && animador->enabled() && !animador->keepsStateWhenDisabled()) {
        animador->setKeepsStateWhenDisabled(true);
        m_GuardavaEstado.push_back(animador);
    }
    Desligar(animador);
}

void PecasDesligadas::Religar() {
    for (; !m_Pecas.empty(); m_Pecas.pop_back())
        if (m_Pecas.back()) m_Pecas.back()->setEnabled(true);
    for (const Ref<Animator>& animador : std::exchange(m_GuardavaEstado, {}))
        if (animador) animador->setKeepsStateWhenDisabled(false);
}

Dorminhoco::Dorminhoco(Ref<SceneObject> raiz, float dorme, float acorda)
    : m_Raiz(raiz), m_Dorme2(dorme * dorme), m_Acorda2(acorda * acorda) {}

void Dorminhoco::Avaliar(float distancia2, float agora) {
    if (m_Dormindo) return distancia2 < m_Acorda2 ? Despertar() : DormindoA4Hz();
    // The timer runs near the player too, so that it sleeps as soon as he has left.
    if (!Quieto()) return m_QuietoDesde.reset();
    if (!m_QuietoDesde) m_QuietoDesde = agora;
    // With a limit of 120 m and quiet since 10 s, it can sleep at 130 m (16900 > 14400) from 12 s
    // on.
    if (distancia2 <= m_Dorme2 || agora - *m_QuietoDesde < k_TempoQuieto || !PodeDormir(agora)) return;
    // Set before Dormir, because Despertar calls Acordar only while this is true; that is how a
    // failed sleep is undone.
    m_Dormindo = true;
    m_OndeDormiu = Posicao();
    if (!guarded("putting a vehicle to sleep", [this] { Dormir(); })) Despertar();
}

void Dorminhoco::AcordarSePreciso(bool ligado) {
    if (m_Dormindo && Valido() && (!ligado || !ChaveLigada() || PrecisaAcordar())) Despertar();
}

void Dorminhoco::Despertar() {
    m_QuietoDesde.reset();
    if (std::exchange(m_Dormindo, false)) guarded("waking a vehicle", [this] { Acordar(); });
}

bool Dorminhoco::MudouDeLugar() const {
    return distance(Posicao(), m_OndeDormiu) > k_MudouDeLugar;
}

} // namespace KelsaVeiculos
