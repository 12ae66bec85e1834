/*
 * Builds and edits traffic lanes, answers small questions about them, and makes wheel colliders
 * for a vehicle. The order of a lane's waypoints is that of its children in the scene: an edit
 * adds or moves children, and relink then rebuilds the list and the links from them. Whether a
 * lane is a circuit is not stored but read from the link between its last and first waypoint, so
 * it must be read before relink overwrites the links.
 */
#include "game/vehicles/traffic/Qzt.h"

#include "engine/physics/WheelCollider.h"
#include "engine/render/Renderer.h"
#include "game/vehicles/traffic/Qzt_SceneManager.h"

namespace {

bool isCircuit(const Qzt_Lane& lane) {
    return lane.waypoints.size() > 1 && lane.waypoints.back()->nextWaypoint == lane.waypoints.front();
}

// Refills lane.waypoints from the lane's children and links them in that order. For A, B, C an
// open lane leaves A without a previous and C without a next; a circuit joins C to A both ways. A
// single waypoint is never joined to itself.
void relink(Qzt_Lane& lane, bool circuit) {
    std::vector<Ref<Qzt_Waypoint>>& chain = lane.waypoints;
    lane.getAllInChildren(chain);
    circuit = circuit && chain.size() > 1;
    for (size_t i = 0; i < chain.size(); ++i) {
        chain[i]->previousWaypoint = i > 0 ? chain[i - 1] : circuit ? chain.back() : nullptr;
        chain[i]->nextWaypoint = i + 1 < chain.size() ? chain[i + 1] : circuit ? chain.front() : nullptr;
    }
    lane.UpdateLane();
}

// Adds it as a child only; the caller must relink before the lane's list and links include it.
Ref<Qzt_Waypoint> addWaypoint(Qzt_Lane& lane, Vec3 position) {
    const Ref<SceneObject> object = SceneObject::create("Waypoint", &lane);
    object->transform()->setPosition(position);
    return object->add<Qzt_Waypoint>();
}

/// It keeps to its neighbour's speed.
Ref<Qzt_Waypoint> addBeside(const Qzt_Waypoint& neighbour, int siblingsOn, Vec3 position) {
    Qzt_Lane& lane = *neighbour.connectedLane;
    const bool circuit = isCircuit(lane);
    const Ref<Qzt_Waypoint> waypoint = addWaypoint(lane, position);
    waypoint->targetSpeed = neighbour.targetSpeed;
    // With the neighbour at index 2, siblingsOn 1 puts the new one at 3, right after it; 0 puts it
    // at 2 and pushes the neighbour to 3.
    waypoint->transform()->setSiblingIndex(neighbour.transform()->siblingIndex() + siblingsOn);
    relink(lane, circuit);
    return waypoint;
}

Ref<Qzt_Waypoint> findFlagged(const Qzt_Lane& lane, bool Qzt_Waypoint::*flag) {
    for (const Ref<Qzt_Waypoint>& waypoint : lane.waypoints)
        if (waypoint && waypoint.get()->*flag) return waypoint;
    return nullptr;
}

// Gives all waypoints the first one's coordinate on that axis, measured in the lane's own space.
// For X, (2, 0, 5) and (3, 1, 9) become (2, 0, 5) and (2, 1, 9). The axis must be 0, 1 or 2.
void align(Qzt_Lane& lane, int axis) {
    for (const Ref<Qzt_Waypoint>& waypoint : lane.waypoints) {
        Vec3 position = waypoint->transform()->localPosition();
        position[axis] = lane.waypoints.front()->transform()->localPosition()[axis];
        waypoint->transform()->setLocalPosition(position);
    }
    lane.UpdateLane();
    Log::info("Aligned all waypoints {} positions of the lane {}", "XYZ"[axis], lane.name());
}

} // namespace

bool Qzt::EqualVehicleType(Qzt_VehicleTypes::VehicleType type, const Qzt_Lane& lane) {
    // Picked by the numeric value of type, so the order here must follow the enum: 4 reads
    // supportedTaxi. A value of 9 or more is not supported by any lane.
    const std::array supported{lane.supportedLight,  lane.supportedMedium, lane.supportedHeavy,
                               lane.supportedSedan,  lane.supportedTaxi,   lane.supportedBus,
                               lane.supportedExotic, lane.supportedVan,    lane.supportedPolice};
    return size_t(type) < supported.size() && supported[size_t(type)];
}

// The line has no ends, so the result may lie behind onLine. From the origin along (0, 0, 2), the
// point (3, 0, 4) gives (0, 0, 4).
Vec3 Qzt::NearestPointOnLine(Vec3 onLine, Vec3 direction, Vec3 point) {
    const Vec3 along = direction.normalized();
    return onLine + along * dot(point - onLine, along);
}

// The corners may come in any order, since the limits are sorted per axis: with (5, 0, 0) and (1,
// 2, 0), the value (7, -1, 3) becomes (5, 0, 0).
Vec3 Qzt::ClampVector(Vec3 value, Vec3 a, Vec3 b) {
    return minEach(maxEach(value, minEach(a, b)), maxEach(a, b));
}

Ref<Qzt_Waypoint> Qzt::FindFirstWaypointOfLane(const Qzt_Lane& lane) {
    return findFlagged(lane, &Qzt_Waypoint::firstWaypoint);
}

Ref<Qzt_Waypoint> Qzt::FindLastWaypointOfLane(const Qzt_Lane& lane) {
    return findFlagged(lane, &Qzt_Waypoint::lastWaypoint);
}

Ref<Qzt_SceneManager> Qzt::CreateSceneManager() {
    const Ref<Qzt_SceneManager> manager = Find::first<Qzt_SceneManager>();
    return manager ? manager : SceneObject::create("Qzt_SceneManager")->add<Qzt_SceneManager>();
}

// Found by name, so once it is renamed the next call creates another.
Ref<SceneObject> Qzt::LaneContainer() {
    const Ref<SceneObject> container = Find::byName(kLaneContainerName);
    return container ? container : SceneObject::create(kLaneContainerName);
}

void Qzt::UpdateEverything() {
    for (const Ref<Qzt_Lane>& lane : Find::all<Qzt_Lane>()) lane->UpdateLane();
    if (const Ref<Qzt_SceneManager> manager = Find::first<Qzt_SceneManager>()) manager->UpdateEverything();
    Log::info("Updated all lanes and their waypoints.");
}

Ref<Qzt_Lane> Qzt::CreateNewLane(const SceneEntity* container) {
    return CreateNewLaneWithWaypoints({}, container);
}

Ref<Qzt_Lane> Qzt::CreateNewLaneWithWaypoints(std::span<const Vec3> positions, const SceneEntity* container) {
    const Ref<Qzt_Lane> lane =
        SceneObject::create("Lane", container ? container : LaneContainer().get())->add<Qzt_Lane>();
    // Children are added in the order given, which relink then keeps; one relink at the end serves
    // them all.
    for (const Vec3 position : positions) addWaypoint(*lane, position);
    relink(*lane, false);
    return lane;
}

Ref<Qzt_Waypoint> Qzt::CreateNewWaypoint(Qzt_Lane& lane, Vec3 position) {
    // On a circuit the new waypoint goes between the last and the first, and the circuit stays
    // closed.
    if (!lane.waypoints.empty()) return CreateNextWaypoint(*lane.waypoints.back(), position);
    const Ref<Qzt_Waypoint> waypoint = addWaypoint(lane, position);
    relink(lane, false);
    return waypoint;
}

Ref<Qzt_Waypoint> Qzt::CreateNextWaypoint(Qzt_Waypoint& after, Vec3 position) {
    return addBeside(after, 1, position);
}

Ref<Qzt_Waypoint> Qzt::CreatePreviousWaypoint(Qzt_Waypoint& before, Vec3 position) {
    return addBeside(before, 0, position);
}

// Places it halfway to the next waypoint. At the end of an open lane nothing is inserted and the
// result is null.
Ref<Qzt_Waypoint> Qzt::InsertWaypoint(Qzt_Waypoint& after) {
    AddWaypointsBetween(after, 1);
    return after.nextWaypoint;
}

void Qzt::AddWaypointsBetween(Qzt_Waypoint& after, int count) {
    if (!after.nextWaypoint) return;
    // Read before the loop, because the first insertion already changes after.nextWaypoint.
    const Vec3 from = after.transform()->position(), to = after.nextWaypoint->transform()->position();
    // Farthest first, since each new one goes right behind after and pushes the earlier ones on: a
    // count of 3 inserts at 0.75, 0.5 and 0.25, which leaves them in driving order.
    for (int i = count; i > 0; --i) CreateNextWaypoint(after, lerp(from, to, float(i) / float(count + 1)));
    Log::info("Inserted a new waypoint on lane {}", after.connectedLane->name());
}

void Qzt::ReOrderWaypoints(Qzt_Lane& lane) {
    // Destroyed waypoints go first, because isCircuit dereferences the ends of the list.
    std::erase(lane.waypoints, nullptr);
    relink(lane, isCircuit(lane));
}

void Qzt::CloseCircuit(Qzt_Lane& lane) {
    relink(lane, true);
    Log::info("Closed circuit of lane  {}", lane.name());
}

void Qzt::BreakCircuit(Qzt_Lane& lane) {
    relink(lane, false);
    Log::info("Breaked circuit of lane  {}", lane.name());
}

void Qzt::ReverseCircuit(Qzt_Lane& lane) {
    // Moving each to the front in turn reverses them: A B C, then B A C, then C B A. The list
    // itself changes only in relink, so isCircuit still sees the old links.
    for (const Ref<Qzt_Waypoint>& waypoint : lane.waypoints) waypoint->transform()->setFirstSibling();
    relink(lane, isCircuit(lane));
    Log::info("Reversed lane  {}", lane.name());
}

void Qzt::AlignX(Qzt_Lane& lane) {
    align(lane, 0);
}

void Qzt::AlignY(Qzt_Lane& lane) {
    align(lane, 1);
}

void Qzt::AlignZ(Qzt_Lane& lane) {
    align(lane, 2);
}

std::vector<Ref<WheelCollider>> Qzt::CreateWheelColliders(Transform& vehicle,
                                                          std::span<const Ref<Transform>> wheelModels) {
    // Checked before anything is created, so a missing model leaves no half-built set in the
    // scene.
    if (wheelModels.empty() || std::ranges::any_of(wheelModels, [](const auto& model) { return !model; })) {
        Log::error(
            "You haven't choosen your wheel models properly. Please select all of your wheel models before creating wheel colliders. Script needs to know their sizes and positions, aye?");
        return {};
    }
    const Ref<SceneObject> holder = SceneObject::create("Wheel Colliders", &vehicle);
    std::vector<Ref<WheelCollider>> wheels;
    for (const Ref<Transform>& model : wheelModels) {
        const Ref<SceneObject> object = SceneObject::create(model->name(), holder);
        object->transform()->setPosition(model->position());
        wheels.push_back(object->add<WheelCollider>());
        // Half the height of the drawn box: a wheel 0.7 m high gets a radius of 0.35. Without a
        // renderer the collider keeps its default radius.
        if (const auto drawn = model->getInChildren<Renderer>()) wheels.back()->setRadius(drawn->bounds().extents.y);
    }
    Log::info("Created wheel colliders for {}", vehicle.name());
    return wheels;
}
