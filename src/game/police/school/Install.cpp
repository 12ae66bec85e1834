/*
 * Registers the controller's creation for the startup stage after the first scene.
 */
#include "game/police/school/Install.h"

#include "engine/Prelude.h"
#include "game/police/AutoEscolaManager.h"

namespace KelsaAutoEscola {

void install() {
    Startup::add(StartupStage::AfterFirstScene, AutoEscolaManager::Criar);
}

} // namespace KelsaAutoEscola
