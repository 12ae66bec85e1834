// Vekt_Damage: set-up, contacts and dents.
#include "game/car/damage/Vekt_Damage.h"

#include "engine/physics/Collider.h"
#include "engine/physics/WheelCollider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_Events.h"
#include "game/car/damage/Vekt_DamageMechanics.h"
#include "game/car/damage/Vekt_DeformationSolver.h"
#include "game/car/damage/Vekt_DetachablePart.h"
#include "game/car/damage/Vekt_Octree.h"
#include "game/car/lights/Vekt_Light.h"
#include "game/car/lights/Vekt_Lights.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

#include <limits>

namespace {

constexpr float kImpulseScale = 7500; ///< N·s to one unit of damage
// Reached at 75,000 N·s; harder hits count the same.
constexpr float kMaximumImpulse = 10;

bool approximately(float a, float b) {
    // Allows a millionth of the larger value, so around 100 a difference of 0.0001 is the limit.
    // The tiny floor makes two zeros compare as equal, which a strict test against zero would not.
    return math::abs(b - a) <
           std::max(1e-6f * std::max(math::abs(a), math::abs(b)), std::numeric_limits<float>::min() * 8);
}

// Gives a zero vector for a length of 0.00001 or less, so a contact right at the centre pushes
// nowhere instead of dividing by almost zero.
Vec3 normalizedOrZero(Vec3 vector) {
    const float length = vector.length();
    return length > 1e-5f ? vector / length : Vec3();
}

/// Falls from 1 at the centre to 0.5 at the edge of the radius.
float nearWeight(float distance2, float radius2) {
    // Works on squared distances, so the weight drops slowly at first: at half the radius the
    // ratio is 0.25 and the weight 0.875. Beyond the radius it stays at 0.5.
    return 1 - 0.5f * std::min(distance2 / radius2, 1.0f);
}

} // namespace

Vekt_Damage::Vekt_Damage() {
    cancellationTokenSource = std::make_shared<std::atomic<bool>>(false);
}

Vekt_Damage::Vekt_Damage(const Vekt_Damage& other) = default;

Vekt_Damage::~Vekt_Damage() = default;

bool Vekt_Damage::IsUnderWheelModel(const Transform& transform, const std::vector<Ref<Vekt_WheelCollider>>& wheels) {
    for (const Ref<Vekt_WheelCollider>& wheel : wheels)
        if (wheel && wheel->wheelModel && transform.isChildOf(wheel->wheelModel.get())) return true;
    return false;
}

// Runs once. Collects the car's meshes, parts, lights and wheels if installation is automatic,
// records the rest state, and adds the helper components that are switched on but absent.
void Vekt_Damage::Initialize() {
    if (initialized) return;
    const Ref<Vekt_CarController> car = CarController();
    if (automaticInstallation && car) {
        const Inactive inactive = processInactiveGameobjects ? Inactive::Include : Inactive::Skip;
        const std::vector<Ref<Vekt_WheelCollider>>& carWheels = car->AllWheelColliders();
        meshFilters.clear();
        for (const Ref<MeshRenderer>& renderer : car->getAllInChildren<MeshRenderer>(inactive)) {
            // Every mesh of ours stays readable, so none is skipped for that.
            if (!renderer || !renderer->mesh() || IsUnderWheelModel(*renderer->transform(), carWheels)) continue;
            // The same renderer listed twice would be dented twice by one hit.
            if (std::ranges::find(meshFilters, renderer) == meshFilters.end()) meshFilters.push_back(renderer);
        }
        parts = car->getAllInChildren<Vekt_DetachablePart>(inactive);
        lights = car->getAllInChildren<Vekt_Light>(inactive);
        // Taken in the car's own order, since the wheel records are filled and read by that index.
        wheels = carWheels;
    }
    // The mesh copies and their rest shapes wait for the first dent, unless a soft body is built from them.
    if (softBodyDeformation || (car && car->getInChildren<Vekt_DeformationSolver>(Inactive::Include))) CheckMeshData();
    CheckWheelData();

    // The pointer argument is there for its type alone: it tells the lambda which component to
    // look for.
    const auto ensurePart = [&]<class Part>(Part*, const char* name) {
        const SceneEntity& searchFrom = car ? static_cast<const SceneEntity&>(*car) : *this;
        // Inactive ones count too, so a component that is merely switched off does not get a
        // double.
        if (searchFrom.getInChildren<Part>(Inactive::Include)) return;
        const Ref<SceneObject> holder = SceneObject::create(name, object());
        holder->transform()->setLocalPosition({});
        holder->transform()->setLocalRotation(Quat::identity());
        const Ref<Part> part = holder->add<Part>();
        if (car) part->Initialize(car);
    };
    if (mechanicalDamage) ensurePart(static_cast<Vekt_DamageMechanics*>(nullptr), "Vekt_DamageMechanics");
    if (softBodyDeformation) ensurePart(static_cast<Vekt_DeformationSolver*>(nullptr), "Vekt_DeformationSolver");

    // Set last: the damage, repair and apply steps do nothing until it is true.
    initialized = true;
    // DamageWheel measures the detachment grace from this moment.
    _spawnTime = Time::now();
}

// Gives the car its own meshes and records their rest shape. The entries of meshFilters must not
// be null here. The present vertices are taken as rest, so running this on a dented mesh would
// make the dents permanent.
void Vekt_Damage::CheckMeshData() {
    const size_t count = meshFilters.size();
    originalMeshData.assign(count, {});
    damagedMeshData.assign(count, {});
    authoredNormals.assign(count, {});
    for (size_t i = 0; i < count; ++i) {
        MeshRenderer& renderer = *meshFilters[i];
        Asset<Mesh> mesh = renderer.mesh();
        // The entry stays empty, so that the later indices still match meshFilters.
        if (!mesh) continue;
        // The template's mesh is shared by every car; the dents go into a copy of this car's own.
        if (std::ranges::find(instancedMeshes, mesh) == instancedMeshes.end()) {
            mesh = mesh->copy();
            renderer.setMesh(mesh);
            // Listed so that a second run, or a second renderer with this same copy, does not copy
            // it again.
            instancedMeshes.push_back(mesh);
        }
        originalMeshData[i].meshVerts = mesh->positions();
    }
    for (size_t i = 0; i < count; ++i) damagedMeshData[i].meshVerts = originalMeshData[i].meshVerts;
    // Normals are kept where there is one per vertex; otherwise the entry stays empty.
    for (size_t i = 0; i < count; ++i)
        if (const Asset<Mesh> mesh = meshFilters[i]->mesh();
            mesh && !mesh->data().normals.empty() &&
            mesh->data().normals.size() == originalMeshData[i].meshVerts.size())
            authoredNormals[i] = mesh->data().normals;
    seamNormalGroups.clear();
    if (recalculateNormals && preserveAuthoredNormals && weldSeamNormals) BuildAllSeamNormalGroups();
}

// Takes the wheels' present placement as their rest. A missing wheel still gets an entry, which
// keeps the records in step with the car's list.
void Vekt_Damage::CheckWheelData() {
    originalWheelData.clear();
    damagedWheelData.clear();
    const Ref<Vekt_CarController> car = CarController();
    if (!car) return;
    for (const Ref<Vekt_WheelCollider>& wheel : car->AllWheelColliders()) {
        OriginalWheelPos placement;
        if (wheel) placement = {wheel->transform()->localPosition(), wheel->transform()->localRotation()};
        originalWheelData.push_back(placement);
        damagedWheelData.push_back(placement);
    }
}

// Contacts.

void Vekt_Damage::OnCollision(const Contact& contact) {
    // Turns a contact into a bounded impulse, charges it to a zone, and passes it to the meshes,
    // wheels, parts and lights. The dents are stored here; writing them to the meshes waits for
    // CheckDamage.
    if (!enabled()) return;
    const int otherLayer = contact.otherObject ? contact.otherObject->layer() : 0;
    if ((damageFilter & Layers::bit(otherLayer)) == 0) return;
    float impulse = contact.impulse.length() / kImpulseScale;
    // Light touches are zeroed here and dropped by the test below.
    if (impulse < minimumCollisionImpulse) impulse = 0;
    impulse = std::min(impulse, kMaximumImpulse);
    // Written this way round so that an impulse that is not a number is refused too.
    if (!(impulse > 0)) return;
    // Without contact points the one from an earlier hit stays in use.
    if (!contact.points.empty()) contactPoint = contact.points.front();
    const Ref<Vekt_CarController> car = CarController();

    bool zoneChanged = false;
    if (trackZoneHealth && contactPoint && car) {
        // The zones are created by the first tracked hit; until then the readouts report an
        // undamaged car.
        if (zoneHealth.size() < 4) zoneHealth = {100, 100, 100, 100};
        const Vec3 local = car->transform()->inverseTransformPoint(contactPoint->point);
        Vekt_DamageZone zone;
        // The longer axis decides: a contact at x 0.9, z -2.1 is Rear, and one at x -1.0, z 0.4 is
        // Left. Equal lengths go to front or rear.
        if (math::abs(local.z) >= math::abs(local.x))
            zone = local.z >= 0 ? Vekt_DamageZone::Front : Vekt_DamageZone::Rear;
        else
            zone = local.x >= 0 ? Vekt_DamageZone::Right : Vekt_DamageZone::Left;
        float& health = zoneHealth[size_t(zone)];
        const float old = health;
        // An impulse of 4 with a multiplier of 5 takes 100 down to 80, and the event reports 0.8.
        health = math::clamp(old - impulse * zoneDamageMultiplier, 0.0f, 100.0f);
        // A zone already at zero cannot drop further, so more hits there send no event.
        if (!approximately(health, old)) {
            Vekt_Events::Event_OnVektZoneDamaged(car, int(zone), health / 100);
            zoneChanged = true;
        }
    }

    bool applied = false;
    if (meshDeformation && !meshFilters.empty()) {
        DamageMesh(impulse);
        applied = true;
    }
    if (wheelDamage && car && !car->AllWheelColliders().empty()) {
        DamageWheel(impulse);
        applied = true;
    }
    if (partDamage && !parts.empty()) {
        DamagePart(impulse);
        applied = true;
    }
    if (lightDamage && car && car->Lights() && !car->Lights()->lights.empty()) {
        DamageLight(impulse);
        applied = true;
    }
    if (applied) {
        // Leaves the writing to the next CheckDamage, so several contacts before it share one mesh
        // update and one event.
        deformingNow = true;
        deformed = false;
        // A new hit cancels a repair that was asked for but has not begun; MarkDamaged deals with
        // one under way.
        repairNow = false;
        MarkDamaged();
    } else if (zoneChanged) {
        // Nothing has to be written, but the car must count as damaged, since CheckRepair skips a
        // car marked as repaired.
        repairNow = false;
        MarkDamaged();
    }
}

// Pushes vertices near the contact and stores them in damagedMeshData. If a solver owns the meshes
// it gets the impact instead, and the stored vertices are not touched here.
void Vekt_Damage::DamageMesh(float impulse) {
    const Ref<Vekt_CarController> car = CarController();
    if (!car || !initialized || meshFilters.empty() || !contactPoint) return;
    // Must come first: everything below needs the rest and damaged copies, which may not have been
    // taken yet.
    EnsureMeshData();

    if (SolverOwnsMeshes()) {
        Solver()->InjectImpact(contactPoint->point, contactPoint->normal, deformationMultiplier * impulse);
        return;
    }

    const Vec3 carDir = normalizedOrZero(car->transform()->inverseTransformPoint(contactPoint->point));
    if (octrees.size() != meshFilters.size()) octrees.resize(meshFilters.size());
    const float radius = deformationRadius, radius2 = radius * radius;
    for (size_t i = 0; i < meshFilters.size() && i < damagedMeshData.size(); ++i) {
        const Ref<MeshRenderer>& renderer = meshFilters[i];
        if (!renderer || !renderer->mesh() || !renderer->object()->activeSelf()) continue;
        std::unique_ptr<Vekt_Octree>& octree = octrees[i];
        // Built at the first hit and from the rest shape, so later dents do not call for a new
        // tree.
        if (!octree) {
            octree = std::make_unique<Vekt_Octree>(renderer);
            for (const Vec3 vertex : originalMeshData[i].meshVerts) octree->Insert(vertex);
        }
        const Transform& space = *renderer->transform();
        // Point and direction are in the renderer's own space, like the vertices, so the radius is
        // measured in that space as well.
        const Vec3 point = space.inverseTransformPoint(contactPoint->point);
        const Vec3 direction = deformationDirectionMode == DeformationDirectionMode::Corrected
                                   ? space.inverseTransformDirection(contactPoint->normal)
                                   : -carDir;
        const Vec3 nearest = NearestVertexWithOctree(int(i), point);
        // Spares the walk over all vertices when even the nearest rest vertex is out of reach.
        if ((nearest - point).lengthSquared() > radius2) continue;

        std::vector<Vec3>& dented = damagedMeshData[i].meshVerts;
        const std::vector<Vec3>& rest = originalMeshData[i].meshVerts;
        for (size_t v = 0; v < dented.size(); ++v) {
            const float distance2 = (dented[v] - point).lengthSquared();
            if (distance2 > radius2) continue;
            // Falls off in a straight line: with a radius of 0.5, a vertex 0.25 away gets half the
            // push.
            const float falloff = 1 - std::min(std::sqrt(distance2) / radius, 1.0f);
            // With falloff 0.5, impulse 2 and multiplier 1 the vertex moves 0.1. Repeated hits add
            // up.
            dented[v] += direction * (falloff * impulse * (deformationMultiplier / 10));
            if (maximumDamage > 0 && v < rest.size()) {
                const Vec3 offset = dented[v] - rest[v];
                // The limit counts from the rest shape, not from the last hit: with a maximum of
                // 0.4, an offset of 0.5 is cut to 0.4 in the same direction. A maximum of zero
                // switches the limit off.
                if (offset.lengthSquared() > maximumDamage * maximumDamage)
                    dented[v] = rest[v] + offset.normalized() * maximumDamage;
            }
        }
    }
}

// Answers from the rest-shape tree that DamageMesh builds beforehand. Without a tree it logs a
// warning and returns the origin.
Vec3 Vekt_Damage::NearestVertexWithOctree(int meshIndex, Vec3 point) {
    if (meshIndex >= 0 && size_t(meshIndex) < octrees.size() && octrees[size_t(meshIndex)])
        return octrees[size_t(meshIndex)]->FindNearestVertex(point);
    Log::warning("Invalid Octree or mesh index.");
    return {};
}

// Works on the stored wheel positions, which start from the last damaged place and so add up over
// hits. The wheels themselves move in CheckDamage.
void Vekt_Damage::DamageWheel(float impulse) {
    const Ref<Vekt_CarController> car = CarController();
    if (!car || !initialized || !contactPoint) return;
    if (originalWheelData.empty() || damagedWheelData.empty()) CheckWheelData();
    const Vec3 point = contactPoint->point;
    // Points from the car's position out to the contact; it is subtracted further down, so the
    // wheel is pushed inwards.
    const Vec3 push = normalizedOrZero(point - car->transform()->position());
    const float radius2 = wheelDamageRadius * wheelDamageRadius;
    for (size_t i = 0; i < wheels.size() && i < damagedWheelData.size() && i < originalWheelData.size(); ++i) {
        const Ref<Vekt_WheelCollider>& wheel = wheels[i];
        if (!wheel || !wheel->object()->activeSelf() || !wheel->WheelCollider()) continue;
        const engine::WheelCollider& collider = *wheel->WheelCollider();
        // A cube as wide as the wheel's diameter, so a contact within it has distance zero and
        // full weight.
        const Bounds box(collider.transform()->transformPoint(collider.center()),
                         Vec3::one() * (collider.radius() * 2));
        const float distance2 = box.distanceSquared(point);
        if (!(distance2 < radius2)) continue;
        // With multiplier 1, impulse 3 and a squared distance half that of the radius, this is 3 /
        // 30 * 0.75 = 0.075.
        const float amount = wheelDamageMultiplier * impulse / 30 * nearWeight(distance2, radius2);
        const Transform& parent = *wheel->transform()->parent();
        const Vec3 world = parent.transformPoint(damagedWheelData[i].wheelPosition);
        const Vec3 moved = car->transform()->inverseTransformPoint(world - push * amount);
        // Past the limit the wheel comes off, provided detachment is on and the grace period since
        // Initialize is over. The limit does not hold the position back: it is stored either way.
        if (maximumDamage > 0 && (moved - originalWheelData[i].wheelPosition).length() > maximumDamage &&
            wheelDetachment && wheel->object()->activeSelf() && Time::now() - _spawnTime > spawnDetachGrace)
            DetachWheel(wheel);
        damagedWheelData[i].wheelPosition = moved;
    }
}

// Skips a disabled wheel without an event. The event follows the detachment, so listeners are told
// after the fact.
void Vekt_Damage::DetachWheel(Ref<Vekt_WheelCollider> wheel) {
    const Ref<Vekt_CarController> car = CarController();
    if (!car || !initialized || !wheel || !wheel->enabled()) return;
    wheel->DetachWheel();
    Vekt_Events::Event_OnVektWheelDetached(car, wheel);
}

void Vekt_Damage::DamagePart(float impulse) {
    if (!CarController() || !initialized || parts.empty() || !contactPoint) return;
    const Vec3 point = contactPoint->point;
    const float radius2 = partDamageRadius * partDamageRadius;
    for (const Ref<Vekt_DetachablePart>& part : parts) {
        if (!part || !part->object()->activeSelf()) continue;
        // Measured to the bounds of the first collider, which suits large panels better than their
        // origin; the origin serves where there is no collider.
        const float distance2 = !part->partColliders.empty() && part->partColliders.front()
                                    ? part->partColliders.front()->bounds().distanceSquared(point)
                                    : (part->transform()->position() - point).lengthSquared();
        if (distance2 <= radius2) part->OnCollision(partDamageMultiplier * impulse * nearWeight(distance2, radius2));
    }
}

// Like DamagePart, but the distance runs to the light's own position, and a light exactly at the
// radius is left out.
void Vekt_Damage::DamageLight(float impulse) {
    if (!CarController() || !initialized || lights.empty() || !contactPoint) return;
    const Vec3 point = contactPoint->point;
    const float radius2 = lightDamageRadius * lightDamageRadius;
    for (const Ref<Vekt_Light>& light : lights) {
        if (!light || !light->object()->activeSelf()) continue;
        const float distance2 = (light->transform()->position() - point).lengthSquared();
        if (distance2 < radius2) light->OnCollision(lightDamageMultiplier * impulse * nearWeight(distance2, radius2));
    }
}

// The apply step.

void Vekt_Damage::WriteMesh(int meshIndex) {
    // The index must lie within both meshFilters and damagedMeshData; neither is checked here.
    const Ref<MeshRenderer>& renderer = meshFilters[size_t(meshIndex)];
    if (!renderer || !renderer->mesh()) return;
    Asset<Mesh> mesh = renderer->mesh();
    MeshData& data = mesh->edit();
    // If the vertex counts differ, the mesh keeps its positions, since its triangles refer to
    // vertices by index.
    if (damagedMeshData[size_t(meshIndex)].meshVerts.size() == data.positions.size())
        data.positions = damagedMeshData[size_t(meshIndex)].meshVerts;
    // Normals and bounds follow from the positions, so both come after the copy.
    if (recalculateNormals) RecalculateMeshNormals(*mesh, meshIndex);
    if (recalculateBounds) mesh->resetBounds();
}

// Brings the stored damage to the scene, once for the hits gathered since the last time.
void Vekt_Damage::CheckDamage() {
    const Ref<Vekt_CarController> car = CarController();
    if (!deformingNow || deformed || !car || !initialized) return;
    deformingNow = false;
    deformed = true;
    Vekt_Events::Event_OnVektDamaged(car);
    // A solver that owns the meshes writes them itself; copying the stored vertices over them
    // would undo its work.
    if (!SolverOwnsMeshes())
        for (size_t i = 0; i < meshFilters.size() && i < damagedMeshData.size(); ++i) WriteMesh(int(i));
    const std::vector<Ref<Vekt_WheelCollider>>& carWheels = car->AllWheelColliders();
    for (size_t i = 0; i < carWheels.size() && i < damagedWheelData.size(); ++i)
        if (carWheels[i]) carWheels[i]->transform()->setLocalPosition(damagedWheelData[i].wheelPosition);
}

void Vekt_Damage::onUpdate() {
    // Goes before CheckDamage, so that a repair asked for after a hit sets the stored positions
    // back before they are written out.
    CheckRepair();
    CheckDamage();
    // Comes last, so a repair begun in CheckRepair gets its first look in the same frame.
    if (repairPending) PollSolverRepair();
}

// Readouts.

float Vekt_Damage::GetZoneHealth(Vekt_DamageZone zone) const {
    if (zoneHealth.size() < 4) return 1;
    return math::clamp01(zoneHealth.at(size_t(zone)) / 100);
}

float Vekt_Damage::GetOverallDamageRatio() const {
    if (zoneHealth.size() < 4) return 0;
    float sum = 0;
    for (size_t i = 0; i < 4; ++i) sum += math::clamp(zoneHealth[i], 0.0f, 100.0f);
    // Healths of 100, 50, 100 and 75 add up to 325, which gives 1 - 325 / 400 = 0.1875.
    return 1 - sum / 400;
}

float Vekt_Damage::GetWheelDamageOffset(int wheelIndex) const {
    if (wheelIndex < 0 || size_t(wheelIndex) >= damagedWheelData.size() ||
        size_t(wheelIndex) >= originalWheelData.size())
        return 0;
    // Compares the stored records, not the wheel's transform, so a hit shows here before
    // CheckDamage has moved the wheel.
    return (damagedWheelData[size_t(wheelIndex)].wheelPosition - originalWheelData[size_t(wheelIndex)].wheelPosition)
        .length();
}

Ref<Vekt_DeformationSolver> Vekt_Damage::Solver() {
    const Ref<Vekt_CarController> car = CarController();
    return car ? car->DeformationSolver() : nullptr;
}

// Decides who writes the meshes: if true, dents and repairs go through the solver, otherwise
// through damagedMeshData. Asked afresh at each use, because the solver can be switched on or off.
bool Vekt_Damage::SolverOwnsMeshes() {
    const Ref<Vekt_DeformationSolver> solver = Solver();
    return solver && solver->object()->activeInHierarchy() && solver->enabled() && solver->OwnsMeshes();
}

// Goes through every vertex at once on the calling thread. The result is in the local space of the
// given transform; a missing or empty mesh gives the origin.
Vec3 Vekt_Damage::NearestVertexRaw(const Transform& space, const MeshRenderer& mesh, Vec3 worldPoint) {
    const Vec3 point = space.inverseTransformPoint(worldPoint);
    Vec3 best;
    float bestDistance = std::numeric_limits<float>::infinity();
    if (mesh.mesh())
        for (const Vec3 vertex : mesh.mesh()->positions())
            if (const float distance = (vertex - point).lengthSquared(); distance < bestDistance) {
                bestDistance = distance;
                best = vertex;
            }
    return best;
}

// The same search on a worker. The vertices are copied first, so the mesh may change meanwhile.
// The result is written as the search goes on, so wait for the task before reading it.
Vekt_Damage::NearestVertexSearch Vekt_Damage::NearestVertex(const Transform& space, const MeshRenderer& mesh,
                                                            Vec3 worldPoint) {
    // Reload drops the token, so a search after it needs a new one.
    if (!cancellationTokenSource) cancellationTokenSource = std::make_shared<std::atomic<bool>>(false);
    const Vec3 point = space.inverseTransformPoint(worldPoint);
    std::vector<Vec3> vertices = mesh.mesh() ? mesh.mesh()->positions() : std::vector<Vec3>();
    auto result = std::make_shared<Vec3>();
    Task task = Jobs::run([point, vertices = std::move(vertices), result,
                           token = std::shared_ptr<std::atomic<bool>>(cancellationTokenSource)] {
        float bestDistance = std::numeric_limits<float>::infinity();
        for (const Vec3 vertex : vertices) {
            // Ends the task with an exception, so a cancelled search is not mistaken for a
            // finished one.
            if (*token) throw std::runtime_error("the nearest-vertex search was cancelled");
            if (const float distance = (vertex - point).lengthSquared(); distance < bestDistance) {
                bestDistance = distance;
                *result = vertex;
            }
        }
    });
    return {std::move(task), std::move(result)};
}

// Life.

void Vekt_Damage::Reload() {
    // Drops requests and waiting work but leaves repaired and deformed as they are.
    repairNow = deformingNow = repairPending = false;
    if (const Ref<Vekt_DeformationSolver> solver = Solver(); solver && solver->IslandsBuilt())
        solver->BakeAndSleepAll();
    if (cancellationTokenSource) {
        *cancellationTokenSource = true;
        // Searches already started keep their own reference to the raised token; later ones get a
        // fresh token and are not cancelled with them.
        cancellationTokenSource = nullptr;
    }
    // With no contact the damage steps return early until a new hit brings one.
    contactPoint.reset();
}

void Vekt_Damage::onDestroy() {
    // Stops searches still running, which hold the token themselves and do not need this object.
    if (cancellationTokenSource) *cancellationTokenSource = true;
    instancedMeshes.clear();
}
