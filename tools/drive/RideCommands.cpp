#include "Commands.h"
#include "Cruise.h"
#include "Driver.h"

#include "engine/core/Json.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/people/CorridaDeMoto.h"
#include "game/people/GerenteDoUberMoto.h"

namespace drive {
namespace {

using KelsaUber::EstadoDaCorrida;
using KelsaUber::Estados;
using KelsaUber::GerenteDoUberMoto;

/// The stars of the offer or ride under way, or those it ended with; -1 without one.
int starsNow() {
    const Ref<GerenteDoUberMoto> gerente = *GerenteDoUberMoto::s_Instancia;
    if (!gerente || !gerente->m_Corrida) return -1;
    if (Estados::Final(gerente->m_Estado)) return gerente->m_Corrida->EstrelasFinais;
    return gerente->m_Corrida->EstrelasAgora();
}

/// What the ride app's buttons do.
void hail(const Step& step) {
    constexpr std::array kActions{&GerenteDoUberMoto::FicarOnline, &GerenteDoUberMoto::FicarOffline,
                                  &GerenteDoUberMoto::Aceitar, &GerenteDoUberMoto::Recusar,
                                  &GerenteDoUberMoto::CancelarPeloMotorista};
    const int action = step.choice(0, {"online", "offline", "accept", "refuse", "cancel"});
    const Ref<GerenteDoUberMoto> gerente = *GerenteDoUberMoto::s_Instancia;
    if (!gerente) throw StepFailed("there is no ride-hailing job in this scene");
    std::invoke(kActions[action], *gerente);
}

/// The GPS's road to the pick-up or the destination, led from the bike where it stands: a pick-up at a door leaves
/// it on the pavement, where the road may begin well away.
std::vector<Vec3> routeOfTheRide() {
    const Ref<GerenteDoUberMoto> gerente = *GerenteDoUberMoto::s_Instancia;
    if (!gerente ||
        (gerente->m_Estado != EstadoDaCorrida::IndoBuscar && gerente->m_Estado != EstadoDaCorrida::EmViagem))
        return {};
    std::vector<Vec3> route = gpsRouteAhead();
    if (const GerenteDoUberMoto::Moto moto = GerenteDoUberMoto::MotoDoJogador(); moto && !route.empty())
        leadFrom(route, moto->transform()->position());
    return route;
}

} // namespace

void addRideCommands(Driver& driver) {
    driver.addField("hail", [] {
        const Ref<GerenteDoUberMoto> gerente = *GerenteDoUberMoto::s_Instancia;
        return Json(gerente ? std::string(Estados::Nome(gerente->m_Estado)) : std::string());
    });
    driver.addField("hail_stars", [] { return Json(starsNow()); });
    driver.addCommand("hail online|offline|accept|refuse|cancel", hail);
    std::vector<std::function<std::vector<Vec3>()>>& routes = cruiseSources().routes;
    routes.insert(routes.begin(), routeOfTheRide);
}

} // namespace drive
