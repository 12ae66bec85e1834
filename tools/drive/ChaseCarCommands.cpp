/*
 * Adds two fields on the police units, one of them a single line of text about the chase car
 * closest to the player, picked afresh from the active units at each read.
 */
#include "Commands.h"
#include "Driver.h"

#include "game/character/JogadorAtivo.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/police/cars/CarController.h"
#include "game/police/cars/MotoristaDaViatura.h"

namespace drive {
namespace {

using ZavivuvAzuv::PoliceChaseForKqoVehicleAI;

/// The nearest chase car: its driver's state and reason, the speed it allows itself and the speed it goes, distance,
/// place, reverses, crashes, respawns and the last one's reason.
std::string nearestChaseCar() {
    const Ref<Transform> player = KelsaPersonagem::JogadorAtivo::Raiz();
    Ref<PoliceChaseForKqoVehicleAI> nearest;
    float best = std::numeric_limits<float>::max();
    for (const Ref<PoliceChaseForKqoVehicleAI>& unit : PoliceChaseForKqoVehicleAI::Ativas()) {
        // Motorbikes are passed over, and without a player every unit is, so the result is then
        // "-".
        if (!unit || unit->EhMoto() || !player) continue;
        const float gap = distance(unit->transform()->position(), player->position());
        // Starting from the largest float lets the first car win at any distance; on a tie the
        // earlier one stays.
        if (gap < best) {
            best = gap;
            nearest = unit;
        }
    }
    if (!nearest) return "-";
    const Ref<ZavivuvAzuv::MotoristaDaViatura> driver = nearest->Motorista();
    const Vec3 at = nearest->transform()->position();
    // A unit with no vehicle reads as standing still.
    const float going = nearest->vehicle ? nearest->vehicle->ForwardSpeed() : 0;
    // Speeds are turned from metres per second into km/h by 3.6, so 20 prints as 72km/h.
    return fmt::format("{} {} {:.0f}km/h going {:.0f}km/h {:.1f}m at {:.1f},{:.1f},{:.1f} reverses {} crashes {} "
                       "respawns {} {}",
                       driver->Estado(), driver->MotivoDoLimite(), driver->VelocidadeDesejada() * 3.6f, going * 3.6f,
                       best, at.x, at.y, at.z, driver->Manobras(), driver->Batidas(), nearest->Renascimentos(),
                       nearest->UltimoReaparecimento());
}

} // namespace

void addChaseCarCommands(Driver& driver) {
    driver.addField("units", PoliceChaseForKqoVehicleAI::Unidades);
    driver.addField("chasecar", nearestChaseCar);
}

} // namespace drive
