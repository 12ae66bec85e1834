/*
 * Assembles the lab's list of entries and supplies the factories that make them, one for each kind
 * of entry. Build passes a single list through the category methods, which append to it, as
 * BuildWheels does with the results of S, A and T. A factory creates a shared entry, lets fill set
 * the common fields and then moves in the callbacks, which run only later against a context. Apart
 * from that, the code can strike a car for a damage test, at a point worked out from the bounds of
 * its renderers.
 */
#include "game/car/lab/Vekt_FeatureLabCatalog.h"

#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/damage/Vekt_Damage.h"
#include "game/car/damage/Vekt_DeformationSolver.h"

Vekt_FeatureLabEntries Vekt_FeatureLabCatalog::Build() {
    Vekt_FeatureLabEntries list;
    // Only spares reallocations while the list grows; more than 96 entries would still fit.
    list.reserve(96);
    // The order of these calls is the order of the finished list, and so the order in which
    // Vekt_FeatureLab captures and resets. Moving a category changes which setter has the last
    // word in the first reset pass.
    BuildAssists(list);
    BuildEngine(list);
    BuildDrivetrain(list);
    BuildPhysicsAero(list);
    BuildWheels(list);
    BuildCamera(list);
    BuildLights(list);
    BuildAudioVfx(list);
    BuildDamage(list);
    BuildSystems(list);
    return list;
}

namespace {

// Sets what all kinds of entry have in common through the base type, so a new common field needs
// adding only here. The strings and the availability callback arrive by value and are moved on,
// which leaves the factories' own parameters used up after the call.
void fill(Vekt_FeatureLabEntry& entry, std::string id, Vekt_FeatureLabCategory cat, std::string name, std::string desc,
          Vekt_FeatureLabEntry::Availability avail, std::string availReason, std::string hint) {
    entry.id = std::move(id);
    entry.category = cat;
    entry.name = std::move(name);
    entry.description = std::move(desc);
    entry.availability = std::move(avail);
    entry.availabilityReason = std::move(availReason);
    entry.vehicleHint = std::move(hint);
}

} // namespace

std::shared_ptr<Vekt_FeatureLabToggle> Vekt_FeatureLabCatalog::T(std::string id, Vekt_FeatureLabCategory cat,
                                                                 std::string name, std::string desc,
                                                                 std::function<bool(const Ctx&)> get,
                                                                 std::function<void(const Ctx&, bool)> set, Avail avail,
                                                                 std::string availReason, std::string hint) {
    auto entry = std::make_shared<Vekt_FeatureLabToggle>();
    fill(*entry, std::move(id), cat, std::move(name), std::move(desc), std::move(avail), std::move(availReason),
         std::move(hint));
    // The callbacks outlive the Build call that supplied them, so they must not capture that
    // method's locals by reference; whatever they need has to come from the context they are
    // given.
    entry->get = std::move(get);
    entry->set = std::move(set);
    return entry;
}

std::shared_ptr<Vekt_FeatureLabSlider>
Vekt_FeatureLabCatalog::S(std::string id, Vekt_FeatureLabCategory cat, std::string name, std::string desc,
                          std::function<float(const Ctx&)> get, std::function<void(const Ctx&, float)> set,
                          std::string unit, std::string format, float min, float max, Avail avail,
                          std::string availReason, std::string hint) {
    auto entry = std::make_shared<Vekt_FeatureLabSlider>();
    fill(*entry, std::move(id), cat, std::move(name), std::move(desc), std::move(avail), std::move(availReason),
         std::move(hint));
    entry->get = std::move(get);
    entry->set = std::move(set);
    entry->unit = std::move(unit);
    entry->format = std::move(format);
    // The range is stored as given and no value is clamped to it here. A setter that needs a hard
    // limit applies its own, as the ride height entry does with clamp01.
    entry->min = min;
    entry->max = max;
    return entry;
}

std::shared_ptr<Vekt_FeatureLabEnum> Vekt_FeatureLabCatalog::E(std::string id, Vekt_FeatureLabCategory cat,
                                                               std::string name, std::string desc,
                                                               std::vector<std::string> labels,
                                                               std::function<int32_t(const Ctx&)> get,
                                                               std::function<void(const Ctx&, int32_t)> set,
                                                               Avail avail, std::string availReason, std::string hint) {
    auto entry = std::make_shared<Vekt_FeatureLabEnum>();
    fill(*entry, std::move(id), cat, std::move(name), std::move(desc), std::move(avail), std::move(availReason),
         std::move(hint));
    entry->labels = std::move(labels);
    entry->get = std::move(get);
    entry->set = std::move(set);
    return entry;
}

std::shared_ptr<Vekt_FeatureLabAction>
Vekt_FeatureLabCatalog::A(std::string id, Vekt_FeatureLabCategory cat, std::string name, std::string desc,
                          std::string buttonLabel, std::function<void(const Ctx&)> invoke,
                          std::function<std::string(const Ctx&)> status, Avail avail, std::string availReason,
                          std::string hint) {
    auto entry = std::make_shared<Vekt_FeatureLabAction>();
    fill(*entry, std::move(id), cat, std::move(name), std::move(desc), std::move(avail), std::move(availReason),
         std::move(hint));
    entry->buttonLabel = std::move(buttonLabel);
    entry->invoke = std::move(invoke);
    // A function rather than a fixed text, so the status can follow the car: flatCount, for one,
    // counts the wheels whenever it is called.
    entry->status = std::move(status);
    return entry;
}

// Takes a single callback that returns text and no setter, for rows that only show something.
std::shared_ptr<Vekt_FeatureLabReadout> Vekt_FeatureLabCatalog::R(std::string id, Vekt_FeatureLabCategory cat,
                                                                  std::string name, std::string desc,
                                                                  std::function<std::string(const Ctx&)> read,
                                                                  Avail avail, std::string availReason,
                                                                  std::string hint) {
    auto entry = std::make_shared<Vekt_FeatureLabReadout>();
    fill(*entry, std::move(id), cat, std::move(name), std::move(desc), std::move(avail), std::move(availReason),
         std::move(hint));
    entry->read = std::move(read);
    return entry;
}

// localDirection points from the car towards the side to be hit, in the car's own axes. With (0,
// 0, 1) the point lies on the +z side and the impact pushes back towards -z.
void Vekt_FeatureLabCatalog::InjectPanelTestImpact(Ref<Vekt_CarController> vehicle, Vec3 localDirection) {
    if (!vehicle) return;
    const Ref<Vekt_DeformationSolver> solver = vehicle->DeformationSolver();
    const Ref<Vekt_Damage> damage = vehicle->Damage();
    // Both parts are required before anything happens, so a car is not marked damaged without an
    // impact having been injected.
    if (!solver || !damage) return;
    // Only the rotation is applied, so the car's position and scale stay out of the direction. Its
    // length is kept, which means a longer localDirection also gives a longer vector to
    // InjectImpact.
    const Vec3 direction = vehicle->transform()->rotation() * localDirection;
    const Vec3 point = GetVehicleSurfacePoint(vehicle, localDirection);
    solver->InjectImpact(point, -direction, 2.0f);
    damage->MarkDamaged();
}

// Returns a world position on the car's bounding box, not on the mesh itself. The box is built in
// car space, so its sides follow the car however it is turned; a world-aligned box would swell on
// a car standing at an angle. The vehicle must not be null, which InjectPanelTestImpact has
// checked before calling.
Vec3 Vekt_FeatureLabCatalog::GetVehicleSurfacePoint(Ref<Vekt_CarController> vehicle, Vec3 localDirection) {
    const Ref<Transform> car = vehicle->transform();
    const Mat4 worldToCar = car->worldToLocal();
    Bounds box;
    bool any = false;
    for (const Ref<Renderer>& renderer : vehicle->getAllInChildren<Renderer>()) {
        // Trails and particles can stretch far beyond the body and would push the box, and with it
        // the hit point, away from the car.
        if (!renderer || renderer->kind() == RendererKind::Trail || renderer->kind() == RendererKind::Particles)
            continue;
        Mat4 boundsToCar = worldToCar * renderer->transform()->localToWorld();
        if (renderer->kind() == RendererKind::SkinnedMesh) {
            // A skinned mesh has its bounds measured from the root bone, so that bone's matrix
            // replaces the renderer's own. Without a root bone the renderer's matrix stays in use.
            const Ref<Transform> root = static_cast<const SkinnedMeshRenderer&>(*renderer).rootBone();
            if (root) boundsToCar = worldToCar * root->localToWorld();
        }
        const Bounds local = renderer->localBounds();
        // All eight corners are needed because a part may be turned relative to the car. Seen from
        // above, a square from (-1, -1) to (1, 1) turned by 45 degrees puts those two corners on
        // one line, while the other two reach about 1.41 to either side.
        for (int k = 0; k < 8; ++k) {
            const Vec3 corner = boundsToCar.transformPoint(local.corner(k));
            if (!any) {
                // The first corner opens the box at zero size, so nothing but renderer corners
                // decides how far it reaches.
                box = Bounds(corner, Vec3());
                any = true;
            } else {
                box.encapsulate(corner);
            }
        }
    }
    // With no usable renderer there is no box, and the car's origin, already in world space,
    // serves as the point.
    if (!any) return car->position();

    // Starts at the centre and moves along one axis only, testing z first, then x, then y. For a
    // box from (-1, 0, -2) to (1, 1.4, 2.4) the centre is (0, 0.7, 0.2), and (0, 0, 1) gives (0,
    // 0.7, 2.4). A mixed direction such as (1, 0, 0.1) gives that same point, because any non-zero
    // z wins; a zero vector leaves the centre.
    Vec3 point = box.center;
    if (localDirection.z > 0)
        point.z = box.max().z;
    else if (localDirection.z < 0)
        point.z = box.min().z;
    else if (localDirection.x > 0)
        point.x = box.max().x;
    else if (localDirection.x < 0)
        point.x = box.min().x;
    else if (localDirection.y > 0)
        point.y = box.max().y;
    else if (localDirection.y < 0)
        point.y = box.min().y;
    return car->transformPoint(point);
}
