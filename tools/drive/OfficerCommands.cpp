/*
 * Adds a command that loads the officers' rehearsal scene at once, and a field that names the
 * rehearsal's current entry, or stays empty while the scene has none.
 */
#include "Commands.h"
#include "Driver.h"
#include "game/boot/Cenas.h"
#include "game/police/guincho/piloto/EnsaioDosPoliciais.h"

namespace drive {

void addOfficerCommands(Driver& driver) {
    driver.addCommand("officers", [](const Step&) { Scenes::loadNow(KelsaBoot::k_CenaDoEnsaioDosPoliciais); });
    driver.addField("officer", []() -> std::string {
        const Ref<KelsaGuincho::EnsaioDosPoliciais> ensaio = Find::first<KelsaGuincho::EnsaioDosPoliciais>();
        return ensaio ? KelsaGuincho::EnsaioDosPoliciais::Nome(ensaio->Atual()) : "";
    });
}

} // namespace drive
