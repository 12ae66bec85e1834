/*
 * Gives CaixaNasMaos an idle behaviour: Pegar refuses every object and Segurando stays false.
 */
#include "game/jobs/fruit/CaixaNasMaos.h"

namespace KelsaFrutas {

bool CaixaNasMaos::Pegar(Ref<SceneObject>, bool) {
    return false;
}

void CaixaNasMaos::Largar() {}

bool CaixaNasMaos::Segurando() const {
    return false;
}

} // namespace KelsaFrutas
