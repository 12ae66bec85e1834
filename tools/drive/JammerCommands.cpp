#include "Commands.h"
#include "Driver.h"

#include "game/character/JogadorAtivo.h"
#include "game/crime/BloqueadorDeSinal.h"
#include "game/police/pursuit/RadioDaPolicia.h"

namespace drive {

void addJammerCommands(Driver& driver) {
    // A unit sees him now, as the police's own sight rays report it.
    driver.addCommand("sighted", [](const Step&) {
        const Ref<Transform> raiz = KelsaPersonagem::JogadorAtivo::Raiz();
        if (!raiz) throw StepFailed("there is no player to be seen");
        ZavivuvAzuv::RadioDaPolicia::Relatar(raiz->position(), "driver");
    });
    driver.addField("jam", [] { return Json(*KelsaBloqueador::BloqueadorDeSinal::UltimoResultado); });
}

} // namespace drive
