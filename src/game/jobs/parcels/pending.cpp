#include "game/jobs/parcels/EncomendasManager.h"

namespace KelsaEncomendas {

Ref<EncomendasManager> EncomendasManager::Instancia() {
    return nullptr;
}

EstadoDaEncomenda EncomendasManager::Estado() const {
    return EstadoDaEncomenda::Offline;
}

} // namespace KelsaEncomendas
