// Walks the player by the stick, as a player would, until the nearest thing of a kind the jobs let him take is in
// his reach, or to a point of the ground.

#include "Commands.h"
#include "Driver.h"
#include "ScreenTargets.h"
#include "Spot.h"

#include "engine/input/SimulatedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/platform/Device.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/ui/ScreenControls.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/camera/CharacterCamera.h"
#include "game/bike/rider/BikeDrive.h"
#include "game/character/JogadorAtivo.h"
#include "game/controls/ControlesDeToque.h"
#include "game/controls/ModoPC.h"
#include "game/jobs/electrician/CarroDoEletricista.h"
#include "game/jobs/fruit/FrutasManager.h"
#include "game/jobs/lumberjack/ArvoreLenhaAlvo.h"
#include "game/jobs/lumberjack/LenhadorManager.h"
#include "game/missions/cena/CenaDaMissao.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"

namespace drive {
namespace {

using KelsaEletricista::CarroDoEletricista;
using KelsaFrutas::FrutasManager;
using KelsaLenhador::LenhadorManager;

/// He stops this far inside the reach, so that the job's own test agrees once he has come to rest.
constexpr float kInside = 0.35f;
constexpr double kLongestWalk = 40;
/// Making less headway than this over that long, he is held up by something other than a car and steps aside.
constexpr float kHeadway = 0.15f;
constexpr float kHeldUpSeconds = 0.6f;
constexpr float kSidestepSeconds = 0.7f;

/// He stops this far from a trunk's surface, near enough for a swing of the axe to land on it.
constexpr float kFromTheTrunk = 0.9f;
/// Walking to a point, he stops within this of it.
constexpr float kAtThePoint = 0.3f;

enum class Kind { Crate, Log, Ladder, Tree, Point };

struct Target {
    Ref<Transform> thing;
    Vec3 at;
    float reach = 0;
    /// The electrician's car whose roof holds the ladder.
    Ref<CarroDoEletricista> car;
};

float flatDistance(Vec3 a, Vec3 b) {
    return distance(Vec2{a.x, a.z}, Vec2{b.x, b.z});
}

Vec3 centreOf(const Transform& thing) {
    const Ref<Renderer> look = thing.object()->getInChildren<Renderer>(Inactive::Include);
    return look ? look->bounds().center : thing.position();
}

/// A solid part's own box, with the transform that places it: a box's, or a mesh's, in its own space; else the box
/// round it in the world, which a car turned across the axes inflates.
std::pair<Bounds, const Transform*> ownBox(const Collider& part) {
    if (const auto* box = dynamic_cast<const BoxCollider*>(&part))
        return {Bounds{box->center(), box->size() / 2}, part.transform().get()};
    if (const auto* shape = dynamic_cast<const MeshCollider*>(&part); shape && shape->mesh())
        return {shape->mesh()->bounds(), part.transform().get()};
    return {part.bounds(), nullptr};
}

/// The car's solid parts as a box in its own space; a car-sized box where it has none.
Bounds carBox(const Transform& car) {
    std::optional<Bounds> box;
    for (const Ref<Collider>& part : car.object()->getAllInChildren<Collider>()) {
        if (!part->enabled() || part->isTrigger()) continue;
        const auto [own, placed] = ownBox(*part);
        for (int corner = 0; corner < 8; ++corner) {
            const Vec3 offset{corner & 1 ? 1.f : -1.f, corner & 2 ? 1.f : -1.f, corner & 4 ? 1.f : -1.f};
            const Vec3 point = own.center + own.extents * offset;
            const Vec3 local = car.inverseTransformPoint(placed ? placed->transformPoint(point) : point);
            if (!box)
                box = Bounds{local, Vec3::zero()};
            else
                box->encapsulate(local);
        }
    }
    return box.value_or(Bounds{Vec3::zero(), {0.95f, 0.75f, 2.3f}});
}

/// A car's footprint on the ground, in its own x and z.
struct Footprint {
    Ref<Transform> car;
    Vec2 min, max;

    Vec2 local(Vec3 world) const {
        const Vec3 p = car->inverseTransformPoint(world);
        return {p.x, p.z};
    }
    Footprint grown(float by) const { return {car, min - Vec2(by, by), max + Vec2(by, by)}; }
    bool inside(Vec2 p) const { return p.x > min.x && p.x < max.x && p.y > min.y && p.y < max.y; }
    /// Whether the segment passes through the inside, by clipping it to the box.
    bool crossedBy(Vec2 a, Vec2 b) const {
        float enter = 0, leave = 1;
        const Vec2 d = b - a;
        for (int axis = 0; axis < 2; ++axis) {
            const float start = axis == 0 ? a.x : a.y, step = axis == 0 ? d.x : d.y;
            const float low = axis == 0 ? min.x : min.y, high = axis == 0 ? max.x : max.y;
            if (std::abs(step) < 1e-6f) {
                if (start <= low || start >= high) return false;
                continue;
            }
            float t0 = (low - start) / step, t1 = (high - start) / step;
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
            if (enter >= leave) return false;
        }
        return true;
    }
};

// He keeps this clear of a car's body, and rounds its corners this far out.
constexpr float kBodyClearance = 0.3f;
constexpr float kCornerClearance = 0.8f;
constexpr float kCarsWithin = 15;

/// The cars near him, whose bodies a straight walk could run into.
std::vector<Footprint> carsNear(Vec3 at) {
    std::vector<Footprint> found;
    for (const auto& car : Find::all<KelsaCarIntegration::VektDriveSource>()) {
        const Ref<Transform> body = car->transform();
        if (flatDistance(body->position(), at) > kCarsWithin) continue;
        const Bounds box = carBox(*body);
        found.push_back({body,
                         {box.center.x - box.extents.x, box.center.z - box.extents.z},
                         {box.center.x + box.extents.x, box.center.z + box.extents.z}});
    }
    return found;
}

/// Where to head for on the way from `from` to `to`: straight there, or round the corner of a car in the way.
Vec3 nextStep(Vec3 from, Vec3 to, const std::vector<Footprint>& cars) {
    for (const Footprint& car : cars) {
        const Footprint body = car.grown(kBodyClearance), round = car.grown(kCornerClearance);
        const Vec2 a = car.local(from), b = car.local(to);
        if (body.inside(a) && !body.inside(b)) {
            // Pressed against its side, as at a door: out past the nearest side first.
            const float gaps[] = {a.x - body.min.x, body.max.x - a.x, a.y - body.min.y, body.max.y - a.y};
            const int side = int(std::ranges::min_element(gaps) - std::begin(gaps));
            const Vec2 out = side == 0   ? Vec2(round.min.x, a.y)
                             : side == 1 ? Vec2(round.max.x, a.y)
                             : side == 2 ? Vec2(a.x, round.min.y)
                                         : Vec2(a.x, round.max.y);
            return car.car->transformPoint({out.x, 0, out.y}).withY(from.y);
        }
        if (!body.crossedBy(a, b)) continue;
        const Vec2 corners[] = {round.min, {round.max.x, round.min.y}, round.max, {round.min.x, round.max.y}};
        std::optional<Vec2> best;
        float shortest = std::numeric_limits<float>::infinity();
        for (const Vec2 corner : corners) {
            if (body.crossedBy(a, corner)) continue;
            const float length = distance(a, corner) + distance(corner, b);
            if (length < shortest && distance(a, corner) > 0.3f) {
                shortest = length;
                best = corner;
            }
        }
        if (best) return car.car->transformPoint({best->x, 0, best->y}).withY(from.y);
    }
    return to;
}

/// Where to head for on the way to a point by a car's side, as a door's: round the car to the place just outside its
/// body nearest the point, then straight there.
Vec3 wayTo(Vec3 from, Vec3 to) {
    const std::vector<Footprint> cars = carsNear(from);
    for (const Footprint& car : cars) {
        const Footprint body = car.grown(kBodyClearance);
        const Vec2 b = car.local(to);
        if (!body.inside(b)) continue;
        if (body.inside(car.local(from)) || distance(Vec2(from.x, from.z), Vec2(to.x, to.z)) < 1.5f) return to;
        const float gaps[] = {b.x - body.min.x, body.max.x - b.x, b.y - body.min.y, body.max.y - b.y};
        const int side = int(std::ranges::min_element(gaps) - std::begin(gaps));
        constexpr float kOut = 0.4f;
        const Vec2 out = side == 0   ? Vec2(body.min.x - kOut, b.y)
                         : side == 1 ? Vec2(body.max.x + kOut, b.y)
                         : side == 2 ? Vec2(b.x, body.min.y - kOut)
                                     : Vec2(b.x, body.max.y + kOut);
        const Vec3 outside = car.car->transformPoint({out.x, 0, out.y}).withY(from.y);
        if (distance(Vec2(from.x, from.z), Vec2(outside.x, outside.z)) < 0.5f) return to;
        return nextStep(from, outside, cars);
    }
    return nextStep(from, to, cars);
}

std::vector<Target> candidates(Kind kind) {
    std::vector<Target> found;
    const Ref<LenhadorManager> woods = LenhadorManager::Instancia();
    switch (kind) {
    case Kind::Crate:
        if (const Ref<FrutasManager> job = FrutasManager::Instancia())
            for (const Ref<SceneObject>& crate : job->CaixasNoChao())
                if (crate && crate->activeInHierarchy())
                    found.push_back({crate->transform(), crate->transform()->position(), job->m_AlcanceDaCaixa});
        break;
    case Kind::Log:
        if (woods)
            for (const auto& tree : woods->Arvores())
                if (tree && tree->LenhaNoChao())
                    found.push_back(
                        {tree->Lenha()->transform(), centreOf(*tree->Lenha()->transform()), woods->m_AlcanceDaLenha});
        break;
    case Kind::Tree:
        if (woods)
            for (const auto& tree : woods->Arvores())
                if (tree && !tree->Derrubada())
                    found.push_back(
                        {tree->m_Arvore->transform(), tree->Posicao(), tree->m_RaioDoTronco + kFromTheTrunk + kInside});
        break;
    case Kind::Ladder:
        for (const Ref<CarroDoEletricista>& car : CarroDoEletricista::Todos())
            if (car && car->ComEscada())
                found.push_back({car->EscadaNoTeto()->transform(), car->PontoDaEscada(), car->RaioDaEscada(), car});
        break;
    case Kind::Point: break;
    }
    return found;
}

/// Where it is now: a crate or a log may be shown elsewhere, and a car may roll.
Vec3 whereNow(Kind kind, const Target& target) {
    switch (kind) {
    case Kind::Crate: return target.thing->position();
    case Kind::Log: return centreOf(*target.thing);
    case Kind::Ladder: return target.car ? target.car->PontoDaEscada() : target.at;
    case Kind::Tree:
    case Kind::Point: break;
    }
    return target.at;
}

const char* kNames[] = {"ground crate", "ground log", "roof ladder", "standing tree", "point"};

/// On a phone the touch controls' stick, by a finger pushed from where it landed, as far as the stick's own travel
/// for a full push: a phone's player walks by touch alone.
constexpr int kStickFinger = 2100;
struct StickFinger {
    Vec2 centre;
    Vec2 travel; ///< Screen pixels, across and up, that push the stick fully.
};
std::optional<StickFinger> s_stick;

StickFinger landOnTheStick() {
    const Vec2 centre = locate("Andar");
    const Ref<Transform> walking = KelsaControles::ControlesDeToque::Grupo("Andar");
    const Ref<Transform> lever = walking ? walking->find("Alavanca") : nullptr;
    const Ref<ScreenStick> stick = lever ? lever->get<ScreenStick>() : nullptr;
    const Ref<UiRect> base = stick ? stick->uiRect()->parentRect() : nullptr;
    if (!base) throw StepFailed("the walking stick takes no finger");
    const Vec2 rest = base->toScreen({});
    return {centre, {(base->toScreen({stick->range, 0}) - rest).x, (base->toScreen({0, stick->range}) - rest).y}};
}

void setStick(Vec2 stick) {
    if (s_stick || (Device::current().isMobile() && !KelsaControles::ModoPC::Ativo())) {
        if (stick == Vec2{}) {
            if (s_stick) SimulatedInput::fingerUp(kStickFinger, std::exchange(s_stick, std::nullopt)->centre);
            return;
        }
        if (!s_stick) SimulatedInput::fingerDown(kStickFinger, (s_stick = landOnTheStick())->centre);
        SimulatedInput::fingerMove(kStickFinger, s_stick->centre + stick * s_stick->travel);
        return;
    }
    SimulatedInput::pad("leftStick/x", stick.x);
    SimulatedInput::pad("leftStick/y", stick.y);
}

/// The player on foot, or the step fails.
Ref<onfoot::CharacterMotor> onFoot() {
    const Ref<SceneObject> player = KelsaPersonagem::JogadorAtivo::Objeto();
    const Ref<onfoot::CharacterMotor> motor = player ? player->get<onfoot::CharacterMotor>() : nullptr;
    if (!motor) throw StepFailed("there is no player");
    if (const auto drive = player->get<KelsaBikeIntegration::BikeDrive>(); drive && drive->isActive())
        throw StepFailed("he is not on foot");
    return motor;
}

void reach(Driver& driver, const Step& step) {
    // Besides the four kinds, a point of the ground or an object by its name, as `place` takes one.
    static constexpr std::string_view kKinds[] = {"caixa", "lenha", "escada", "arvore"};
    const bool named = step.count() == 1 && std::ranges::find(kKinds, step.text(0)) == std::end(kKinds);
    const bool toPoint = step.count() == 2 || named;
    const Kind kind = toPoint ? Kind::Point : Kind(step.choice(0, {"caixa", "lenha", "escada", "arvore"}));
    Vec3 point;
    if (named) {
        const Ref<SceneObject> object = Find::byName(step.text(0));
        if (!object) throw StepFailed("there is no " + step.text(0));
        point = object->transform()->position();
    } else if (toPoint) {
        point = {step.number(0), 0, step.number(1)};
    }
    const Ref<onfoot::CharacterMotor> motor = onFoot();

    const auto nearest = [&] {
        if (toPoint) return Target{nullptr, point, kAtThePoint + kInside};
        std::vector<Target> all = candidates(kind);
        if (all.empty()) throw StepFailed(fmt::format("there is no {} to reach", kNames[int(kind)]));
        return std::ranges::min(
            all, {}, [&](const Target& each) { return flatDistance(each.at, motor->position()) - each.reach; });
    };
    Target target = nearest();
    walkingTo(target.at, target.reach - kInside);
    const Finally letGo([] { setStick({}); });
    const double deadline = Time::now() + kLongestWalk;
    Vec3 mark = motor->position();
    float markedAt = Time::now(), sidestepUntil = 0, side = 1;
    while (true) {
        // A crate picked up, a log taken, a tree felled: the next nearest one is the goal.
        if (!toPoint && (!target.thing || !target.thing->object()->activeInHierarchy())) target = nearest();
        // A mission's cut-scene that starts on the way takes his controls, as a walk to a point can start one.
        if (KelsaMissaoMotoca::CenaDaMissao::Rodando()) break;
        target.at = whereNow(kind, target);
        const Vec3 to = (target.at - motor->position()).withY(0);
        const float left = to.length() - (target.reach - kInside);
        if (left <= 0) break;
        if (Time::now() > deadline)
            throw StepFailed(fmt::format("he is still {:.1f} m from the {}'s reach", left, kNames[int(kind)]));

        if (Time::now() - markedAt >= kHeldUpSeconds) {
            if (flatDistance(mark, motor->position()) < kHeadway) {
                // Held up again straight after stepping aside: the other side, then.
                if (Time::now() < sidestepUntil + kHeldUpSeconds) side = -side;
                sidestepUntil = Time::now() + kSidestepSeconds;
            }
            mark = motor->position();
            markedAt = Time::now();
        }
        Vec3 way = (nextStep(motor->position(), target.at, carsNear(motor->position())) - motor->position())
                       .withY(0)
                       .normalized();
        if (Time::now() < sidestepUntil) way = (way + cross(Vec3::up(), way) * (2 * side)).normalized();
        const Vec3 forward =
            projectOnPlane(motor->camera ? motor->camera->heading().forward() : motor->rotation().forward(), Vec3::up())
                .normalized();
        const Vec3 right = Quat::look(forward, Vec3::up()) * Vec3::right();
        // Slows down for the last steps, as a player lets the stick back.
        const float push = math::clamp(left + 0.3f, 0.35f, 1.0f);
        setStick(Vec2(dot(way, right), dot(way, forward)) * push);
        driver.frame();
    }
    setStick({});
    driver.run(0.3);
}

} // namespace

void addReachCommands(Driver& driver) {
    driver.addCommand("reach caixa|lenha|escada|arvore|X Z|NAME", [&driver](const Step& step) { reach(driver, step); });
    // The way a walk by the keys takes to that point: the next point to head for, round the cars in the way.
    driver.addCommand("way X Z", [](const Step& step) {
        const Ref<onfoot::CharacterMotor> motor = onFoot();
        const Vec3 at = motor->position(), to{step.number(0), at.y, step.number(1)};
        Driver::print(fmt::format(R"({{"way":[{:.3f},{:.3f}]}})", wayTo(at, to).x, wayTo(at, to).z));
    });
    // Which way his camera on foot looks, in degrees as `heading`; null in a vehicle or without him.
    driver.addField("camyaw", []() -> Json {
        const Ref<SceneObject> player = KelsaPersonagem::JogadorAtivo::Objeto();
        const Ref<onfoot::CharacterMotor> motor = player ? player->get<onfoot::CharacterMotor>() : nullptr;
        if (!motor || !motor->camera) return Json();
        if (const auto drive = player->get<KelsaBikeIntegration::BikeDrive>(); drive && drive->isActive())
            return Json();
        const Vec3 forward = motor->camera->heading().forward();
        return Json(std::round(math::repeat(std::atan2(forward.x, forward.z) * math::kRadToDeg, 360) * 10) / 10);
    });
}

} // namespace drive
