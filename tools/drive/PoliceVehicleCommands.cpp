#include "Commands.h"
#include "Driver.h"

#include "engine/render/Light.h"
#include "game/police/CameraDaViatura.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/vehicles/GiroflexDaViatura.h"
#include "game/police/vehicles/SistemaDeGiroflex.h"

namespace drive {
namespace {

using namespace ZavivuvAzuv;

/// Which bar holds the city's one flashing light, and whether it shines.
std::string lightBar() {
    const Ref<SistemaDeGiroflex> sistema = SistemaDeGiroflex::Instancia;
    if (!sistema) return "-";
    const Ref<GiroflexDaViatura> emissor = sistema->Emissor();
    const Ref<Light> luz = sistema->Luz();
    return fmt::format("{} bars, {} {:.0f}", sistema->Listados().size(), emissor ? emissor->object()->name() : "none",
                       luz && luz->enabled() ? luz->intensity : 0.0f);
}

} // namespace

void addPoliceVehicleCommands(Driver& driver) {
    driver.addField("helicopter", [] { return bool(CoordenadorDaPolicia::Helicoptero()); });
    driver.addField("ridealong", CameraDaViatura::Ativa);
    driver.addField("lightbar", lightBar);
}

} // namespace drive
