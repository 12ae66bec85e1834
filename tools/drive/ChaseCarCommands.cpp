#include "Commands.h"
#include "Driver.h"

#include "game/police/PoliceChaseForKqoVehicleAI.h"

namespace drive {

void addChaseCarCommands(Driver& driver) {
    driver.addField("units", ZavivuvAzuv::PoliceChaseForKqoVehicleAI::Unidades);
}

} // namespace drive
