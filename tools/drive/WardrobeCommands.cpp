/*
 * Lets a script read the outfit now chosen and whether the wardrobe screen is open; it adds no
 * command, so it changes neither.
 */
#include "Commands.h"
#include "Driver.h"

#include "game/character/TelaDoGuardaRoupa.h"
#include "game/character/outfit/PecasDoBase.h"

namespace drive {
void addWardrobeCommands(Driver& driver) {
    // The live choices, which the wardrobe changes before it stores them.
    driver.addField("outfit", [] {
        using namespace KelsaPersonagem;
        // Three names in fixed order, split by slashes, so one comparison covers the whole outfit.
        return Json(fmt::format("{}/{}/{}", TelaDoGuardaRoupa::NomeDe(PecasDeCima::Escolhida()),
                                TelaDoGuardaRoupa::NomeDe(PecasDeBaixo::Escolhida()),
                                TelaDoGuardaRoupa::NomeDe(PecasDoPe::Escolhida())));
    });
    driver.addField("wardrobe", [] { return Json(KelsaPersonagem::TelaDoGuardaRoupa::Aberta()); });
}

} // namespace drive
