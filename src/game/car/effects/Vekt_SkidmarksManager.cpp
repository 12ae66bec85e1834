/*
 * Makes one marks object for each ground material that has a skidmark prefab and passes each
 * wheel's request to the one for its ground. The list runs parallel to the ground materials, with
 * null where there is no prefab, so a ground index picks its marks directly. Callers hand back the
 * index they last received.
 */
#include "game/car/effects/Vekt_SkidmarksManager.h"

#include "engine/physics/PhysicsMaterial.h"
#include "game/car/effects/Vekt_Skidmarks.h"
#include "game/car/settings/Vekt_GroundMaterials.h"

void Vekt_SkidmarksManager::onCreate() {
    const Asset<Vekt_GroundMaterials>& grounds = VektGroundMaterials();
    const size_t count = grounds ? grounds->frictions.size() : 0;
    skidmarks.assign(count, nullptr);
    skidmarksIndexes.assign(count, -1);
    for (size_t i = 0; i < count; ++i) {
        const Vekt_GroundMaterials::GroundMaterialFrictions& ground = grounds->frictions[i];
        if (!ground.skidmark) continue;
        const Ref<SceneObject> marks = clone(ground.skidmark.get(), Vec3::zero(), Quat::identity(), this);
        const std::string material = ground.groundMaterial ? ground.groundMaterial->name() : std::string();
        marks->setName(marks->name() + "_" + material);
        skidmarks[i] = marks->get<Vekt_Skidmarks>();
    }
}

Ref<Vekt_Skidmarks> Vekt_SkidmarksManager::MarksOf(int groundIndex) const {
    return groundIndex >= 0 && groundIndex < int(skidmarks.size()) ? skidmarks[size_t(groundIndex)] : nullptr;
}

int Vekt_SkidmarksManager::AddSkidMark(Vec3 point, Vec3 normal, float intensity, float width, int lastIndex,
                                       int groundIndex, int& lastGroundIndex) {
    // The strip restarts wherever the ground changes.
    if (groundIndex != lastGroundIndex) {
        // An index means nothing in another ground's ring, so this request adds no mark. Going
        // from ground 0 to 2, the first call returns -1 and the next, passing that -1, starts a
        // strip on 2.
        lastGroundIndex = groundIndex;
        return -1;
    }
    const Ref<Vekt_Skidmarks> marks = MarksOf(groundIndex);
    if (!marks) return -1;
    const int index = marks->AddSkidMark(point, normal, intensity, width, lastIndex);
    // In range, since marks were found and both lists have the same length.
    skidmarksIndexes[size_t(groundIndex)] = index;
    return index;
}

void Vekt_SkidmarksManager::CleanSkidmarks() {
    for (const Ref<Vekt_Skidmarks>& marks : skidmarks)
        if (marks) marks->Clean();
}

void Vekt_SkidmarksManager::CleanSkidmarks(int groundIndex) {
    if (const Ref<Vekt_Skidmarks> marks = MarksOf(groundIndex)) marks->Clean();
}
