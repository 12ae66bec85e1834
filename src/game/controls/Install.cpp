#include "game/controls/Install.h"

#include "game/controls/CursorComF1.h"
#include "game/controls/CursorSoltoNoCelular.h"
#include "game/controls/ModoPC.h"

namespace KelsaControles {

void install() {
    for (const auto criar : {ModoPC::CriarSozinho, CursorSoltoNoCelular::Garantir, CursorComF1::CriarSozinho})
        Startup::add(StartupStage::AfterFirstScene, criar);
}

} // namespace KelsaControles
