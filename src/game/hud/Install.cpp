/*
 * Hooks the list of root canvases in at the earliest stage, then registers the four functions that
 * set the HUD up after the first scene.
 */
#include "game/hud/Install.h"

#include "game/hud/AplicadorDoHud.h"
#include "game/hud/EditorDoHud.h"
#include "game/hud/HudNq2.h"
#include "game/hud/RaizesDaUi.h"
#include "game/hud/VelocimetroSimples.h"

namespace KelsaHud {

void install() {
    Startup::add(StartupStage::Earliest, RaizesDaUi::NoBoot);
    for (const auto criar :
         {AplicadorDoHud::CriarSozinho, HudNq2::CriarSozinho, VelocimetroSimples::CriarSozinho, EditorDoHud::Ligar})
        Startup::add(StartupStage::AfterFirstScene, criar);
}

} // namespace KelsaHud
