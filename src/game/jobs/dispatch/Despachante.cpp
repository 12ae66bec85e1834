/*
 * Carries out what the dispatchers share. Waits are kept as end times on the scaled clock, and
 * notices go both to `AoAvisar` and to `Avisos`. The lock, the waypoint and the job's notices are
 * all held under `Dono`, which is how `LargarOServico` and `RetirarAvisos` release only this job's
 * own.
 */
#include "game/jobs/dispatch/Despachante.h"

#include "engine/platform/Settings.h"
#include "game/jobs/services/Avisos.h"
#include "game/jobs/services/Navegador.h"
#include "game/jobs/services/Trabalhos.h"

#include <limits>

namespace KelsaDelivery {
namespace {

using namespace KelsaTrabalhos;

constexpr float k_MenorPausa = 0.5f;

} // namespace

void Despachante::Avisar(const std::string& frase) {
    AoAvisar.raise(frase);
    Avisos::Publicar(frase);
}

void Despachante::AvisarDoServico(const std::string& frase) {
    AoAvisar.raise(frase);
    Avisos::Publicar(frase, m_Identidade.Dono);
}

void Despachante::RetirarAvisos() const {
    Avisos::Retirar(m_Identidade.Dono);
}

void Despachante::Log(const std::string& mensagem) const {
    if (m_Logar) engine::Log::info(m_Identidade.PrefixoDoLog + mensagem);
}

int Despachante::ProximoId() const {
    // A missing setting starts at 1. After the largest int the count returns to 1, because adding
    // to it would overflow.
    const int id = Settings::getIntWithin(m_Identidade.ChaveDoId, 1, 1, std::numeric_limits<int>::max());
    Settings::setInt(m_Identidade.ChaveDoId, id < std::numeric_limits<int>::max() ? id + 1 : 1);
    Settings::save();
    return id;
}

bool Despachante::TomarATranca(Callback<> parar) {
    // On a refusal the player is told why, and `parar` is not registered.
    if (!Trabalhos::Tomar(m_Identidade.Dono)) {
        Avisar(Trabalhos::Recusa());
        return false;
    }
    Trabalhos::QuandoParar(m_Identidade.Dono, std::move(parar));
    return true;
}

void Despachante::LimparWaypoint() const {
    Navegador::Limpar(m_Identidade.Dono);
}

void Despachante::LargarOServico() const {
    LimparWaypoint();
    Trabalhos::Soltar(m_Identidade.Dono);
}

void Despachante::ArmarAOferta() {
    if (m_ProximaOferta > Time::now()) return;
    // `minmax` lets the two limits be set in either order.
    const auto [menor, maior] = std::minmax(m_EsperaMinima, m_EsperaMaxima);
    m_ProximaOferta = Time::now() + Random::range(menor, maior);
}

void Despachante::Descansar() {
    // The floor of half a second applies even when the rest is set to zero or less.
    m_ProximaOferta = Time::now() + math::max(m_DescansoAoRecusar, k_MenorPausa);
}

void Despachante::PausarNaConclusao() {
    m_VoltarAProcurarEm = Time::now() + math::max(m_TempoDaConclusao, k_MenorPausa);
}

bool Despachante::HoraDeMedir() {
    if (Time::now() < m_ProximaMedida) return false;
    m_ProximaMedida = Time::now() + k_IntervaloDeMedida;
    return true;
}

} // namespace KelsaDelivery
