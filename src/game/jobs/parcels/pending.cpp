/*
 * Answers for the manager with fixed values: no instance, no route, offline, and actions without
 * effect. Callers must therefore be ready for null from Instancia and Rota. Ficha is the one
 * method that keeps something between calls.
 */
#include "game/jobs/parcels/EncomendasManager.h"

namespace KelsaEncomendas {

Ref<EncomendasManager> EncomendasManager::Instancia() {
    return nullptr;
}

bool EncomendasManager::AindaPorVir() {
    return true;
}

EstadoDaEncomenda EncomendasManager::Estado() const {
    return EstadoDaEncomenda::Offline;
}

KelsaTrabalhos::FichaDeTrabalho& EncomendasManager::Ficha() {
    // Its own keys already, so that the phone shows what the job will count.
    static Static<std::optional<KelsaTrabalhos::FichaDeTrabalho>> s_Ficha;
    // Built on the first call and reused afterwards, so all callers share one record.
    return s_Ficha ? s_Ficha.value() : s_Ficha.emplace("KelsaEncomendas.perfil.");
}

const RotaDeEncomendas* EncomendasManager::Rota() const {
    return nullptr;
}

bool EncomendasManager::Online() const {
    return false;
}

void EncomendasManager::FicarOnline() {}

void EncomendasManager::FicarOffline() {}

void EncomendasManager::Aceitar() {}

void EncomendasManager::Recusar() {}

void EncomendasManager::Cancelar() {}

} // namespace KelsaEncomendas
