/*
 * Joins four checks into one answer for the stunts; a time scale of zero blocks them even without
 * a pause.
 */
#include "game/bike/stunts/ComandosBloqueados.h"

#include "game/boot/Pausa.h"
#include "game/jobs/electrician/EscadaDriveSource.h"
#include "game/workshop/Vadarez.h"

namespace KelsaBikeIntegration {

bool ComandosBloqueados() {
    return KelsaVadarez::Vadarez::Aberta() || KelsaControles::Pausa::Pausado() || Time::scale() <= 0 ||
           KelsaEletricista::EscadaDriveSource::Ativa();
}

} // namespace KelsaBikeIntegration
