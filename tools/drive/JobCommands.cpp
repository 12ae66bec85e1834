#include "Commands.h"
#include "Cruise.h"
#include "Driver.h"

#include "game/jobs/delivery/EntregaManager.h"
#include "game/jobs/gps/GpsDoMapa.h"
#include "game/jobs/services/Navegador.h"

namespace drive {
namespace {

using KelsaDelivery::EntregaManager;
using KelsaMapa::GpsDoMapa;

void setDestination(const Step& step) {
    const Ref<GpsDoMapa> gps = GpsDoMapa::Existente();
    if (!gps) throw StepFailed("there is no GPS in this scene");
    if (step.count() == 2) return gps->DefinirDestino({step.number(0), 0, step.number(1)});
    if (step.text(0) == "off") return gps->Cancelar();
    const Ref<SceneObject> marker = Find::byName(step.text(0), Inactive::Include);
    if (!marker) throw StepFailed("there is no place called " + step.text(0));
    gps->DefinirDestino(marker->transform()->position());
}

/// What the delivery app's buttons do.
void dispatch(const Step& step) {
    constexpr std::array kActions{&EntregaManager::FicarOnline,   &EntregaManager::FicarOffline,
                                  &EntregaManager::Aceitar,       &EntregaManager::Recusar,
                                  &EntregaManager::Cancelar,      &EntregaManager::RetirarPedido,
                                  &EntregaManager::EntregarPedido};
    const int action = step.choice(0, {"online", "offline", "accept", "refuse", "cancel", "collect", "deliver"});
    const Ref<EntregaManager> manager = EntregaManager::Instancia();
    if (!manager) throw StepFailed("there is no delivery job in this scene");
    std::invoke(kActions[action], *manager);
}

} // namespace

std::vector<Vec3> gpsRouteAhead() {
    const Ref<GpsDoMapa> gps = GpsDoMapa::Existente();
    if (!gps || !gps->TemRota()) return {};
    return {gps->Rota().begin() + gps->Segmento(), gps->Rota().end()};
}

void addJobCommands(Driver& driver) {
    driver.addCommand("gps NAME|X|off [Z]", setDestination);
    driver.addCommand("delivery online|offline|accept|refuse|cancel|collect|deliver", dispatch);
    driver.addField("route", [] {
        const Ref<GpsDoMapa> gps = GpsDoMapa::Existente();
        return gps ? gps->MetrosRestantes() : 0.0f;
    });
    // The GPS line from its current stretch on, as [X, Z] points, to the first past 80 m from the vehicle he is on,
    // for a window's play to steer along by keys.
    driver.addField("gpsline", []() -> Json {
        const std::vector<Vec3> route = gpsRouteAhead();
        if (route.empty()) return Json();
        constexpr float kAhead = 80;
        const std::unique_ptr<CruisedVehicle> vehicle = findVehicle();
        const std::optional<Pose> pose = vehicle ? vehicle->pose() : std::nullopt;
        const Vec3 from = pose ? pose->position : route.front();
        Json line = Json::array();
        for (const Vec3& point : route) {
            line.push(Json::array().push(point.x).push(point.z));
            if (line.size() > 1 && distance(from.flat(), point.flat()) > kAhead) break;
        }
        return line;
    });
    // Where the marker that a job or the exam points at stands, as [X, Z]: the way on where the GPS draws no line.
    driver.addField("waypoint", []() -> Json {
        using KelsaTrabalhos::Navegador;
        if (!Navegador::Apontando()) return Json();
        const Vec3 target = Navegador::Alvo();
        return Json::array().push(target.x).push(target.z);
    });
    driver.addField("delivery", [] {
        const Ref<EntregaManager> manager = EntregaManager::Instancia();
        return manager ? KelsaDelivery::EntregaEstado::Nome(manager->Estado()) : "";
    });
    cruiseSources().routes.push_back(gpsRouteAhead);
}

} // namespace drive
