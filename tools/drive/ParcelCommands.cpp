#include "Commands.h"
#include "Cruise.h"
#include "Driver.h"

#include "framework/onfoot/ApproachPoint.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/delivery/DeliveryDestination.h"
#include "game/jobs/dispatch/EstadoDoJogador.h"
#include "game/jobs/parcels/EncomendasManager.h"
#include "game/jobs/parcels/VanDeEncomendas.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"

namespace drive {
namespace {

using KelsaEncomendas::EncomendasManager;
using KelsaEncomendas::VanDeEncomendas;

/// He is put this far outside the place where one gets in, and walks the rest.
constexpr float kWalkUp = 0.3f;
/// Within the door's reach, and clear of the wall it is in.
constexpr float kBeforeTheDoor = 1.5f;

Ref<EncomendasManager> manager() {
    const Ref<EncomendasManager> found = EncomendasManager::Instancia();
    if (!found) throw StepFailed("there is no parcels job in this scene");
    return found;
}

/// The route's van, or the first one in the scene.
Ref<VanDeEncomendas> van() {
    const KelsaEncomendas::RotaDeEncomendas* route = manager()->Rota();
    Ref<VanDeEncomendas> found = route ? route->Van : nullptr;
    if (!found && !VanDeEncomendas::Todas().empty()) found = VanDeEncomendas::Todas().front();
    if (!found) throw StepFailed("there is no parcel van in this scene (start at the job point first)");
    return found;
}

float headingOf(Vec3 direction) {
    return std::atan2(direction.x, direction.z) * math::kRadToDeg;
}

void standAt(Driver& driver, Vec3 spot, float heading) {
    if (!KelsaDelivery::EstadoDoJogador().APe()) throw StepFailed("he is in a vehicle: get out first");
    driver.execute(fmt::format("place {} {} {} {}", spot.x, spot.y, spot.z, heading));
}

/// Behind the van, facing its rear doors.
void standAtTheDoors(Driver& driver) {
    const Ref<VanDeEncomendas> found = van();
    standAt(driver, found->PontoDasPortas(), headingOf(found->Raiz()->forward()));
}

/// Just before the current stop's door, on the side the van stands, facing the door.
void standAtTheClient(Driver& driver) {
    const KelsaEncomendas::RotaDeEncomendas* route = manager()->Rota();
    const Ref<KelsaDelivery::DeliveryDestination> stop = route ? route->Atual() : nullptr;
    if (!stop) throw StepFailed("there is no stop to go to");
    const Vec3 door = stop->Posicao();
    Vec3 out = route->Van ? (route->Van->Posicao() - door).flat() : Vec3::back();
    out = out.lengthSquared() > 0.01f ? out.normalized() : Vec3::back();
    standAt(driver, door + out * kBeforeTheDoor, headingOf(-out));
}

/// Just outside the driver's door, the one furthest to the left, facing it; or outside the other one when a wall or a
/// post leaves no room on that side.
void standAtTheVan(Driver& driver) {
    const Ref<VanDeEncomendas> found = van();
    const Ref<Transform> root = found->Raiz();
    auto points = root->object()->getAllInChildren<onfoot::ApproachPoint>();
    if (points.empty()) throw StepFailed("there is no door to get into the van by");
    std::ranges::sort(points, {},
                      [&](const auto& point) { return root->inverseTransformPoint(point->targetPosition()).x; });
    for (const Ref<onfoot::ApproachPoint>& door : points) {
        const float side = math::sign(root->inverseTransformPoint(door->targetPosition()).x);
        standAt(driver, door->targetPosition() + root->right() * (side * kWalkUp), headingOf(root->right() * -side));
        driver.run(0.1);
        std::string why;
        const Ref<KelsaCarIntegration::VektDriveSource> car = found->Fonte();
        if (!car || car->PontoDeEntradaPara(KelsaPersonagem::JogadorAtivo::Objeto(), why) || why.empty()) return;
    }
}

/// The GPS's road to the stop or the yard, and then the last stretch off the road to it, which the GPS leaves to him:
/// some doors stand farther from the street than the van may stop.
std::vector<Vec3> routeToTheTarget() {
    const Ref<EncomendasManager> found = EncomendasManager::Instancia();
    if (!found || !found->Rota()) return {};
    using enum KelsaEncomendas::EstadoDaEncomenda;
    const auto state = found->Estado();
    if (state != GoingToStop && state != ReturningVan && state != GoingToWarehouse) return {};
    const Vec3 target = found->Alvo();
    std::vector<Vec3> route = gpsRouteAhead();
    if (const Ref<VanDeEncomendas> own = found->Rota()->Van) leadFrom(route, own->Posicao());
    if (route.empty()) return {};
    route.push_back(target.withY(route.back().y));
    return route;
}

/// The job point's button, the banner's three and the app's.
void parcels(Driver& driver, const Step& step) {
    constexpr std::array kActions{&EncomendasManager::IniciarNoPonto, &EncomendasManager::CarregarNoGalpao,
                                  &EncomendasManager::AbrirEPegar,    &EncomendasManager::EntregarPacote,
                                  &EncomendasManager::Cancelar,       &EncomendasManager::FicarOffline,
                                  &EncomendasManager::FicarOnline};
    const int action =
        step.choice(0, {"start", "load", "take", "deliver", "cancel", "offline", "online", "doors", "client", "van"});
    if (action < int(kActions.size())) return std::invoke(kActions[action], *manager());
    if (action == int(kActions.size())) return standAtTheDoors(driver);
    if (action == int(kActions.size()) + 1) return standAtTheClient(driver);
    standAtTheVan(driver);
}

} // namespace

void addParcelCommands(Driver& driver) {
    // Before the GPS's own, which stops at the road.
    auto& routes = cruiseSources().routes;
    routes.insert(routes.begin(), routeToTheTarget);
    driver.addCommand("parcels start|load|take|deliver|cancel|offline|online|doors|client|van",
                      [&driver](const Step& step) { parcels(driver, step); });
    driver.addField("parcels", [] {
        const Ref<EncomendasManager> found = EncomendasManager::Instancia();
        return found ? KelsaEncomendas::EncomendaEstado::Nome(found->Estado()) : "";
    });
    driver.addField("parcels_done", [] {
        const Ref<EncomendasManager> found = EncomendasManager::Instancia();
        return found && found->Rota() ? found->Rota()->Progresso() : "";
    });
}

} // namespace drive
