/*
 * Defines a DNS check that starts no lookup and a terms check that reads the stored setting as a
 * boolean.
 */
#include "engine/platform/Settings.h"
#include "game/boot/start/DetectorDeDns.h"
#include "game/boot/start/TelaInicial.h"

namespace KelsaInicio {

DetectorDeDns::Verificacao DetectorDeDns::Verificar() {
    return {};
}

bool TelaInicial::TermosAceitos() {
    return Settings::getBool("KelsaInicio.termosAceitos");
}

} // namespace KelsaInicio
