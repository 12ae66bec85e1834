// Vekt_Damage: the stored damage record.
#include "engine/platform/Settings.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/damage/Vekt_Damage.h"
#include "game/car/damage/Vekt_DeformationSolver.h"
#include "game/car/damage/Vekt_DetachablePart.h"
#include "game/car/lights/Vekt_Light.h"
#include "game/car/settings/Vekt_Settings.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

namespace {

// The stored key, so "Taxi" becomes "Taxi_DamageData". Delete joins the same suffix by itself, so
// a change to it here has to be made there too.
std::string keyOf(std::string_view saveName) {
    return std::string(saveName) + "_DamageData";
}

bool verbose() {
    const Asset<Vekt_Settings> settings = Vekt_Settings::Instance();
    return settings && settings->verboseLog;
}

// An absent list counts as zero, so load loops bounded by this never open an empty optional.
template <class T> size_t countOf(const std::optional<std::vector<T>>& list) {
    return list ? list->size() : 0;
}

/// Whether the stored shapes still fit the car's meshes and wheels, rest arrays included.
bool fits(const Vekt_Damage::DamageData& record, const Vekt_Damage& damage, size_t wheelCount) {
    // A car without meshes fits no record, so its lights, parts and tyres are not restored either.
    if (!record.originalMeshData || !record.damagedMeshData || damage.meshFilters.empty()) return false;
    if (record.originalMeshData->size() != damage.meshFilters.size() ||
        record.damagedMeshData->size() != record.originalMeshData->size())
        return false;
    // Only counts are compared, not positions. One missing renderer or mesh, or one vertex more or
    // less, rejects the whole record, because dents are matched to vertices by index.
    for (size_t i = 0; i < damage.meshFilters.size(); ++i) {
        const Ref<MeshRenderer>& renderer = damage.meshFilters[i];
        if (!renderer || !renderer->mesh()) return false;
        const size_t vertices = size_t(renderer->mesh()->vertexCount());
        if ((*record.damagedMeshData)[i].meshVerts.size() != vertices ||
            (*record.originalMeshData)[i].meshVerts.size() != vertices)
            return false;
    }
    // Wheels are matched by index as well, so both arrays must be exactly as long as the car's
    // wheel list.
    return record.originalWheelData && record.damagedWheelData && record.originalWheelData->size() == wheelCount &&
           record.damagedWheelData->size() == wheelCount;
}

} // namespace

// These strings are the keys in the stored text, so renaming one cuts off the records already
// saved.
void Vekt_Damage::DamageData::fields(JsonFields& field) {
    field("originalMeshData", originalMeshData);
    field("damagedMeshData", damagedMeshData);
    field("originalWheelData", originalWheelData);
    field("damagedWheelData", damagedWheelData);
    field("lightData", lightData);
    field("dataVersion", dataVersion);
    field("zoneHealth", zoneHealth);
    field("partData", partData);
    field("wheelDeflated", wheelDeflated);
}

// Copies the live state into the record. Null lights, parts and wheels still get an entry, so that
// index i means the same object when the record is loaded.
void Vekt_Damage::DamageData::Initialize(Vekt_Damage& damage) {
    originalMeshData = damage.originalMeshData;
    damagedMeshData = damage.damagedMeshData;
    originalWheelData = damage.originalWheelData;
    damagedWheelData = damage.damagedWheelData;
    // The record lives on in the component between saves, so each list is emptied before it is
    // filled. Without this a second save of four lights would hold eight entries.
    lightData.emplace();
    for (const Ref<Vekt_Light>& light : damage.lights) lightData->push_back(light && light->broken);
    // Load reads zones, parts and tyres only from version 1 up.
    dataVersion = 1;
    zoneHealth = damage.zoneHealth;
    partData.emplace();
    for (const Ref<Vekt_DetachablePart>& part : damage.parts)
        partData->push_back(part ? PartState{part->strength, part->Broken()} : PartState{});
    // Taken from the car's own wheel list, which load walks too, and not from the component's
    // wheels. Without a car the list is present but empty, and load then touches no tyre.
    wheelDeflated.emplace();
    if (const Ref<Vekt_CarController> car = damage.CarController())
        for (const Ref<Vekt_WheelCollider>& wheel : car->AllWheelColliders())
            wheelDeflated->push_back(wheel && wheel->deflated);
}

void Vekt_DamageData::SaveDamageRaw(Ref<Vekt_CarController> car, std::string_view saveName) {
    if (!car) return;
    const Ref<Vekt_Damage> damage = car->Damage();
    if (!damage) {
        Log::error("Damage component couldn't found on the vehicle named: {}!", car->name());
        return;
    }
    // A car never dented stores its rest shapes all the same.
    damage->EnsureMeshData();
    // The record is refreshed right before it is written, so whatever it held from an earlier save
    // does not matter.
    damage->damageData.Initialize(*damage);
    Settings::setString(keyOf(saveName), json::write(damage->damageData));
    if (verbose()) Log::info("Damage Saved For {}", damage->transform()->root()->name());
}

// Every check that can reject the record comes before the first change to the car, so a failed
// load leaves its damage as it was.
void Vekt_DamageData::LoadDamageRaw(Ref<Vekt_CarController> car, std::string_view saveName) {
    if (!car) return;
    const Ref<Vekt_Damage> damage = car->Damage();
    if (!damage) {
        Log::error("Damage component couldn't found on the vehicle named: {}!", car->name());
        return;
    }
    const std::string key = keyOf(saveName);
    if (!Settings::has(key)) {
        Log::warning("No saved damage data found for key '{}_DamageData'.", saveName);
        return;
    }
    const Result<Vekt_Damage::DamageData> read = json::read<Vekt_Damage::DamageData>(Settings::getString(key));
    if (!read) {
        Log::error("Damage data couldn't found on the vehicle named: {}!", car->name());
        return;
    }
    const Vekt_Damage::DamageData& record = *read;
    const std::vector<Ref<Vekt_WheelCollider>>& carWheels = car->AllWheelColliders();
    if (!fits(record, *damage, carWheels.size())) {
        Log::warning("Saved damage data doesn't match the current rig of vehicle '{}' (mesh/wheel layout changed since "
                     "save). Skipping load; vehicle left intact.",
                     car->name());
        return;
    }

    // Noted before anything is changed. Only a solver that was active and had its islands built at
    // this point is rebound at the end.
    const Ref<Vekt_DeformationSolver> solver = car->DeformationSolver();
    const bool islandsBuilt =
        solver && solver->object()->activeInHierarchy() && solver->enabled() && solver->IslandsBuilt();
    // The stored dents go into this car's own copies, never into the meshes its template shares.
    damage->EnsureMeshData();
    // A repair still under way was heading for the old shapes, so it is dropped before they are
    // replaced.
    damage->AbandonPendingRepair();
    // These four are opened without a test because fits() has already found them present and of
    // the right size.
    damage->originalMeshData = *record.originalMeshData;
    damage->damagedMeshData = *record.damagedMeshData;
    damage->originalWheelData = *record.originalWheelData;
    damage->damagedWheelData = *record.damagedWheelData;

    // Lights, unlike meshes and wheels, may differ in number: the loop stops at the shorter list
    // and the remaining lights keep their state.
    if (record.lightData)
        for (size_t i = 0; i < damage->lights.size() && i < record.lightData->size(); ++i)
            if (damage->lights[i]) damage->lights[i]->broken = (*record.lightData)[i];

    // With an older record the car keeps its present zone healths, parts and tyres.
    if (record.dataVersion >= 1) {
        // Fewer than four stored values are ignored as a whole. Each one is held to 0..100, so a
        // stored 130 comes back as 100.
        if (countOf(record.zoneHealth) >= 4 && !damage->zoneHealth.empty())
            for (size_t i = 0; i < 4 && i < damage->zoneHealth.size(); ++i)
                damage->zoneHealth[i] = math::clamp((*record.zoneHealth)[i], 0.0f, 100.0f);
        for (size_t i = 0; i < countOf(record.partData) && i < damage->parts.size(); ++i)
            if (damage->parts[i])
                damage->parts[i]->RestoreState((*record.partData)[i].strength, (*record.partData)[i].broken);
        for (size_t i = 0; i < countOf(record.wheelDeflated) && i < carWheels.size(); ++i)
            if (const Ref<Vekt_WheelCollider>& wheel = carWheels[i]) {
                // Zero stands where staged deflation passes its leak duration. A tyre that is flat
                // now but sound in the record is pumped up again.
                if ((*record.wheelDeflated)[i])
                    wheel->Deflate(0.0f);
                else
                    wheel->Inflate();
            }
    }

    damage->MarkDamaged();
    // A repair request left standing would undo the loaded dents in the next update.
    damage->repairNow = false;
    // Marks the loaded shapes as dents not yet written, so the direct CheckDamage call below
    // handles them now instead of in a later frame.
    damage->deformingNow = true;
    damage->deformed = false;
    damage->CheckDamage();
    // Comes after CheckDamage, so that the solver binds to the loaded state and not to the one
    // before it.
    if (islandsBuilt) solver->RebindToLoadedState();
    if (verbose()) Log::info("Damage data loaded on vehicle named: {}", car->name());
}

// Does nothing without a car or before set-up has finished; Load keeps the same rule.
void Vekt_Damage::Save() {
    if (CarController() && initialized) Vekt_DamageData::SaveDamageRaw(CarController(), saveName);
}

void Vekt_Damage::Load() {
    if (CarController() && initialized) Vekt_DamageData::LoadDamageRaw(CarController(), saveName);
}

// Removes the stored record only and leaves the car's present damage alone. It needs neither a car
// nor a finished set-up.
void Vekt_Damage::Delete() {
    Settings::remove(saveName + "_DamageData");
}
