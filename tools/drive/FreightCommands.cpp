#include "Commands.h"
#include "Cruise.h"
#include "Driver.h"

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/jobs/freight/CarretoCaminhao.h"
#include "game/jobs/freight/CarretoManager.h"
#include "game/jobs/freight/CarretoTransportadora.h"

namespace drive {
namespace {

using KelsaCarreto::CarretoCaminhao;
using KelsaCarreto::CarretoManager;
using KelsaCarreto::CarretoTransportadora;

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

/// The depot's yard is fenced, and its only way in and out is the barrier's gate.
struct Gate {
    Vec3 inside, outside;
};

/// From the barrier's post, which keeps the arm's lowered pose however the arm stands.
std::optional<Gate> depotGate(const CarretoTransportadora& depot) {
    constexpr float kInside = 5, kOutside = 8;
    const Ref<SceneObject> arm = Find::byName("Cancela Transportadora", Inactive::Include);
    if (!arm) return std::nullopt;
    const Vec3 hinge = arm->transform()->position();
    Ref<Transform> post;
    for (Transform* part : arm->transform()->parent()->children())
        if (part->name() == "Base da cancela" &&
            (!post || distance(part->position(), hinge) < distance(post->position(), hinge)))
            post = part;
    const Ref<MeshRenderer> drawn = arm->get<MeshRenderer>();
    const float length = drawn && drawn->mesh() ? drawn->mesh()->bounds().max().x : 6;
    const Vec3 along = (post ? post->right() : arm->transform()->right()).flat().normalized();
    const Vec3 middle = hinge + along * (length / 2);
    Vec3 out = (middle - depot.Posicao()).flat();
    out = (out - along * dot(out, along)).normalized();
    return Gate{middle - out * kInside, middle + out * kOutside};
}

/// Cuts the route where it first comes within `reach` of the point, after its start, in the ground plane.
void stopWithin(std::vector<Vec3>& route, Vec3 point, float reach) {
    for (size_t i = 1; i < route.size(); ++i) {
        const Vec2 from = (route[i - 1] - point).xz(), along = (route[i] - route[i - 1]).xz();
        if ((from + along).length() > reach) continue;
        // Where |from + t along| = reach, t in [0, 1]: the way enters the circle.
        const float a = along.lengthSquared(), b = 2 * dot(from, along), c = from.lengthSquared() - reach * reach;
        const float t =
            a > 1e-6f && c > 0 ? math::clamp((-b - std::sqrt(math::max(b * b - 4 * a * c, 0))) / (2 * a), 0, 1) : 0;
        route[i] = lerp(route[i - 1], route[i], t);
        route.resize(i + 1);
        return;
    }
}

/// The GPS's road and then the address, through the gate when the truck leaves the yard or comes back to it.
std::vector<Vec3> routeThroughTheGate() {
    const Ref<CarretoManager> job = CarretoManager::Instancia();
    const KelsaCarreto::CorridaDeCarreto* move = job ? job->Frete() : nullptr;
    if (!move || !move->Valido()) return {};
    const CarretoTransportadora& depot = *move->Transportadora;
    const std::optional<Gate> gate = depotGate(depot);
    if (!gate) return {};
    std::vector<Vec3> route = gpsRouteAhead();
    using enum KelsaCarreto::EstadoDoCarreto;
    constexpr float kYard = 1.5f;
    if (job->Estado() == ReturningTruck) {
        route.insert(route.end(), {gate->outside, gate->inside, depot.Posicao()});
    } else if (job->Estado() == GoingToPickup || job->Estado() == GoingToDropoff) {
        // The address may stand back from the road, past where the truck must stop, or the GPS may lead on to its
        // door. Where the way first comes within reach of it, the truck stops, in the street: a truck driven on to
        // the door climbs the garden's wall.
        constexpr float kInReach = 0.6f;
        const float reach = job->RaioDoAlvo() * kInReach;
        stopWithin(route, job->Alvo(), reach);
        // Set back from the road, the address is come at over its front: the truck stops once within reach, short of
        // the hedges and the walls by its door.
        if (route.empty())
            route.push_back(job->Alvo());
        else if (const Vec3 away = (route.back() - job->Alvo()).flat(); away.length() > reach)
            route.push_back(job->Alvo() + away.normalized() * reach);
        if (move->Caminhao->DistanciaAte(depot.Posicao()) < depot.Raio() * kYard)
            route.insert(route.begin(), {move->Caminhao->Posicao(), gate->inside, gate->outside});
        else
            leadFrom(route, move->Caminhao->Posicao());
    } else {
        return {};
    }
    for (Vec3& point : route) point.y = route.front().y;
    return route;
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
    // Before the GPS's own, which knows nothing of the fence.
    auto& routes = cruiseSources().routes;
    routes.insert(routes.begin(), routeThroughTheGate);
    driver.addCommand("freight online|offline|accept|refuse|cancel|load|unload|truck",
                      [&driver](const Step& step) { freight(driver, step); });
    // The depot's gate, as a driver sees it: `inside` and `outside`, points 5 m within the yard and 8 m out of it
    // before the barrier; null without a move.
    driver.addField("yardgate", []() -> Json {
        const Ref<CarretoManager> job = CarretoManager::Instancia();
        const KelsaCarreto::CorridaDeCarreto* move = job ? job->Frete() : nullptr;
        const std::optional<Gate> gate = move && move->Valido() ? depotGate(*move->Transportadora) : std::nullopt;
        if (!gate) return Json();
        const auto point = [](Vec3 p) {
            Json json;
            json.push(Json(std::round(p.x * 100) / 100)).push(Json(std::round(p.z * 100) / 100));
            return json;
        };
        Json json = Json::object();
        json.add("inside", point(gate->inside));
        json.add("outside", point(gate->outside));
        return json;
    });
    driver.addField("freight", [] {
        const Ref<CarretoManager> found = CarretoManager::Instancia();
        return found ? KelsaCarreto::CarretoEstado::Nome(found->Estado()) : "";
    });
}

} // namespace drive
