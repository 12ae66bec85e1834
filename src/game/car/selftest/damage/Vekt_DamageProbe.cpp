#include "game/car/selftest/damage/Vekt_DamageProbe.h"

#include "engine/core/DateTime.h"
#include "engine/core/Json.h"
#include "engine/platform/Files.h"
#include "game/car/Vekt_CarController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace {

const char* const kFolder = "Vekt_DamageProbe";
/// Cells of 1.5 cm: vertices of two panels closer than that sit on one seam.
constexpr float kSeamCellScale = 66.66667f;
constexpr float kSeamRadiusSquared = 0.000225f;
constexpr size_t kSeamCellSamples = 24;

/// Visits every vertex pair that both lists hold, mesh by mesh; a mesh missing on either side is skipped.
template <typename Visit>
void ForEachPair(const Vekt_DamageProbe::MeshList& original, const Vekt_DamageProbe::MeshList& damaged, Visit visit) {
    const size_t meshes = std::min(original.size(), damaged.size());
    for (size_t i = 0; i < meshes; ++i) {
        const std::vector<Vec3>& rest = original[i].meshVerts;
        const std::vector<Vec3>& dented = damaged[i].meshVerts;
        const size_t count = std::min(rest.size(), dented.size());
        for (size_t j = 0; j < count; ++j) visit(int(i), (dented[j] - rest[j]).length());
    }
}

int32_t SeamCell(float value) {
    const float scaled = std::floor(value * kSeamCellScale);
    if (scaled == std::numeric_limits<float>::infinity()) return 0;
    return int32_t(scaled);
}

uint64_t SeamKey(Vec3 pos) {
    constexpr uint64_t mask = (uint64_t(1) << 21) - 1;
    const uint64_t x = uint64_t(uint32_t(SeamCell(pos.x))) & mask;
    const uint64_t y = uint64_t(uint32_t(SeamCell(pos.y))) & mask;
    const uint64_t z = uint64_t(uint32_t(SeamCell(pos.z))) & mask;
    return x | (y << 21) | (z << 42);
}

} // namespace

void Vekt_DamageProbe::Check(std::string name, bool pass, std::string detail) {
    Log::info("Vekt_DamageProbe: {}{} — {}", pass ? "PASS " : "FAIL ", name, detail);
    results.push_back({std::move(name), pass, std::move(detail)});
}

Vekt_DamageProbe::ProbeReport Vekt_DamageProbe::BuildReport() const {
    ProbeReport report;
    report.checks = results;
    for (const CheckResult& each : results)
        if (!each.pass) report.allPass = false;
    return report;
}

std::string Vekt_DamageProbe::ReportJson(const ProbeReport& report) {
    Json checks = Json::array();
    for (const CheckResult& each : report.checks) {
        Json item = Json::object();
        item.add("name", each.name);
        item.add("pass", each.pass);
        item.add("detail", each.detail);
        checks.push(std::move(item));
    }
    Json root = Json::object();
    root.add("allPass", report.allPass);
    root.add("checks", std::move(checks));
    return root.write(JsonStyle::Pretty);
}

std::string Vekt_DamageProbe::WriteReport() {
    const ProbeReport report = BuildReport();
    const std::string folder = Files::dataPath(kFolder);
    const std::string path = Files::join(folder, "report_" + DateTime::localNow().format("yyyyMMdd_HHmmss") + ".json");
    Status written = Files::createFolder(folder);
    if (written) written = Files::writeText(path, ReportJson(report));
    if (!written) {
        Log::error("Vekt_DamageProbe: could not write the report {}: {}", path, written.error());
        return {};
    }
    m_LastReportPath = path;
    Log::info("Vekt_DamageProbe: DONE allPass={} -> {}", report.allPass ? "True" : "False", path);
    return path;
}

void Vekt_DamageProbe::OnZone(Ref<Vekt_CarController> eventCar, int, float) {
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
    crashMaxScaledImpulse = std::max(crashMaxScaledImpulse, impulse.length() / ImpulseScale);
}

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

float Vekt_DamageProbe::ProfileMaxDrift(const std::optional<Profile>& a, const std::optional<Profile>& b) {
    if (!a || !b || a->empty() || b->empty() || a->size() != b->size()) return -1;
    float best = 0;
    for (size_t i = 0; i < a->size(); ++i) best = std::max(best, std::abs((*a)[i] - (*b)[i]));
    return best;
}

float Vekt_DamageProbe::MaxVertexDrift(const std::vector<Vec3>* a, const std::vector<Vec3>* b) {
    if (!a || !b || a->size() != b->size()) return std::numeric_limits<float>::max();
    float best = 0;
    for (size_t i = 0; i < a->size(); ++i) best = std::max(best, ((*a)[i] - (*b)[i]).length());
    return best;
}

int Vekt_DamageProbe::ProfileDentedCount(const std::optional<Profile>& profile, float threshold) {
    if (!profile) return 0;
    return int(std::count_if(profile->begin(), profile->end(), [&](float each) { return each > threshold; }));
}

int Vekt_DamageProbe::CountFlippedTriangles(std::span<const MeshSample> meshes, int& totalTriangles) {
    totalTriangles = 0;
    int flipped = 0;
    for (const MeshSample& mesh : meshes) {
        if (!mesh.rest || !mesh.damaged || !mesh.triangles || mesh.rest->size() != mesh.damaged->size()) continue;
        const std::vector<Vec3>& rest = *mesh.rest;
        const std::vector<Vec3>& dented = *mesh.damaged;
        const std::vector<uint32_t>& indices = *mesh.triangles;
        const size_t count = rest.size();
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            const uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
            if (a >= count || b >= count || c >= count) continue;
            ++totalTriangles;
            const Vec3 restNormal = cross(rest[b] - rest[a], rest[c] - rest[a]);
            const Vec3 dentedNormal = cross(dented[b] - dented[a], dented[c] - dented[a]);
            if (dot(restNormal, dentedNormal) < 0) ++flipped;
        }
    }
    return flipped;
}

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
            const Vec3 pos = mesh.toCar.transformPoint(rest);
            const Vec3 disp = mesh.toCar.transformVector((*mesh.damaged)[j] - rest);
            std::vector<SeamSample>& cell = cells[SeamKey(pos)];
            if (cell.capacity() == 0) cell.reserve(2);
            for (const SeamSample& sample : cell) {
                if (sample.mesh == int(i)) continue;
                const Vec3 apart = sample.pos - pos;
                if (dot(apart, apart) > kSeamRadiusSquared) continue;
                ++pairCount;
                best = std::max(best, (sample.disp - disp).length());
            }
            if (cell.size() < kSeamCellSamples) cell.push_back({int(i), pos, disp});
        }
    }
    return pairCount == 0 ? -1.0f : best;
}

std::optional<Vec3> Vekt_DamageProbe::LaneFrom(Vec3 carPosition, float xOffset, float a, std::optional<float> d,
                                               std::optional<float> c, std::optional<float> b) {
    if (!d || !c || !b) return std::nullopt;
    if (std::max({*b, *c, *d}) - std::min({*b, *c, *d}) > 0.5f) return std::nullopt;
    const Vec3 start = LaneStart(carPosition, xOffset);
    // Keeps the car's height above the ground.
    return Vec3{start.x, carPosition.y - a + *d, start.z};
}

Vec3 Vekt_DamageProbe::WallAnchorFrom(Vec3 lanePos, std::optional<float> groundAtWall) {
    const Vec3 anchor = lanePos + Vec3{0, 0, WallDistance};
    if (groundAtWall) return {anchor.x, *groundAtWall + 1.75f, anchor.z};
    return anchor + Vec3{0, 1, 0};
}
