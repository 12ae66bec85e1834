#include "Commands.h"
#include "Cruise.h"
#include "CruisePath.h"
#include "Driver.h"
#include "ScreenTargets.h"

#include "engine/input/Keyboard.h"
#include "engine/input/SimulatedInput.h"
#include "engine/platform/Device.h"
#include "game/boot/settings/ConfiguracoesControles.h"
#include "game/controls/AlavancaDeToque.h"
#include "game/controls/ControlesDeToque.h"
#include "game/controls/ModoPC.h"
#include "game/missions/cena/CenaDaMissao.h"
#include "game/vehicles/Frota.h"
#include "game/vehicles/traffic/Qzt_CarController.h"

namespace drive {
namespace {

constexpr float kKmhPerMps = 3.6f;
/// It steers for a point this far ahead: so many metres, and so many seconds.
constexpr float kLookAhead = 3;
constexpr float kLookAheadTime = 0.55f;
/// m/s over the wanted speed at which coasting gives way to braking.
constexpr float kBrakeMargin = 0.8f;
constexpr float kArrivedWithin = 3;
constexpr float kStoppedBelow = 0.5f;
constexpr float kLostBeyond = 25;
constexpr float kStuckBelowSpeed = 0.3f;
constexpr float kStuckAfter = 12;
constexpr float kAsNearAsItGets = 20;
constexpr int kMostReversals = 3;
constexpr float kReversingFor = 2.5f;
/// A car whose middle is this near the line is in the way; it stops this far short of it.
constexpr float kCarInTheWay = 2.2f;
constexpr float kGapToCar = 6;
/// A route that starts more than this far round from straight ahead is first backed out towards.
constexpr float kBackOutBeyondDegrees = 50;
constexpr float kBackOutUntilDegrees = 30;
constexpr float kBackingSpeed = 2.5f;
constexpr float kBackingFor = 6;
constexpr float kTurningOnFor = 4;
constexpr int kMostTurningMoves = 7;
constexpr float kTurnLookAhead = 10;
constexpr float kDoublesBackBeyondDegrees = 120;
constexpr float kWideOfTheLine = 4;
/// Turning at a walk, it counts as held up once it has stood this long.
constexpr float kHeldUpAfter = 1.5f;

/// On a phone the touch controls' pedals and steering buttons, a finger each: a key would tell the game that a
/// keyboard is plugged in, and a phone's player drives by touch alone.
struct Pedal {
    Key key;
    const char* button;
};
constexpr Pedal kPedals[] = {{Key::W, "Acelerar"}, {Key::S, "Frear"}, {Key::A, "Esquerda"}, {Key::D, "Direita"}};
constexpr int kFirstFinger = 2000;
std::array<std::optional<Vec2>, std::size(kPedals)> s_fingers;

/// Metres that the last cruise drove along a street lane against the traffic's way, counted up to the moves below.
Static<float> s_wrongWay;
/// Each frame's move of the last cruise not yet counted. Finding the lane under him was a share of every ride's
/// frames, so it waits until a script reads `wrongway`.
struct Move {
    Vec3 from, to, facing;
};
Static<std::vector<Move>> s_moves;

bool byTouch() {
    return Device::current().isMobile() && !KelsaControles::ModoPC::Ativo();
}

/// With the round stick or the lever chosen, a thumb on it, pushed sideways as far as the turn wants. The arrows are
/// buttons, a finger each, as the pedals.
constexpr int kThumb = 2010;
struct Thumb {
    Ref<KelsaControles::AlavancaDeToque> lever;
    float fullSteer; ///< The share of its sideways travel that steers fully.
    Vec2 at;
};
std::optional<Thumb> s_thumb;
/// The steering keys that the cruise holds, which the thumb pushes for.
float s_keysSteer = 0;

bool steersByThumb() {
    using KelsaUI::ConfiguracoesControles, KelsaUI::EstadoControles;
    return s_thumb || (byTouch() && ConfiguracoesControles::TipoDeDirecao() != EstadoControles::k_Setas);
}

Thumb landTheThumb() {
    using KelsaUI::EstadoControles;
    const bool round = KelsaUI::ConfiguracoesControles::TipoDeDirecao() == EstadoControles::k_Analogico;
    const char* name = round ? "Direcao redonda" : "Direcao lateral";
    const Ref<Transform> base = KelsaControles::ControlesDeToque::Grupo(name);
    const auto lever = base ? base->get<KelsaControles::AlavancaDeToque>() : nullptr;
    const auto controls = Find::first<KelsaControles::ControlesDeToque>();
    if (!lever || !controls) throw StepFailed(fmt::format("\"{}\" takes no finger", name));
    locate(name); // Fails when it is hidden or covered, as a tap would.
    return {lever, round ? controls->AlcanceDaCurvaNoRedondo() : 1, lever->PontoPara({})};
}

/// -1 to 1, positive to the right.
void pushTheThumb(float steer) {
    if (!s_thumb) {
        if (steer == 0) return;
        s_thumb = landTheThumb();
        SimulatedInput::fingerDown(kThumb, s_thumb->at);
    }
    const Vec2 at = s_thumb->lever->PontoPara({math::clamp(steer, -1, 1) * s_thumb->fullSteer, 0});
    if (at != s_thumb->at) SimulatedInput::fingerMove(kThumb, s_thumb->at = at);
}

void liftTheThumb() {
    if (s_thumb) SimulatedInput::fingerUp(kThumb, std::exchange(s_thumb, std::nullopt)->at);
    s_keysSteer = 0;
}

void hold(Key key, bool down) {
    if ((key == Key::A || key == Key::D) && steersByThumb()) {
        const float side = key == Key::D ? 1 : -1;
        if (down)
            s_keysSteer = side;
        else if (s_keysSteer == side)
            s_keysSteer = 0;
        return pushTheThumb(s_keysSteer);
    }
    const auto pedal = std::ranges::find(kPedals, key, &Pedal::key);
    const auto index = size_t(pedal - std::begin(kPedals));
    if (pedal != std::end(kPedals) && (s_fingers[index] || byTouch())) {
        std::optional<Vec2>& finger = s_fingers[index];
        if (bool(finger) == down) return;
        if (down) {
            finger = locate(pedal->button);
            SimulatedInput::fingerDown(kFirstFinger + int(index), *finger);
        } else {
            SimulatedInput::fingerUp(kFirstFinger + int(index), *std::exchange(finger, std::nullopt));
        }
        return;
    }
    if (Keyboard::held(key) != down) SimulatedInput::key(key, down);
}

CruisePath planPath(const CruisedVehicle& vehicle, const Pose& start, bool keepToTheLane = true) {
    for (const auto& find : cruiseSources().routes) {
        std::vector<Vec3> route = find();
        if (route.empty()) continue;
        if (keepToTheLane) route = keptToTheTrafficsWay(std::move(route));
        // A route planned before he rode off still starts where he stood: riding along it, he joins it where he is.
        if ((route.front() - start.position).flat().length() > kLostBeyond) {
            CruisePath along(route);
            along.advanceTo(start.position);
            if (along.offBy() <= kLostBeyond) return along;
        }
        // Parked off the road graph, as on a square, it first drives onto the road short of where the route joins
        // it, halfway along the road's line back towards him, rather than cutting the corner of what stands between.
        if (route.size() > 1 && (route.front() - start.position).flat().length() > kLostBeyond) {
            const Vec3 back = (route[0] - route[1]).flat().normalized();
            const float alongTheRoad = math::max(dot(start.position - route[0], back), 0.0f);
            route.insert(route.begin(), {start.position, route[0] + back * (alongTheRoad / 2)});
        }
        return CruisePath(route);
    }
    // A cruise that starts at speed keeps to its lane until it could stop.
    return CruisePath(start, math::square(vehicle.speed()) / vehicle.grip());
}

void steer(const CruisedVehicle& vehicle, const Pose& pose, const CruisePath& path) {
    steerTowards(vehicle, pose, path.pointAhead(kLookAhead + kLookAheadTime * vehicle.speed()));
}

/// The fastest speed from which it can still stop, gently, behind the first traffic car on the line.
float speedBehindTraffic(const CruisedVehicle& vehicle, const CruisePath& path) {
    const float braking = vehicle.grip() / 2;
    const float reach = 2 * kGapToCar + math::square(vehicle.speed()) / (2 * braking);
    for (float along = kCarInTheWay; along < reach; along += 1) {
        const Vec3 point = path.pointAhead(along);
        const auto isInTheWay = [&](const Ref<Qzt_CarController>& car) {
            return distance(car->transform()->position(), point) < kCarInTheWay;
        };
        if (std::ranges::any_of(KelsaVeiculos::Frota::Trafego(), isInTheWay))
            return std::sqrt(2 * braking * math::max(along - kGapToCar, 0));
    }
    return math::kInfinity;
}

[[noreturn]] void fail(std::string_view what, Vec3 where) {
    throw StepFailed(fmt::format("{} at {:.1f} {:.1f} {:.1f}", what, where.x, where.y, where.z));
}

/// Where the line leads, from the vehicle's own frame, in degrees off straight ahead; positive to the right.
float bearingOfPath(const CruisedVehicle& vehicle, const Pose& pose, const CruisePath& path) {
    const auto bearingAt = [&](float along) {
        const Vec3 aim = pose.inverseTransformPoint(path.pointAhead(along)).flat();
        return std::atan2(aim.x, aim.z) * math::kRadToDeg;
    };
    const float near = bearingAt(kLookAhead + kLookAheadTime * vehicle.speed());
    // A route that doubles back a few metres on, as one from a dead end does, lies behind.
    const float far = bearingAt(kTurnLookAhead);
    return std::abs(far) > kDoublesBackBeyondDegrees ? far : near;
}

/// Winds the wheel to one side and drives on or backs at a walk, for `seconds` at most; held up by a kerb or a wall,
/// it stops. With `untilFacing` it also stops once the line lies ahead, and says whether it does.
bool manoeuvre(Driver& driver, const CruisedVehicle& vehicle, CruisePath& path, bool backwards, Key side, float seconds,
               bool untilFacing) {
    const float startedAt = Time::now();
    float movedAt = startedAt;
    bool facing = false;
    const Finally letGo(releaseKeys);
    driver.runUntil(
        [&] {
            const std::optional<Pose> pose = vehicle.pose();
            if (!pose) return true;
            path.advanceTo(pose->position);
            if (untilFacing && std::abs(bearingOfPath(vehicle, *pose, path)) < kBackOutUntilDegrees)
                return facing = true;
            hold(Key::A, side == Key::A);
            hold(Key::D, side == Key::D);
            hold(Key::W, !backwards && vehicle.speed() < kBackingSpeed);
            hold(Key::S, backwards ? vehicle.speed() > -kBackingSpeed : vehicle.speed() > kBackingSpeed + kBrakeMargin);
            if (std::abs(vehicle.speed()) > kStuckBelowSpeed) movedAt = Time::now();
            return Time::now() - startedAt > kHeldUpAfter && Time::now() - movedAt > kHeldUpAfter;
        },
        seconds);
    return facing;
}

/// Facing a wall or a kerb, with the road behind, as he stands after parking at a door or in a yard: turns in a few
/// moves until the road lies ahead. Backing with the wheel turned away from the road swings the nose towards it, and
/// so does driving on with the wheel turned towards it; a long truck in a narrow street needs several of each.
void turnTowardsPath(Driver& driver, const CruisedVehicle& vehicle, CruisePath& path) {
    for (int move = 0; move < kMostTurningMoves; ++move) {
        const std::optional<Pose> pose = vehicle.pose();
        if (!pose) return;
        const float bearing = bearingOfPath(vehicle, *pose, path);
        if (std::abs(bearing) <= (move == 0 ? kBackOutBeyondDegrees : kBackOutUntilDegrees)) return;
        const bool backwards = move % 2 == 0;
        const Key side = (bearing > 0) != backwards ? Key::D : Key::A;
        if (manoeuvre(driver, vehicle, path, backwards, side, backwards ? kBackingFor : kTurningOnFor, true)) return;
    }
}

/// Arrived still rolling, it brakes to a stop there, gently, rather than coast past where a job wants it standing.
void stopThere(Driver& driver, const CruisedVehicle& vehicle) {
    constexpr float kBrakingFor = 6, kGentle = 1.2f;
    if (!vehicle.brakesToAStand()) return;
    const Finally letGo(releaseKeys);
    hold(Key::W, false);
    const float from = std::abs(vehicle.speed()), startedAt = Time::now();
    driver.runUntil(
        [&] {
            if (!vehicle.pose() || std::abs(vehicle.speed()) < kStoppedBelow) return true;
            const float allowed = math::max(from - kGentle * (Time::now() - startedAt), 0);
            const bool braking = std::abs(vehicle.speed()) > allowed;
            hold(Key::S, braking && vehicle.speed() > 0);
            hold(Key::W, braking && vehicle.speed() < 0);
            return false;
        },
        kBrakingFor);
}

void noteMove(const CruisedVehicle& vehicle, Vec3 before, const Pose& now) {
    if (vehicle.speed() > kStoppedBelow)
        s_moves.push_back({before, now.position, now.rotation.forward().flat().normalized()});
}

float wrongWay() {
    constexpr float kOnItsLane = 1.8f, kAgainst = -0.5f;
    for (const Move& move : *s_moves) {
        const std::optional<Vec3> way = trafficsWayAt(move.to, kOnItsLane);
        if (way && dot(*way, move.facing) < kAgainst) s_wrongWay += (move.to - move.from).flat().length();
    }
    s_moves.clear();
    return *s_wrongWay;
}

void cruise(Driver& driver, const Step& step) {
    const float speed = step.number(0) / kKmhPerMps;
    const float seconds = step.number(1);
    // Short of a door on the pavement, he stops in the street.
    const float shortOf = step.count() > 2 ? math::max(step.number(2), kArrivedWithin) : kArrivedWithin;
    const std::unique_ptr<CruisedVehicle> vehicle = findVehicle();
    if (!vehicle) throw StepFailed("the player is not driving anything");
    Pose pose = vehicle->pose().value();
    s_wrongWay = 0;
    s_moves.clear();
    bool keptToTheLane = true;
    CruisePath path = planPath(*vehicle, pose);
    // A route that starts across the road, as from a stop, leaves him room to back and turn before it counts as lost.
    const float lostBeyond = kLostBeyond + (path.pointAhead(0) - pose.position).flat().length();
    const float until = Time::now() + seconds;

    // Nosed into something on the way, he backs off with the wheel turned and tries again.
    for (int reversals = 0;; ++reversals) {
        turnTowardsPath(driver, *vehicle, path);
        float movedAt = Time::now();
        bool stuck = false, takenOver = false;
        const Finally letGo(releaseKeys);
        const bool ended = driver.runUntil(
            [&] {
                // A mission's cut-scene takes the vehicle over, as the unloading at the chop shop's bench does.
                if (KelsaMissaoMotoca::CenaDaMissao::Rodando()) return takenOver = true;
                if (!vehicle->pose()) {
                    // Asked out at the end, as a job that takes its vehicle back does.
                    if (path.lengthAhead() < kAsNearAsItGets) return true;
                    fail("the player came off", pose.position);
                }
                const Vec3 before = pose.position;
                pose = *vehicle->pose();
                noteMove(*vehicle, before, pose);
                path.advanceTo(pose.position);
                // Wide of the line, as swinging round onto a road that doubles back, it goes at a walk.
                const float offTheLine = path.offBy() > kWideOfTheLine ? kBackingSpeed + kBrakeMargin : speed;
                const float allowed = math::min(math::min(speed, offTheLine), speedBehindTraffic(*vehicle, path));
                if (allowed < 2 * kStuckBelowSpeed || vehicle->speed() > kStuckBelowSpeed) movedAt = Time::now();
                if (Time::now() - movedAt > kStuckAfter) {
                    // Held up by a wall or a kerb on the way to a door: as near as it gets.
                    if (path.lengthAhead() < kAsNearAsItGets) return true;
                    return stuck = true;
                }
                if (path.offBy() > lostBeyond) fail("lost the road", pose.position);
                steer(*vehicle, pose, path);
                const float toStop = path.lengthAhead() - shortOf;
                const float beforeTheStop = std::sqrt(math::max(toStop, 0) * vehicle->grip());
                keepSpeed(*vehicle, math::min(math::min(allowed, path.safeSpeed(vehicle->grip())), beforeTheStop));
                return path.lengthAhead() < kArrivedWithin || (toStop <= 0 && vehicle->speed() < kStoppedBelow);
            },
            until - Time::now());
        if (!ended || takenOver) return;
        if (!stuck) return stopThere(driver, *vehicle);
        if (reversals == kMostReversals) {
            // Held on its own lane's side, as by a kerb where a large vehicle turns, it tries the route's own line.
            if (!keptToTheLane) fail("stuck", pose.position);
            keptToTheLane = false;
            path = planPath(*vehicle, pose, false);
            reversals = -1;
        }
        releaseKeys();
        // A post or a tree met again on the same line: the next time it backs the other way, and comes at it aslant.
        const bool awayFromPath = reversals % 2 == 0;
        const Key side = (bearingOfPath(*vehicle, pose, path) < 0) == awayFromPath ? Key::D : Key::A;
        manoeuvre(driver, *vehicle, path, true, side, kReversingFor, false);
    }
}

} // namespace

void releaseKeys() {
    liftTheThumb();
    for (const Pedal& pedal : kPedals) {
        if (pedal.key != Key::A && pedal.key != Key::D) hold(pedal.key, false);
        SimulatedInput::key(pedal.key, false);
    }
    for (const size_t side : {2, 3}) {
        if (s_fingers[side])
            SimulatedInput::fingerUp(kFirstFinger + int(side), *std::exchange(s_fingers[side], std::nullopt));
    }
}

std::unique_ptr<CruisedVehicle> findVehicle() {
    for (const auto& find : cruiseSources().vehicles) {
        if (std::unique_ptr<CruisedVehicle> vehicle = find()) return vehicle;
    }
    return nullptr;
}

/// Along the arc that leads to the point. A key is held for as long as the steering falls short.
void steerTowards(const CruisedVehicle& vehicle, const Pose& pose, Vec3 point) {
    const Vec3 aim = pose.inverseTransformPoint(point).flat();
    const float wanted =
        aim.z > 0 ? vehicle.steeringFor(2 * aim.x / math::max(aim.lengthSquared(), 1)) : math::sign(aim.x);
    constexpr float kDeadZone = 0.01f;
    // A thumb pushes as far as the turn wants; the bike or car winds its steering on from there, as from a key.
    if (steersByThumb()) return pushTheThumb(std::abs(wanted) > kDeadZone ? wanted : 0);
    hold(Key::D, wanted > kDeadZone && wanted > vehicle.steering());
    hold(Key::A, wanted < -kDeadZone && wanted < vehicle.steering());
}

void keepSpeed(const CruisedVehicle& vehicle, float wanted) {
    hold(Key::W, vehicle.speed() < wanted);
    hold(Key::S, vehicle.speed() > wanted + kBrakeMargin);
}

void leadFrom(std::vector<Vec3>& route, Vec3 vehicle) {
    constexpr float kOffTheRoad = 3;
    if (route.empty() || distance(route.front().flat(), vehicle.flat()) > kOffTheRoad)
        route.insert(route.begin(), vehicle);
}

CruiseSources& cruiseSources() {
    static CruiseSources sources;
    return sources;
}

void addCruiseCommands(Driver& driver) {
    driver.addCommand("cruise KMH S [METRES]", [&driver](const Step& step) { cruise(driver, step); });
    driver.addField("kmh", [] {
        if (const std::optional<float> car = demoCarKmh()) return *car;
        const std::unique_ptr<CruisedVehicle> vehicle = findVehicle();
        return vehicle ? vehicle->speed() * kKmhPerMps : 0.0f;
    });
    driver.addField("wrongway", [] { return wrongWay(); });
    // How far the keys have wound the steering of what he rides or drives, -1..1, and how far a curvature of 1/100 m
    // would want it, as a window's play steers by keys for a point ahead; null on foot.
    driver.addField("steer", []() -> Json {
        constexpr float kCurvature = 0.01f;
        const std::unique_ptr<CruisedVehicle> vehicle = findVehicle();
        if (!vehicle) return Json();
        return Json::object().set("now", vehicle->steering()).set("per100m", vehicle->steeringFor(kCurvature));
    });
    driver.addField("touchsteer", []() -> Json {
        using KelsaControles::ControlesDeToque;
        const Ref<ControlesDeToque> controls = Find::first<ControlesDeToque>();
        if (!controls || controls->Onde() == ControlesDeToque::Contexto::APe) return Json();
        return controls->Virar();
    });
    driver.addField("rpm", [] {
        const std::unique_ptr<CruisedVehicle> vehicle = findVehicle();
        return vehicle ? vehicle->rpm() : 0;
    });
    driver.addField("gear", [] {
        const std::unique_ptr<CruisedVehicle> vehicle = findVehicle();
        return vehicle ? vehicle->gear() : 0;
    });
}

} // namespace drive
