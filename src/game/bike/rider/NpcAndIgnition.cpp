// Who gives the controller its input: a rider who is not the player, or the player while the engine lets him.

#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/physics/BikeInputProvider.h"
#include "game/bike/rider/Comum.h"

namespace KelsaBikeIntegration {
namespace {

constexpr float k_MaiorInclinacaoDoNpc = 20;

} // namespace

// Succeeds at once if an NPC is already riding. Otherwise the bike must be upright, enabled, with
// a controller and nobody mounted.
bool LqmBikeDriveSource::ComecarPilotoNpc() {
    if (m_Npc.pilotando) return true;
    if (m_State != RideState::OnFoot || m_Queda.downed || !m_BikeController || !isActiveAndEnabled()) return false;
    // Replaces the whole record, so a standing lean set before this call is lost;
    // SetInclinacaoDoNpcParado belongs after it.
    m_Npc = {.pilotando = true};
    m_Queda.sliding = false;
    m_Parada.steering.reset();
    if (m_Rigidbody) m_Rigidbody->setFrozen(m_RiddenConstraints);
    if (m_ProceduralRider) m_ProceduralRider->setCulling(AnimatorCulling::Nothing);
    DesligarOBloqueador();
    SoltarOsComandos();
    return true;
}

void LqmBikeDriveSource::ComandarNpc(float acelerador, float freio, float direcao) {
    if (!m_Npc.pilotando || !m_BikeController) return;
    // One signed steering value becomes two one-sided inputs: -0.4 gives 0.4 and 0, while 0.4
    // gives 0 and 0.4.
    m_BikeController->provideInput(math::clamp01(acelerador), math::clamp01(freio), 0, math::clamp01(-direcao),
                                   math::clamp01(direcao), 0);
}

void LqmBikeDriveSource::PararPilotoNpc() {
    if (!m_Npc.pilotando) return;
    m_Npc = {};
    SetBikeInputEnabled(false);
}

void LqmBikeDriveSource::SetInclinacaoDoNpcParado(float graus) {
    m_Npc.inclinacaoParado = math::clamp(graus, 0, k_MaiorInclinacaoDoNpc);
}

void LqmBikeDriveSource::SoltarOsComandos() {
    if (m_BikeController) m_BikeController->provideInput(0, 0, 0, 0, 0, 0);
}

void LqmBikeDriveSource::SetThrottleEnabled(bool ligar) {
    if (m_InputProvider) m_InputProvider->setEnabled(ligar);
    // The zeroes go in after the provider is off, so its last command does not stay in force.
    if (!ligar) SoltarOsComandos();
}

Ref<LqmBikeEngineSound> LqmBikeDriveSource::IgnicaoAtiva() const {
    return m_Ignicao && m_Ignicao->isActiveAndEnabled() ? m_Ignicao : nullptr;
}

void LqmBikeDriveSource::AplicarIgnicao(bool ligada) {
    if (!Montado()) return;
    // The engine-off mark is cleared before the provider is enabled and asked to deliver its input
    // at once.
    if (ligada) AplicarMotorDesligadoAndando(false);
    SetThrottleEnabled(ligada);
    if (ligada && m_InputProvider) m_InputProvider->EntregarJa();
}

void LqmBikeDriveSource::AplicarMotorDesligadoAndando(bool desligado) {
    if (!m_InputProvider) return;
    m_InputProvider->MotorDesligado = desligado;
    // With the engine off under a rider the provider keeps running, and MotorDesligado tells it
    // so. Clearing the mark does not switch the provider off.
    if (desligado && Montado()) m_InputProvider->setEnabled(true);
}

} // namespace KelsaBikeIntegration
