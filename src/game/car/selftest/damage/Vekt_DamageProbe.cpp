/*
 * Holds the working parts of a car damage test: recording named results, measuring dents, finding
 * a flat lane for the crash and putting the scene back afterwards. The static measurements work on
 * plain vertex lists, and their member versions feed them the stored meshes of the damage part of
 * `car`. Event listeners add to counters and a peak impulse on the probe, but only once
 * `SubscribeListeners` has run and while `car` is set. Results pile up in `results` until
 * `WriteReport` turns them into one file. `RestoreAll` ends a run: it goes by the flags and saved
 * values that the run left in the fields, so these must be set when a change is made.
 */
#include "game/car/selftest/damage/Vekt_DamageProbe.h"

#include "engine/core/Json.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Queries.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_Events.h"
#include "game/car/camera/Vekt_Camera.h"
#include "game/car/damage/Vekt_DamageMechanics.h"
#include "game/car/damage/Vekt_DeformationSolver.h"
#include "game/car/input/Vekt_Input.h"
#include "game/car/settings/Vekt_Settings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace {

const char* const kFolder = "Vekt_DamageProbe";
/// Cells of 1.5 cm: vertices of two panels closer than that sit on one seam.
constexpr float kSeamCellScale = 66.66667f;
// The square of 0.015, so a squared distance can be compared with it without taking a root.
constexpr float kSeamRadiusSquared = 0.000225f;
// Limits how many vertices one cell stores, and so how many comparisons each later vertex in that
// cell costs.
constexpr size_t kSeamCellSamples = 24;

/// Visits every vertex pair that both lists hold, mesh by mesh; a mesh missing on either side is skipped.
template <typename Visit>
void ForEachPair(const Vekt_DamageProbe::MeshList& original, const Vekt_DamageProbe::MeshList& damaged, Visit visit) {
    const size_t meshes = std::min(original.size(), damaged.size());
    for (size_t i = 0; i < meshes; ++i) {
        const std::vector<Vec3>& rest = original[i].meshVerts;
        const std::vector<Vec3>& dented = damaged[i].meshVerts;
        // Extra vertices on the longer side are ignored, so lists of unequal length still give a
        // result for the part they share.
        const size_t count = std::min(rest.size(), dented.size());
        for (size_t j = 0; j < count; ++j) visit(int(i), (dented[j] - rest[j]).length());
    }
}

int32_t SeamCell(float value) {
    const float scaled = std::floor(value * kSeamCellScale);
    if (scaled == std::numeric_limits<float>::infinity()) return 0;
    return int32_t(scaled);
}

// Packs three cell numbers into one key, 21 bits each, 63 bits in all. The mask also cuts off the
// sign bits of negative cells, so -1 becomes 0x1FFFFF and cannot spill into the next axis. Cells
// 2^21 apart on an axis share a key, which does no harm because the seam search still compares
// real distances.
uint64_t SeamKey(Vec3 pos) {
    constexpr uint64_t mask = (uint64_t(1) << 21) - 1;
    const uint64_t x = uint64_t(uint32_t(SeamCell(pos.x))) & mask;
    const uint64_t y = uint64_t(uint32_t(SeamCell(pos.y))) & mask;
    const uint64_t z = uint64_t(uint32_t(SeamCell(pos.z))) & mask;
    return x | (y << 21) | (z << 42);
}

} // namespace

const char* Vekt_DamageProbe::TierName(Vekt_DeformationTier tier) {
    switch (tier) {
    case Vekt_DeformationTier::Full: return "Full";
    case Vekt_DeformationTier::Softened: return "Softened";
    case Vekt_DeformationTier::Legacy: return "Legacy";
    case Vekt_DeformationTier::Dormant: return "Dormant";
    }
    // Reached only by a value outside the enumerators above.
    return "?";
}

// The tolerance grows with the larger magnitude: 1000 and 1000.0005 differ by about 0.0005, under
// a tolerance of 0.001, and count as equal. The tiny lower bound matters at zero: without it the
// tolerance for 0 and 0 would be 0, and the strict comparison would call them different.
bool Vekt_DamageProbe::NearlyEqual(float a, float b) {
    const float tolerance =
        std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 8 * std::numeric_limits<float>::denorm_min());
    return std::abs(a - b) < tolerance;
}

void Vekt_DamageProbe::Check(std::string name, bool pass, std::string detail) {
    // Logging has to come before the next line, which moves both strings away.
    Log::info("Vekt_DamageProbe: {}{} — {}", pass ? "PASS " : "FAIL ", name, detail);
    results.push_back({std::move(name), pass, std::move(detail)});
}

Vekt_DamageProbe::ProbeReport Vekt_DamageProbe::BuildReport() const {
    ProbeReport report;
    report.checks = results;
    // The flag is only ever cleared here, so a report without checks keeps its initial value.
    for (const CheckResult& each : results)
        if (!each.pass) report.allPass = false;
    return report;
}

std::string Vekt_DamageProbe::ReportJson(const ProbeReport& report) {
    return Vekt_ProbeReportJson(report);
}

std::string Vekt_DamageProbe::WriteReport() {
    const ProbeReport report = BuildReport();
    const std::string path = Vekt_WriteProbeReport("Vekt_DamageProbe", kFolder, "report_", ReportJson(report));
    // On failure the last report path keeps naming the previous report that was written.
    if (path.empty()) return {};
    m_LastReportPath = path;
    Log::info("Vekt_DamageProbe: DONE allPass={} -> {}", report.allPass ? "True" : "False", path);
    return path;
}

void Vekt_DamageProbe::OnZone(Ref<Vekt_CarController> eventCar, int, float) {
    // The test for `car` comes first because two null references would otherwise compare equal and
    // count an event.
    if (car && eventCar == car) ++zoneEvents;
}

void Vekt_DamageProbe::OnDamaged(Ref<Vekt_CarController> eventCar) {
    if (car && eventCar == car) ++damagedEvents;
}

void Vekt_DamageProbe::OnRepaired(Ref<Vekt_CarController> eventCar) {
    if (car && eventCar == car) ++repairedEvents;
}

void Vekt_DamageProbe::OnCarCollision(Ref<Vekt_CarController> eventCar, const Contact& collision) {
    TrackWallImpulse(eventCar, collision.otherObject.get(), collision.impulse);
}

void Vekt_DamageProbe::TrackWallImpulse(Ref<Vekt_CarController> eventCar, const SceneObject* other, Vec3 impulse) {
    if (!car || eventCar != car || !wall || other != wall.get()) return;
    // Keeps the highest value seen, in units of the damage part's impulse scale: an impulse of
    // length 15000 gives 2. Nothing here lowers it again, so a new crash needs it set back to 0
    // first.
    crashMaxScaledImpulse = std::max(crashMaxScaledImpulse, impulse.length() / ImpulseScale);
}

// Every vertex pair weighs the same, so a dense mesh counts for more than a coarse one.
// Displacements of 0, 0 and 0.3 give 0.1, and no pairs at all give 0. The sum is a double so that
// many small displacements are not lost to rounding.
float Vekt_DamageProbe::DentMean(const MeshList& original, const MeshList& damaged) {
    double sum = 0;
    int64_t pairs = 0;
    ForEachPair(original, damaged, [&](int, float displacement) {
        sum += displacement;
        ++pairs;
    });
    return pairs == 0 ? 0.0f : float(sum / double(pairs));
}

float Vekt_DamageProbe::DentMax(const MeshList& original, const MeshList& damaged) {
    float best = 0;
    ForEachPair(original, damaged, [&](int, float displacement) { best = std::max(best, displacement); });
    return best;
}

int Vekt_DamageProbe::DeepestDentMeshIndex(const MeshList& original, const MeshList& damaged) {
    int index = -1;
    float best = 0;
    ForEachPair(original, damaged, [&](int mesh, float displacement) {
        // The strict comparison against a start of 0 leaves -1 when no vertex moved, and gives a
        // tie to the earlier mesh.
        if (displacement > best) {
            best = displacement;
            index = mesh;
        }
    });
    return index;
}

namespace {
const Vekt_Damage* DamageOf(const Ref<Vekt_CarController>& car) {
    return car ? car->Damage().get() : nullptr;
}
} // namespace

// Without a car or a damage part this reads as undented, so a result of 0 does not prove that
// there was anything to measure.
float Vekt_DamageProbe::DentMean() const {
    const Vekt_Damage* damage = DamageOf(car);
    return damage ? DentMean(damage->originalMeshData, damage->damagedMeshData) : 0.0f;
}

float Vekt_DamageProbe::DentMax() const {
    const Vekt_Damage* damage = DamageOf(car);
    return damage ? DentMax(damage->originalMeshData, damage->damagedMeshData) : 0.0f;
}

int Vekt_DamageProbe::DeepestDentMeshIndex() const {
    const Vekt_Damage* damage = DamageOf(car);
    return damage ? DeepestDentMeshIndex(damage->originalMeshData, damage->damagedMeshData) : -1;
}

float Vekt_DamageProbe::ProfileMax(const std::optional<Profile>& profile) {
    float best = 0;
    if (profile)
        for (const float each : *profile) best = std::max(best, each);
    return best;
}

// Returns -1 when the profiles cannot be compared, which real drift never gives. A caller that
// tests only for a small drift would accept that value, so it must also rule out negatives.
float Vekt_DamageProbe::ProfileMaxDrift(const std::optional<Profile>& a, const std::optional<Profile>& b) {
    if (!a || !b || a->empty() || b->empty() || a->size() != b->size()) return -1;
    float best = 0;
    for (size_t i = 0; i < a->size(); ++i) best = std::max(best, std::abs((*a)[i] - (*b)[i]));
    return best;
}

float Vekt_DamageProbe::MaxVertexDrift(const std::vector<Vec3>* a, const std::vector<Vec3>* b) {
    // Lists that cannot be compared give the largest float, so a test for small drift fails on
    // them. Two empty lists do compare, with a drift of 0.
    if (!a || !b || a->size() != b->size()) return std::numeric_limits<float>::max();
    float best = 0;
    for (size_t i = 0; i < a->size(); ++i) best = std::max(best, ((*a)[i] - (*b)[i]).length());
    return best;
}

int Vekt_DamageProbe::ProfileDentedCount(const std::optional<Profile>& profile, float threshold) {
    if (!profile) return 0;
    return int(std::count_if(profile->begin(), profile->end(), [&](float each) { return each > threshold; }));
}

// Compares each triangle's normal at rest with its normal after damage, both in mesh space, so no
// transform is needed. A mesh without triangles, or whose two vertex lists differ in length, adds
// nothing to either count.
int Vekt_DamageProbe::CountFlippedTriangles(std::span<const MeshSample> meshes, int& totalTriangles) {
    totalTriangles = 0;
    int flipped = 0;
    for (const MeshSample& mesh : meshes) {
        if (!mesh.rest || !mesh.damaged || !mesh.triangles || mesh.rest->size() != mesh.damaged->size()) continue;
        const std::vector<Vec3>& rest = *mesh.rest;
        const std::vector<Vec3>& dented = *mesh.damaged;
        const size_t count = rest.size();
        for (const std::vector<uint32_t>& indices : *mesh.triangles) {
            // Stops before an incomplete triple at the end: 7 indices give triangles at 0 and 3,
            // and the last index is left out.
            for (size_t t = 0; t + 2 < indices.size(); t += 3) {
                const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
                // A triangle that points past the vertex list is left out of the total as well, so
                // the total holds only triangles that were really compared.
                if (a >= count || b >= count || c >= count) continue;
                ++totalTriangles;
                const Vec3 restNormal = cross(rest[b] - rest[a], rest[c] - rest[a]);
                const Vec3 dentedNormal = cross(dented[b] - dented[a], dented[c] - dented[a]);
                // A negative dot product means that the face turned by more than 90 degrees:
                // normals (0, 0, 1) and (0, 0.1, -1) give -1. A triangle squashed to no area gives
                // 0 and counts as not flipped.
                if (dot(restNormal, dentedNormal) < 0) ++flipped;
            }
        }
    }
    return flipped;
}

// Sorts vertices into a grid by their rest position and compares each one with the vertices
// already stored in its own cell. Storing while walking the meshes means that a pair is met once,
// when its later vertex arrives. Neighbouring cells are not searched, so a counted pair both
// shares a cell and lies within the seam radius.
float Vekt_DamageProbe::MaxSeamDisplacementMismatch(std::span<const MeshSample> meshes, int& pairCount) {
    pairCount = 0;
    if (meshes.empty()) return -1;
    std::unordered_map<uint64_t, std::vector<SeamSample>> cells;
    cells.reserve(4096);
    float best = -1;
    for (size_t i = 0; i < meshes.size(); ++i) {
        const MeshSample& mesh = meshes[i];
        if (!mesh.rest || !mesh.damaged || mesh.rest->size() != mesh.damaged->size()) continue;
        for (size_t j = 0; j < mesh.rest->size(); ++j) {
            const Vec3 rest = (*mesh.rest)[j];
            // The rest position picks the cell, so two panels that damage has pulled apart are
            // still matched along their common seam.
            const Vec3 pos = mesh.toCar.transformPoint(rest);
            // A displacement is a direction, so it goes through the transform without the
            // translation. In the car's frame, displacements of differently placed or rotated
            // meshes can be compared.
            const Vec3 disp = mesh.toCar.transformVector((*mesh.damaged)[j] - rest);
            std::vector<SeamSample>& cell = cells[SeamKey(pos)];
            if (cell.capacity() == 0) cell.reserve(2);
            for (const SeamSample& sample : cell) {
                // Vertices of the same mesh are not a seam between panels, however close they lie.
                if (sample.mesh == int(i)) continue;
                const Vec3 apart = sample.pos - pos;
                if (dot(apart, apart) > kSeamRadiusSquared) continue;
                ++pairCount;
                // Panels that move together give 0 however deep the dent. If one side moves 0.1
                // and the other stays, the mismatch is 0.1.
                best = std::max(best, (sample.disp - disp).length());
            }
            // Once the cell is full, later vertices are still compared with the stored ones but
            // are not stored themselves.
            if (cell.size() < kSeamCellSamples) cell.push_back({int(i), pos, disp});
        }
    }
    return pairCount == 0 ? -1.0f : best;
}

// Ground must have been found at all three points down the lane. The result keeps the car's
// clearance: with the car at height 2.0 over ground at 1.2 and lane ground at 1.5, the lane
// position gets height 2.3.
std::optional<Vec3> Vekt_DamageProbe::LaneFrom(Vec3 carPosition, float xOffset, float a, std::optional<float> d,
                                               std::optional<float> c, std::optional<float> b) {
    if (!d || !c || !b) return std::nullopt;
    // Only the spread of the three lane heights counts, not the ground under the car: 10.0, 10.2
    // and 10.4 pass, while 10.0, 10.2 and 10.6 are refused.
    if (std::max({*b, *c, *d}) - std::min({*b, *c, *d}) > 0.5f) return std::nullopt;
    const Vec3 start = LaneStart(carPosition, xOffset);
    // Keeps the car's height above the ground.
    return Vec3{start.x, carPosition.y - a + *d, start.z};
}

// With known ground the anchor sits 1.75 above it, whatever the lane's height; without it, 1 above
// the lane position. For a lane height of 0.8, ground at 0.2 gives 1.95 and unknown ground gives
// 1.8.
Vec3 Vekt_DamageProbe::WallAnchorFrom(Vec3 lanePos, std::optional<float> groundAtWall) {
    const Vec3 anchor = lanePos + Vec3{0, 0, WallDistance};
    if (groundAtWall) return {anchor.x, *groundAtWall + 1.75f, anchor.z};
    return anchor + Vec3{0, 1, 0};
}

namespace {

const Mesh* LiveMeshOf(const Ref<MeshRenderer>& filter) {
    if (!filter) return nullptr;
    const Asset<Mesh> mesh = filter->mesh();
    return mesh ? mesh.get() : nullptr;
}

/// The damage part's meshes as the fold and seam measurements take them, up to the smallest of its three lists.
std::vector<Vekt_DamageProbe::MeshSample> SamplesOf(const Vekt_CarController& car, const Vekt_Damage& damage) {
    std::vector<Vekt_DamageProbe::MeshSample> samples;
    const size_t count =
        std::min({damage.meshFilters.size(), damage.originalMeshData.size(), damage.damagedMeshData.size()});
    const Mat4 worldToCar = car.transform()->worldToLocal();
    for (size_t i = 0; i < count; ++i) {
        Vekt_DamageProbe::MeshSample sample;
        const Ref<MeshRenderer>& filter = damage.meshFilters[i];
        // A missing filter keeps its place, so that mesh indices stay those of the damage part.
        if (filter) {
            // The sample points into the damage part's own lists, so it must not be kept past a
            // change to them.
            sample.rest = &damage.originalMeshData[i].meshVerts;
            sample.damaged = &damage.damagedMeshData[i].meshVerts;
            // Takes a vertex from mesh space to the world and then into the car's frame, reading
            // from right to left.
            sample.toCar = worldToCar * filter->transform()->localToWorld();
            // Without a live mesh the triangles stay null: the fold count then skips this sample,
            // but the seam measurement can still use it.
            if (const Mesh* mesh = LiveMeshOf(filter)) sample.triangles = &mesh->data().subMeshes;
        }
        samples.push_back(sample);
    }
    return samples;
}

} // namespace

int Vekt_DamageProbe::CountFlippedTriangles(int& totalTriangles) const {
    totalTriangles = 0;
    const Vekt_Damage* damage = DamageOf(car);
    if (!damage) return 0;
    // The temporary list lives until the call has returned, so the span made from it stays valid
    // throughout.
    return CountFlippedTriangles(SamplesOf(*car, *damage), totalTriangles);
}

float Vekt_DamageProbe::MaxSeamDisplacementMismatch(int& pairCount) const {
    pairCount = 0;
    const Vekt_Damage* damage = DamageOf(car);
    if (!damage) return -1;
    return MaxSeamDisplacementMismatch(SamplesOf(*car, *damage), pairCount);
}

// Compares the renderer's current mesh, not the stored damaged one, with the rest shape, so it
// shows whether a dent has reached the mesh being drawn. A bad index or a missing mesh gives 0,
// the same as an undented one.
float Vekt_DamageProbe::LiveMeshDelta(int index) const {
    const Vekt_Damage* damage = DamageOf(car);
    if (!damage || index < 0 || size_t(index) >= damage->meshFilters.size() ||
        size_t(index) >= damage->originalMeshData.size())
        return 0;
    const Mesh* mesh = LiveMeshOf(damage->meshFilters[size_t(index)]);
    if (!mesh) return 0;
    const std::vector<Vec3>& live = mesh->data().positions;
    const std::vector<Vec3>& rest = damage->originalMeshData[size_t(index)].meshVerts;
    float best = 0;
    for (size_t j = 0; j < std::min(live.size(), rest.size()); ++j) best = std::max(best, (live[j] - rest[j]).length());
    return best;
}

float Vekt_DamageProbe::LiveMeshDeltaMax() const {
    float best = 0;
    for (const float each : LiveMeshDeltaProfile()) best = std::max(best, each);
    return best;
}

std::vector<float> Vekt_DamageProbe::LiveMeshDeltaProfile() const {
    std::vector<float> profile;
    const Vekt_Damage* damage = DamageOf(car);
    if (!damage) return profile;
    // Each filter gets an entry, with 0 for a missing one, so positions match the damage part's
    // indices and two profiles of the same car can be compared entry by entry.
    for (size_t i = 0; i < damage->meshFilters.size(); ++i) profile.push_back(LiveMeshDelta(int(i)));
    return profile;
}

bool Vekt_DamageProbe::IsHiddenMeshCandidate(int index) const {
    const Vekt_Damage* damage = DamageOf(car);
    if (!damage || index < 0 || size_t(index) >= damage->meshFilters.size()) return false;
    const Ref<MeshRenderer>& filter = damage->meshFilters[size_t(index)];
    // An object that is already inactive is refused. `RestoreAll` switches `hiddenMeshObject` on
    // without looking at its earlier state.
    if (!filter || !filter->object()->activeInHierarchy()) return false;
    return size_t(index) < damage->damagedMeshData.size() &&
           !damage->damagedMeshData[size_t(index)].meshVerts.empty() && size_t(index) < damage->originalMeshData.size();
}

// A box that only touches the view does not count as outside. False also comes back without a
// camera or a car, so it does not prove that the car is visible.
bool Vekt_DamageProbe::IsVehicleOutsideFrustum(const Camera* camera) const {
    if (!camera || !car) return false;
    const Ref<RigidBody> body = car->Rigid();
    const Vec3 centre = body ? body->worldCenterOfMass() : car->transform()->position();
    return camera->frustum().overlap(Bounds(centre, Vec3{6, 6, 6})) == Frustum::Overlap::Outside;
}

// Casts down from 3 above the point over a length of 500, so it finds ground from 3 above to 497
// below. On failure the height is 0, which could also be a real height, so callers must look at
// the returned flag.
bool Vekt_DamageProbe::GroundYAt(Vec3 point, float& groundY) const {
    groundY = 0;
    std::array<RayHit, 64> hits;
    const int count =
        Physics::raycastAll(point + Vec3{0, 3, 0}, Vec3{0, -1, 0}, hits, 500, Layers::kAll, Triggers::Ignore);
    const Transform* carTransform = car ? car->transform().get() : nullptr;
    const Transform* wallTransform = wall ? wall->transform().get() : nullptr;
    std::optional<RayHit> nearest;
    for (int i = 0; i < count; ++i) {
        const RayHit& hit = hits[size_t(i)];
        if (!hit.collider) continue;
        const Transform* at = hit.collider->transform().get();
        // Parts of the car and the wall are passed over, or a roof above the ground would be taken
        // for the ground itself.
        if (carTransform && at->isChildOf(carTransform)) continue;
        if (wallTransform && at->isChildOf(wallTransform)) continue;
        // Looks for the smallest distance instead of relying on the order of the hits.
        if (!nearest || hit.distance < nearest->distance) nearest = hit;
    }
    if (!nearest) return false;
    groundY = nearest->point.y;
    return true;
}

// Measures the ground under the car and at three points down the lane, and leaves the judgement to
// `LaneFrom`. The output position is written only on success.
bool Vekt_DamageProbe::TryPlaceLane(float xOffset, Vec3& lanePos) const {
    if (!car) return false;
    const Vec3 position = car->transform()->position();
    float a = 0;
    if (!GroundYAt(position, a)) return false;
    const Vec3 start = LaneStart(position, xOffset);
    const auto ground = [&](float ahead) -> std::optional<float> {
        float y = 0;
        if (!GroundYAt(start + Vec3{0, 0, ahead}, y)) return std::nullopt;
        return y;
    };
    // The heights go in by distance, at 0, 6 and 12, which is the order d, c, b of the parameters.
    const std::optional<Vec3> lane = LaneFrom(position, xOffset, a, ground(0), ground(6), ground(WallDistance));
    if (!lane) return false;
    lanePos = *lane;
    return true;
}

Vec3 Vekt_DamageProbe::WallAnchor(Vec3 lanePos) const {
    float y = 0;
    const bool found = GroundYAt(lanePos + Vec3{0, 0, WallDistance}, y);
    return WallAnchorFrom(lanePos, found ? std::optional<float>(y) : std::nullopt);
}

// Each listener added here has its matching removal at the top of `RestoreAll`; a new one needs
// both, or events would go on reaching the probe after the run.
void Vekt_DamageProbe::SubscribeListeners() {
    Vekt_Events::OnVektZoneDamaged.add(this, &Vekt_DamageProbe::OnZone);
    Vekt_Events::OnVektDamaged.add(this, &Vekt_DamageProbe::OnDamaged);
    Vekt_Events::OnVektRepaired.add(this, &Vekt_DamageProbe::OnRepaired);
    Vekt_Events::OnVektCollision.add(this, &Vekt_DamageProbe::OnCarCollision);
}

// Listeners go first, so that nothing the restore does is counted as part of the run. Most steps
// depend on a flag or a reference that is cleared afterwards, so a second call does not write
// saved values again.
void Vekt_DamageProbe::RestoreAll() {
    Vekt_Events::OnVektZoneDamaged.remove(this, &Vekt_DamageProbe::OnZone);
    Vekt_Events::OnVektDamaged.remove(this, &Vekt_DamageProbe::OnDamaged);
    Vekt_Events::OnVektRepaired.remove(this, &Vekt_DamageProbe::OnRepaired);
    Vekt_Events::OnVektCollision.remove(this, &Vekt_DamageProbe::OnCarCollision);

    if (addedMechComponent) destroy(addedMechComponent.get());
    addedMechComponent = nullptr;
    // A solver of the probe's own goes with its object; only the car's own is switched back on.
    const bool solverAdded = bool(addedSolverObject);
    if (addedSolverObject) destroy(addedSolverObject.get());
    addedSolverObject = nullptr;
    if (hiddenMeshObject) hiddenMeshObject->setActive(true);
    hiddenMeshObject = nullptr;

    if (solverUnderTest && !solverAdded) {
        if (solverInstantRepairMutated) solverUnderTest->instantRepair = savedInstantRepair;
        // Starts from whether the probe left the solver off, so a solver that was off for another
        // reason stays off.
        bool enable = solverDisabledByUs;
        if (solverMaxParticlesMutated) {
            solverUnderTest->maxParticlesPerMesh = savedMaxParticlesPerMesh;
            // Islands built under the lowered cap are built again under the car's own.
            if (solverUnderTest->enabled()) {
                solverUnderTest->setEnabled(false);
                enable = true;
            }
        }
        // Enabling comes last, once the repair mode and the particle cap are back, so the solver
        // starts with the car's own values.
        if (enable) solverUnderTest->setEnabled(true);
    }
    solverInstantRepairMutated = false;
    solverDisabledByUs = false;
    solverMaxParticlesMutated = false;
    solverUnderTest = nullptr;

    if (budgetCameraDisabledByUs && budgetCameraUnderTest) budgetCameraUnderTest->setEnabled(true);
    budgetCameraUnderTest = nullptr;
    budgetCameraDisabledByUs = false;

    // Writes true instead of a saved value, so the flag may be set only by a run that turned the
    // setting off while it was on.
    if (budgetEnabledMutated)
        if (const Asset<Vekt_Settings> settings = Vekt_Settings::Instance()) settings->deformationBudgetEnabled = true;
    budgetEnabledMutated = false;
    Vekt_DeformationBudget::SetBudgetOverride(-1);
    Vekt_DeformationBudget::SetMemoryCapOverride(-1);

    // Both timers share one flag, so both must be saved before it is set.
    if (mechTimersMutated && mechUnderTest) {
        mechUnderTest->fireIgnitionDelay = savedFireIgnitionDelay;
        mechUnderTest->fireToEngineDeathTime = savedFireDeathTime;
    }
    mechTimersMutated = false;
    mechUnderTest = nullptr;

    // Clearing the wall also makes `TrackWallImpulse` ignore any further contact until a new wall
    // is set.
    if (wall) destroy(wall.get());
    wall = nullptr;
    if (repairStationDisabledByUs && repairStation) repairStation->setActive(true);
    if (teleporterDisabledByUs && teleporter) teleporter->setActive(true);

    // The saved name means something only while the flag is set, so an unchanged car never
    // receives the empty default.
    if (saveNameMutated && car)
        if (const Ref<Vekt_Damage> damage = car->Damage()) damage->saveName = savedSaveName;
    saveNameMutated = false;

    // Control goes back as it was before the run, not simply on.
    if (canControlDisabled && car) car->canControl = originalCanControl;
    if (inputsFlagsCaptured && car)
        if (const Ref<Vekt_Input> input = car->Inputs()) {
            input->applyBrakeOnDisable = originalApplyBrakeOnDisable;
            input->applyHandBrakeOnDisable = originalApplyHandBrakeOnDisable;
        }
    // These flags are cleared even when the car is gone, so a later call cannot write this run's
    // values into another car.
    canControlDisabled = false;
    inputsFlagsCaptured = false;
    repairStationDisabledByUs = false;
    teleporterDisabledByUs = false;
}
