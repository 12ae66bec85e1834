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
    // Seconds since a unit last saw him; null while none has since the pursuit began where it was called.
    driver.addField("seen", [] {
        using ZavivuvAzuv::RadioDaPolicia;
        return *RadioDaPolicia::QuemViu == "inicio" || RadioDaPolicia::SemVerHa() > 999
                   ? Json()
                   : Json(RadioDaPolicia::SemVerHa());
    });
}

} // namespace drive
