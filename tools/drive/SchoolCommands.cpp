#include "Commands.h"
#include "Cruise.h"
#include "CruisePath.h"
#include "Driver.h"
#include "Seen.h"

#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/jobs/gps/GpsDoMapa.h"
#include "game/police/AutoEscolaManager.h"
#include "game/police/school/PistaDaAutoEscola.h"
#include "game/vehicles/GaragemDoJogador.h"

namespace drive {
namespace {

using KelsaAutoEscola::AutoEscolaManager;
using KelsaAutoEscola::EstadoDaAula;
using KelsaAutoEscola::PistaDaAutoEscola;
using KelsaAutoEscola::TipoDeAula;

constexpr float kKmhPerMps = 3.6f;
/// A bike in the yard rides this fast, and looks this little ahead, to keep to lines the width of a plank.
constexpr float kYardSpeed = 3.4f;
constexpr float kYardLookAhead = 1.3f;
constexpr float kYardLookAheadTime = 0.3f;
/// A car on the streets.
constexpr float kStreetSpeed = 60 / kKmhPerMps;
constexpr float kStreetLookAhead = 3;
constexpr float kStreetLookAheadTime = 0.55f;
/// Where the front wheel stops before a stop line, and how hard it brakes for it.
constexpr float kStopShort = 1.2f;
constexpr float kStopBraking = 1.6f;

Ref<AutoEscolaManager> school() {
    const Ref<AutoEscolaManager> manager = AutoEscolaManager::Instancia();
    if (!manager) throw StepFailed("there is no driving school in this scene");
    return manager;
}

std::string_view stateName(const AutoEscolaManager& manager) {
    switch (manager.Estado()) {
    case EstadoDaAula::Escolhendo: return "Escolhendo";
    case EstadoDaAula::Preparando: return "Preparando";
    case EstadoDaAula::Rodando: return "Rodando";
    case EstadoDaAula::Livre: break;
    }
    return manager.Encerrando() ? "Encerrando" : "Livre";
}

/// Through the offer, the choice screen and its start button, as a player taps them.
void takeLesson(Driver& driver, const Step& step) {
    const int kind = step.choice(0, {"Moto", "Carro"});
    const Ref<AutoEscolaManager> manager = school();
    if (!driver.runUntil([&] { return manager->Estado() == EstadoDaAula::Livre && !manager->Encerrando(); }, 12))
        throw StepFailed("the school is still busy with the last lesson");
    // Off whatever he rides first, by its key, as a player gets off.
    for (int tries = 0; tries < 3 && !KelsaVeiculos::GaragemDoJogador::JogadorAPe(); ++tries) {
        driver.execute("key F down");
        driver.run(0.1);
        driver.execute("key F up");
        driver.runUntil(KelsaVeiculos::GaragemDoJogador::JogadorAPe, 4);
    }
    if (!KelsaVeiculos::GaragemDoJogador::JogadorAPe()) throw StepFailed("the player could not get off his vehicle");
    driver.execute("place \"Iniciar Aula\"");
    // As a player who has just walked up, reading the buttons in his own language.
    driver.run(0.5);
    driver.execute("shown " + seen("INICIAR AULA") + " 3");
    driver.execute("tap " + seen("INICIAR AULA"));
    const std::string card = seen(kind == 0 ? "AULA DE MOTO" : "AULA DE CARRO");
    driver.execute("shown " + card + " 2");
    driver.execute("tap " + card);
    const std::string start = seen(kind == 0 ? "INICIAR AULA DE MOTO" : "INICIAR AULA DE CARRO");
    driver.execute("shown " + start + " 2");
    driver.execute("tap " + start);
    if (!driver.runUntil([&] { return manager->Estado() != EstadoDaAula::Preparando; }, 20))
        throw StepFailed("the lesson did not start");
    if (manager->Estado() != EstadoDaAula::Rodando) throw StepFailed("the lesson did not start");
}

Ref<Transform> frontWheel(const AutoEscolaManager& manager) {
    const Ref<SceneObject> vehicle = manager.Veiculo();
    const auto bike = vehicle ? vehicle->getInChildren<KelsaBikeIntegration::LqmBikeDriveSource>() : nullptr;
    return bike && bike->Controlador() ? bike->Controlador()->bikeReferences.FrontWheel : nullptr;
}

/// How fast it may go to stand still with its front wheel just short of the stop line ahead, if one is being held.
float speedForStop(const AutoEscolaManager& manager, bool& waiting) {
    waiting = false;
    const int active = manager.ParadaAtiva();
    const Ref<Transform> wheel = frontWheel(manager);
    if (active < 0 || !wheel || manager.PodeSeguir()) return math::kInfinity;
    const KelsaAutoEscola::Parada& stop = PistaDaAutoEscola::Paradas()[static_cast<size_t>(active)];
    const float left = -stop.Distancia(wheel->position()) - kStopShort;
    waiting = left <= 0.3f;
    return waiting ? 0 : std::sqrt(2 * kStopBraking * left);
}

/// The exam's points still to reach, from where the vehicle is; a car takes the GPS's streets to the next one.
std::vector<Vec3> routeAhead(const AutoEscolaManager& manager, Vec3 from, bool bike) {
    std::vector<Vec3> route{from};
    const std::vector<Vec3>& points = manager.Pontos();
    auto next = points.begin() + std::clamp(manager.Cumpridos(), 0, manager.Total());
    const Ref<KelsaMapa::GpsDoMapa> gps = KelsaMapa::GpsDoMapa::Existente();
    if (!bike && gps && gps->TemRota() && next != points.end()) {
        route.assign(gps->Rota().begin() + gps->Segmento(), gps->Rota().end());
        ++next;
    }
    route.insert(route.end(), next, points.end());
    return route;
}

/// Whether the bike exam's HUD gives the order that `exam`'s second word names: a stop ahead, a stop being counted,
/// leave to go on, or the plank.
bool ordered(const AutoEscolaManager& manager, int order) {
    switch (order) {
    case 0: return manager.ParadaAtiva() >= 0 && !manager.ContandoAParada();
    case 1: return manager.ParadaAtiva() >= 0 && manager.ContandoAParada();
    case 2: return manager.ParadaAtiva() < 0 && manager.PodeSeguir();
    case 3: return manager.ParadaAtiva() < 0 && !manager.PodeSeguir() && manager.NaPrancha();
    default: return false;
    }
}

/// Rides or drives the running exam's route, point to point, by the keys a player would press.
void takeExam(Driver& driver, const Step& step) {
    const float seconds = step.number(0);
    const int until = step.count() > 1 ? step.choice(1, {"stop", "held", "go", "plank"}) : -1;
    const Ref<AutoEscolaManager> manager = school();
    if (manager->Estado() != EstadoDaAula::Rodando) throw StepFailed("no exam is running");
    const std::unique_ptr<CruisedVehicle> vehicle = findVehicle();
    if (!vehicle) throw StepFailed("the student is not on the school's vehicle");
    const bool bike = manager->Tipo() == TipoDeAula::Moto;

    std::vector<Vec3> planned = routeAhead(*manager, vehicle->pose().value().position, bike);
    CruisePath path(planned);
    const Finally letGo(releaseKeys);
    driver.runUntil(
        [&] {
            if (manager->Estado() != EstadoDaAula::Rodando || ordered(*manager, until)) return true;
            const std::optional<Pose> pose = vehicle->pose();
            if (!pose) return false;
            if (std::vector<Vec3> route = routeAhead(*manager, pose->position, bike);
                !bike && (route.size() != planned.size() || route.back() != planned.back())) {
                planned = std::move(route);
                path = CruisePath(planned);
            }
            path.advanceTo(pose->position);
            const float ahead = bike ? kYardLookAhead + kYardLookAheadTime * vehicle->speed()
                                     : kStreetLookAhead + kStreetLookAheadTime * vehicle->speed();
            steerTowards(*vehicle, *pose, path.pointAhead(ahead));
            bool waiting = false;
            const float wanted = bike ? math::min(kYardSpeed, speedForStop(*manager, waiting)) : kStreetSpeed;
            keepSpeed(*vehicle, waiting ? 0 : math::min(wanted, path.safeSpeed(vehicle->grip())));
            return false;
        },
        seconds);
}

} // namespace

void addSchoolCommands(Driver& driver) {
    driver.addCommand("lesson Moto|Carro", [&driver](const Step& step) { takeLesson(driver, step); });
    driver.addCommand("exam S [stop|held|go|plank]", [&driver](const Step& step) { takeExam(driver, step); });
    driver.addField("lesson", [] {
        const Ref<AutoEscolaManager> manager = AutoEscolaManager::Instancia();
        return std::string(manager ? stateName(*manager) : "Livre");
    });
    driver.addField("lesson_left", [] {
        const Ref<AutoEscolaManager> manager = AutoEscolaManager::Instancia();
        return manager && manager->Estado() == EstadoDaAula::Rodando ? manager->Restante() : 0.0f;
    });
    driver.addField("lesson_points", [] {
        const Ref<AutoEscolaManager> manager = AutoEscolaManager::Instancia();
        if (!manager || manager->Estado() != EstadoDaAula::Rodando) return std::string();
        const int total = std::max(manager->Total() - 1, 1);
        return fmt::format("{}/{}", std::clamp(manager->Cumpridos() - 1, 0, total), total);
    });
    // The running exam's points still to reach, from the next on, as [X, Z]: the round a student who has taken it
    // before knows, which a window's play drives along by keys beyond the GPS's line (null without an exam).
    driver.addField("lesson_route", []() -> Json {
        const Ref<AutoEscolaManager> manager = AutoEscolaManager::Instancia();
        if (!manager || manager->Estado() != EstadoDaAula::Rodando) return Json();
        Json points = Json::array();
        const std::vector<Vec3>& route = manager->Pontos();
        for (auto point = route.begin() + std::clamp(manager->Cumpridos(), 0, manager->Total()); point != route.end();
             ++point)
            points.push(Json::array().push(point->x).push(point->z));
        return points;
    });
    // The stop mark being held in a bike exam: how far the front wheel stands short of it, in metres, and whether the
    // HUD says he may go on (null with none).
    driver.addField("lesson_stop", []() -> Json {
        const Ref<AutoEscolaManager> manager = AutoEscolaManager::Instancia();
        const Ref<Transform> wheel = manager ? frontWheel(*manager) : nullptr;
        const int active = manager ? manager->ParadaAtiva() : -1;
        if (active < 0 || !wheel) return Json();
        const KelsaAutoEscola::Parada& stop = PistaDaAutoEscola::Paradas()[static_cast<size_t>(active)];
        return Json::object().set("short", -stop.Distancia(wheel->position())).set("go", manager->PodeSeguir());
    });
    driver.addField("lesson_fault", [] {
        const Ref<AutoEscolaManager> manager = AutoEscolaManager::Instancia();
        return manager ? manager->UltimoMotivo() : std::string();
    });
}

} // namespace drive
