/*
 * Replaces the look of the car's wheels with copies of one template, and can give the car its own
 * wheels back. WheelAt turns an index into a template, and ChangeWheels hides the parts under each
 * wheel model and hangs a copy there. instantiatedWheels lists these copies, and they must be
 * destroyed before others are fitted or the car's own parts return. Index -1 stands for the car's
 * own wheels. UpdateWheel saves the choice; UpdateWheelWithoutSave does not.
 */
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_WheelManager.h"

#include "engine/physics/WheelCollider.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/customization/Vekt_CustomizationLoadout.h"
#include "game/car/settings/Vekt_ChangableWheels.h"
#include "game/car/util/Vekt_GetBounds.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

Ref<SceneObject> Vekt_VehicleUpgrade_WheelManager::DefaultWheelObj() {
    if (defaultWheelObj) return defaultWheelObj;
    const Ref<Vekt_CarController> car = CarController();
    if (!car) return nullptr;
    // The first wheel with a model is enough. When none has one, the result is empty and the next
    // call searches again.
    for (const Ref<Vekt_WheelCollider>& wheel : car->AllWheelColliders()) {
        if (!wheel || !wheel->wheelModel) continue;
        defaultWheelObj = clone(wheel->wheelModel->object().get(), transform());
        defaultWheelObj->transform()->setLocalPosition(Vec3::zero());
        defaultWheelObj->transform()->setLocalRotation(Quat::identity());
        defaultWheelObj->transform()->setLocalScale(Vec3::one());
        // The copy hangs under the manager and is kept for reference, so it must not show as an
        // extra wheel.
        defaultWheelObj->setActive(false);
        break;
    }
    return defaultWheelObj;
}

void Vekt_VehicleUpgrade_WheelManager::Initialize() {
    // Made before any wheel is fitted below: a copy taken afterwards would hold the hidden parts
    // and the fitted wheel.
    if (const Ref<SceneObject> copy = DefaultWheelObj()) copy->setActive(false);
    defaultWheelIndex = -1;
    const Vekt_CustomizationLoadout* loadout = Loadout();
    if (!loadout) return;
    wheelIndex = loadout->wheel;
    if (wheelIndex == -1) return Restore();
    if (const Ref<SceneObject> wheel = WheelAt(wheelIndex)) ChangeWheels(wheel, true);
}

Ref<SceneObject> Vekt_VehicleUpgrade_WheelManager::WheelAt(int index) {
    const Asset<Vekt_ChangableWheels>& sets = VektChangableWheels();
    // A stored index can be from an older list, or damaged: it must not read past the sets.
    if (!sets || index < 0 || index >= int(sets->wheels.size())) {
        Log::warning("Vekt_ChangableWheels doesn't have wheelIndex {}", index);
        return nullptr;
    }
    const Ref<SceneObject>& wheel = sets->wheels[size_t(index)].wheel;
    if (!wheel) Log::warning("Vekt_ChangableWheels wheel at index {} is null", index);
    return wheel;
}

void Vekt_VehicleUpgrade_WheelManager::UpdateWheel(int index) {
    wheelIndex = index;
    if (index == -1) {
        // The stock set is a choice too: unsaved, the old set would come back on the next load.
        Restore();
        return RefreshAndSave();
    }
    const Ref<SceneObject> wheel = WheelAt(index);
    // WheelAt has already logged why; the fitted wheels stay on and nothing is saved.
    if (!wheel) return;
    ChangeWheels(wheel, true);
    RefreshAndSave();
}

void Vekt_VehicleUpgrade_WheelManager::UpdateWheelWithoutSave(int index) {
    wheelIndex = index;
    if (index == -1) return Restore();
    if (const Ref<SceneObject> wheel = WheelAt(index)) ChangeWheels(wheel, true);
}

void Vekt_VehicleUpgrade_WheelManager::ChangeWheels(const Ref<SceneObject>& wheel, bool fitRadius) {
    const Ref<Vekt_CarController> car = CarController();
    // All the reasons to refuse come before the cleanup, so a refused change leaves the present
    // wheels on. A template that is itself switched off is refused too.
    if (!wheel || !wheel->activeSelf() || !car || car->AllWheelColliders().empty()) return;
    CleanupInstantiatedWheels();
    for (const Ref<Vekt_WheelCollider>& part : car->AllWheelColliders()) {
        if (!part || !part->wheelModel) continue;
        const Ref<Transform> model = part->wheelModel;
        // The search can return the model itself. It has to stay active, or the copy hung under it
        // would not show. Hiding comes before cloning so that the new copy is not hidden with the
        // rest.
        for (const Ref<Transform>& under : model->getAllInChildren<Transform>(Inactive::Include))
            if (under != model) under->object()->setActive(false);
        const Ref<SceneObject> copy =
            clone(wheel.get(), part->transform()->position(), part->transform()->rotation(), model.get());
        copy->transform()->setLocalPosition(Vec3::zero());
        copy->transform()->setLocalRotation(Quat::identity());
        copy->setActive(true);
        instantiatedWheels.push_back(copy);
        // Wheels on the positive x side are mirrored, so one template serves both sides: at x =
        // 0.8 a scale of (1, 1, 1) becomes (-1, 1, 1).
        if (part->transform()->localPosition().x > 0) {
            const Vec3 scale = copy->transform()->localScale();
            copy->transform()->setLocalScale({-scale.x, scale.y, scale.z});
        }
        // Measured last, on the copy as it is finally placed and scaled.
        if (fitRadius)
            if (const Ref<WheelCollider> collider = part->WheelCollider())
                collider->setRadius(Vekt_GetBounds::MaxBoundsExtent(*copy->transform()));
    }
}

void Vekt_VehicleUpgrade_WheelManager::CleanupInstantiatedWheels() {
    for (const Ref<SceneObject>& wheel : instantiatedWheels)
        if (wheel) destroyNow(wheel.get());
    instantiatedWheels.clear();
}

void Vekt_VehicleUpgrade_WheelManager::Restore() {
    // The copies go first, or they would show together with the car's own parts switched on below.
    CleanupInstantiatedWheels();
    const Ref<Vekt_CarController> car = CarController();
    if (!car) return;
    for (const Ref<Vekt_WheelCollider>& part : car->AllWheelColliders())
        if (part && part->wheelModel)
            for (const Ref<Transform>& under : part->wheelModel->getAllInChildren<Transform>(Inactive::Include))
                under->object()->setActive(true);
}

void Vekt_VehicleUpgrade_WheelManager::onDestroy() {
    CleanupInstantiatedWheels();
    // This copy is not in instantiatedWheels, so the cleanup does not reach it.
    if (defaultWheelObj) destroyNow(defaultWheelObj.get());
}
