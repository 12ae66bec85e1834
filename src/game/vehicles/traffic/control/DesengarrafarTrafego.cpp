/*
 * Once a second, sends back to the spawner the cars that have stood too long without a reason,
 * then the surplus in front of the camera. One map notes when a car was first seen awake and
 * another since when it has stood; both feed the test for stuck cars. Every removal goes through
 * Recolher, which wipes both notes so that a reused car starts afresh, and which needs m_Spawner
 * to be set.
 */
#include "game/vehicles/traffic/control/DesengarrafarTrafego.h"

#include "game/police/CameraDaViatura.h"
#include "game/vehicles/Frota.h"
#include "game/vehicles/traffic/InView.h"
#include "game/vehicles/traffic/Qzt_CarController.h"
#include "game/vehicles/traffic/Qzt_TrafficSpawner.h"

#include <algorithm>

namespace KelsaVeiculos {
namespace {

constexpr float k_Intervalo = 1;
constexpr float k_AlcanceDaTela = 120;
constexpr float k_MargemDoParado = 0.1f, k_MargemDoExcesso = 0.05f;
constexpr float k_AlcanceAFrente = 150;
constexpr float k_CossenoAFrente = 0.3f;

bool Acordado(const Ref<Qzt_CarController>& carro) {
    return carro && carro->object()->activeInHierarchy();
}

Vec3 Teto(const Ref<Qzt_CarController>& carro) {
    return carro->transform()->position() + Vec3::up();
}

} // namespace

void DesengarrafarTrafego::Garantir() {
    if (const Ref<Qzt_TrafficSpawner> spawner = Find::first<Qzt_TrafficSpawner>())
        spawner->getOrAdd<DesengarrafarTrafego>()->m_Spawner = spawner;
}

void DesengarrafarTrafego::NoBoot() {
    // Removing first keeps the handler registered once, however often this runs. The direct call
    // then serves a spawner that is already there.
    Scenes::loaded.remove(AoCarregar);
    Scenes::loaded.add(AoCarregar);
    Garantir();
}

void DesengarrafarTrafego::Zerar() {
    Desfeitos = 0;
    RecolhidosAFrente = 0;
}

void DesengarrafarTrafego::onUpdate() {
    if (Time::now() < m_Proxima) return;
    m_Proxima = Time::now() + k_Intervalo;
    if (!m_Spawner) m_Spawner = get<Qzt_TrafficSpawner>();
    if (!m_Spawner) return;

    const Ref<Camera> camera = ZavivuvAzuv::CameraDaViatura::DaTela();
    EsquecerOsQueDormem();
    m_Lixo.clear();
    for (const Carro& carro : Frota::Trafego())
        if (Acordado(carro) && ParadoDemais(carro, camera)) m_Lixo.push_back(carro);
    for (const Carro& carro : m_Lixo) Recolher(carro);
    Desfeitos += int(m_Lixo.size());
    LimitarAFrente(camera);
}

void DesengarrafarTrafego::EsquecerOsQueDormem() {
    // A car that has gone to sleep must lose its note, or its time asleep would count as standing
    // once it wakes.
    std::erase_if(m_ParadoDesde, [this](const auto& nota) {
        if (Acordado(nota.first)) return false;
        m_LigadoDesde.erase(nota.first);
        return true;
    });
}

bool DesengarrafarTrafego::ParadoDemais(const Carro& carro, const Ref<Camera>& camera) {
    const float agora = Time::now();
    // The time is stored only on first sight and read back afterwards, so a new car starts at 0
    // and is left alone for FolgaAoNascer seconds.
    if (agora - m_LigadoDesde.try_emplace(carro, agora).first->second < FolgaAoNascer) return false;

    const bool comMotivo = carro->stoppedForReason || carro->waitingAtWaypoint > 0 || carro->stopNow;
    if (comMotivo || carro->currentSpeed >= VelocidadeParado) {
        // Standing time has to be unbroken: a reason to stop or enough speed starts it from zero
        // again.
        m_ParadoDesde.erase(carro);
        return false;
    }
    const bool naTela = IsInView(camera, Teto(carro), k_MargemDoParado, k_AlcanceDaTela);
    const float parado = agora - m_ParadoDesde.try_emplace(carro, agora).first->second;
    // After 12 seconds a car out of view goes, while one in view stays until 35. If the camera
    // turns away in between, the shorter limit applies at the next check.
    return parado >= (naTela ? SegundosParadoNaTela : SegundosParadoForaDaTela);
}

void DesengarrafarTrafego::LimitarAFrente(const Ref<Camera>& camera) {
    // A maximum below 1 switches the limit off.
    if (!camera || MaximoAFrente < 1) return;
    const Vec3 olho = camera->transform()->position();
    const Vec3 frente = camera->transform()->forward().flat().normalized();

    m_AFrente.clear();
    for (const Carro& carro : Frota::Trafego()) {
        if (!Acordado(carro)) continue;
        const Vec3 ate = (carro->transform()->position() - olho).flat();
        // Measured on the flat; a cosine of 0.3 takes in about 72 degrees to either side.
        if (ate.length() <= k_AlcanceAFrente && dot(ate.normalized(), frente) >= k_CossenoAFrente)
            m_AFrente.push_back(carro);
    }
    int excesso = int(m_AFrente.size()) - MaximoAFrente;
    if (excesso <= 0) return;

    // Farthest first, so the nearest cars are the last to go.
    std::ranges::sort(m_AFrente, std::greater(),
                      [&](const Carro& carro) { return distance(carro->transform()->position(), olho); });
    for (const Carro& carro : m_AFrente) {
        // Cars in view are spared even if the limit stays exceeded: with 9 cars, a maximum of 6
        // and only 2 out of view, 2 go.
        if (IsInView(camera, Teto(carro), k_MargemDoExcesso)) continue;
        Recolher(carro);
        RecolhidosAFrente += 1;
        if (--excesso == 0) return;
    }
}

// Pass a reference held outside both maps, as the callers do, since the erased entries take their
// keys with them.
void DesengarrafarTrafego::Recolher(const Carro& carro) {
    m_ParadoDesde.erase(carro);
    m_LigadoDesde.erase(carro);
    m_Spawner->DeactivateVehicle(carro);
}

} // namespace KelsaVeiculos
