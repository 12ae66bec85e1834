#include "Commands.h"
#include "Driver.h"

#include "game/jobs/freight/CarretoCaminhao.h"
#include "game/jobs/freight/CarretoManager.h"

namespace drive {
namespace {

using KelsaCarreto::CarretoCaminhao;
using KelsaCarreto::CarretoManager;

/// Beside the driver's door, which is on the left, level with the seat.
constexpr Vec3 kBesideTheDoor{-2.3f, 0, 1.0f};

Ref<CarretoManager> manager() {
    const Ref<CarretoManager> found = CarretoManager::Instancia();
    if (!found) throw StepFailed("there is no freight job in this scene");
    return found;
}

/// Stands him facing the door of the job's truck, or of the first truck when there is no job.
void standAtTruck(Driver& driver) {
    const KelsaCarreto::CorridaDeCarreto* job = manager()->Frete();
    Ref<CarretoCaminhao> truck = job ? job->Caminhao : nullptr;
    if (!truck && !CarretoCaminhao::Todos().empty()) truck = CarretoCaminhao::Todos().front();
    if (!truck) throw StepFailed("there is no freight truck in this scene (go online first)");
    const Transform& frame = *truck->transform();
    const Vec3 spot = frame.transformPoint(kBesideTheDoor);
    const Vec3 right = frame.right();
    const float heading = std::atan2(right.x, right.z) * math::kRadToDeg;
    driver.execute(fmt::format("place {} {} {} {}", spot.x, spot.y, spot.z, heading));
}

/// What the freight app's buttons do.
void freight(Driver& driver, const Step& step) {
    constexpr std::array kActions{&CarretoManager::FicarOnline, &CarretoManager::FicarOffline,
                                  &CarretoManager::Aceitar,     &CarretoManager::Recusar,
                                  &CarretoManager::Cancelar,    &CarretoManager::Carregar,
                                  &CarretoManager::Descarregar};
    const int action = step.choice(0, {"online", "offline", "accept", "refuse", "cancel", "load", "unload", "truck"});
    if (action == int(kActions.size())) return standAtTruck(driver);
    std::invoke(kActions[action], *manager());
}

} // namespace

void addFreightCommands(Driver& driver) {
    driver.addCommand("freight online|offline|accept|refuse|cancel|load|unload|truck",
                      [&driver](const Step& step) { freight(driver, step); });
    driver.addField("freight", [] {
        const Ref<CarretoManager> found = CarretoManager::Instancia();
        return found ? KelsaCarreto::CarretoEstado::Nome(found->Estado()) : "";
    });
}

} // namespace drive
