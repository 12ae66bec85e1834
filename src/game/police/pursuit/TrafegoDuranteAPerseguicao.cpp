/*
 * Checks every half second whether chase units are active, stops the spawner when the first
 * appears and restores it when none is left or this behaviour is destroyed, with m_Aplicado
 * telling that saved settings await return.
 */
#include "game/police/pursuit/TrafegoDuranteAPerseguicao.h"

#include "game/police/OpcoesDoJogo.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/vehicles/traffic/Qzt_TrafficSpawner.h"

namespace ZavivuvAzuv {

void TrafegoDuranteAPerseguicao::onUpdate() {
    const float agora = Time::now();
    if (agora < m_Proxima) return;
    m_Proxima = agora + 0.5f;
    if (!m_Spawner) m_Spawner = Find::first<Qzt_TrafficSpawner>(Inactive::Include);
    if (!m_Spawner) return;
    const bool emPerseguicao = !PoliceChaseForKqoVehicleAI::Ativas().empty();
    if (emPerseguicao && !m_Aplicado) {
        // Saved once per chase: a second save would take the chase radius for the normal one.
        m_Raio = m_Spawner->radius;
        m_RaioPerto = m_Spawner->closeRadius;
        m_RaioPertoAutomatico = m_Spawner->autoCalculateCloseRadius;
        m_Spawner->maximumActiveVehicles = 0;
        m_Spawner->radius = RaioDuranteAPerseguicao;
        m_Aplicado = true;
    } else if (!emPerseguicao && m_Aplicado) {
        Restaurar();
    }
}

void TrafegoDuranteAPerseguicao::Restaurar() {
    if (!m_Aplicado || !m_Spawner) return;
    // Read afresh from the options, so a limit changed during the chase holds.
    m_Spawner->maximumActiveVehicles = OpcoesDoJogo::MaximoDoTrafego();
    m_Spawner->radius = m_Raio;
    m_Spawner->closeRadius = m_RaioPerto;
    m_Spawner->autoCalculateCloseRadius = m_RaioPertoAutomatico;
    m_Aplicado = false;
}

void TrafegoDuranteAPerseguicao::onDestroy() {
    Restaurar();
}

} // namespace ZavivuvAzuv
