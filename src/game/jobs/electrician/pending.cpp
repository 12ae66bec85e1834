/*
 * Gives the electrician's manager, shift and call fixed neutral answers: no instance, no shift,
 * state Offline, zero counts and empty texts, while the commands to go online, accept, refuse or
 * cancel change nothing. The job record from Ficha is the exception, being a real object that
 * lives on between calls.
 */
#include "game/jobs/electrician/EletricistaManager.h"

namespace KelsaEletricista {

// Callers have to test the result for null before using it.
Ref<EletricistaManager> EletricistaManager::Instancia() {
    return nullptr;
}

bool EletricistaManager::AindaPorVir() {
    return true;
}

Ref<Transform> EletricistaManager::Ponto() const {
    return nullptr;
}

std::string EletricistaEstado::Instrucao(EstadoDoEletricista estado) {
    return {};
}

std::string CarroDoEletricista::Nome() const {
    return name();
}

std::string ChamadoDeEnergia::Pagamento() const {
    return {};
}

int TurnoDeEnergia::Total() const {
    return 0;
}

int TurnoDeEnergia::Feitos() const {
    return 0;
}

const ChamadoDeEnergia* TurnoDeEnergia::Atual() const {
    return nullptr;
}

float TurnoDeEnergia::TotalKm() const {
    return 0;
}

std::string TurnoDeEnergia::Pagamento() const {
    return {};
}

std::string TurnoDeEnergia::Progresso() const {
    return {};
}

std::string TurnoDeEnergia::Enderecos() const {
    return {};
}

KelsaTrabalhos::FichaDeTrabalho& EletricistaManager::Ficha() {
    // Its own keys already, so that the phone shows what the job will count.
    static Static<std::optional<KelsaTrabalhos::FichaDeTrabalho>> s_Ficha;
    // The record is built on the first call and the same one is returned afterwards, so references
    // to it stay good.
    return s_Ficha ? s_Ficha.value() : s_Ficha.emplace("KelsaEletricista.perfil.");
}

const TurnoDeEnergia* EletricistaManager::Turno() const {
    return nullptr;
}

bool EletricistaManager::Online() const {
    return false;
}

void EletricistaManager::FicarOnline() {}

void EletricistaManager::FicarOffline() {}

void EletricistaManager::Aceitar() {}

void EletricistaManager::Recusar() {}

void EletricistaManager::Cancelar() {}

EstadoDoEletricista EletricistaManager::Estado() const {
    return EstadoDoEletricista::Offline;
}

void EletricistaManager::Iniciar() {}

} // namespace KelsaEletricista
