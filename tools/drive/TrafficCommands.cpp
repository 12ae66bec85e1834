#include "Commands.h"
#include "Driver.h"
#include "game/vehicles/Frota.h"
#include "game/vehicles/traffic/control/DesengarrafarTrafego.h"

namespace drive {

void addTrafficCommands(Driver& driver) {
    driver.addField("traffic", [] { return int(KelsaVeiculos::Frota::Trafego().size()); });
    driver.addField("unjammed", [] { return *KelsaVeiculos::DesengarrafarTrafego::Desfeitos; });
}

} // namespace drive
