/*
 * Shows one neon material under the car, or neon_Null for none. Initialize takes the choice from
 * the loadout by index, while Upgrade and UpgradeWithoutSave take a material and work the index
 * out from it. Both ways end in SetNeonMaterial, which looks its renderer up on first need. Of the
 * two, just Upgrade goes on to save, so the other suits a preview.
 */
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_NeonManager.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/car/customization/Vekt_CustomizationLoadout.h"

void Vekt_VehicleUpgrade_Neon::SetNeonMaterial(Asset<Material> material) {
    if (!neonRenderer) neonRenderer = getInChildren<MeshRenderer>(Inactive::Include);
    if (neonRenderer) neonRenderer->setMaterial(std::move(material));
}

Ref<Vekt_VehicleUpgrade_Neon> Vekt_VehicleUpgrade_NeonManager::Neon() {
    // Inactive children count, so a hidden neon is reused rather than made a second time.
    if (!_neon) _neon = getInChildren<Vekt_VehicleUpgrade_Neon>(Inactive::Include);
    if (!_neon) {
        const Ref<SceneObject> child = SceneObject::create("Neon", transform());
        child->transform()->setLocalPosition(Vec3::zero());
        child->transform()->setLocalRotation(Quat::identity());
        _neon = child->add<Vekt_VehicleUpgrade_Neon>();
    }
    return _neon;
}

void Vekt_VehicleUpgrade_NeonManager::Initialize() {
    const Ref<Vekt_VehicleUpgrade_Neon> neon = Neon();
    const Vekt_CustomizationLoadout* loadout = Loadout();
    if (!neon || !loadout) return;
    // Cleared first, so a stored -1 or an index past the list leaves no earlier neon showing.
    neon->SetNeonMaterial(neon_Null);
    index = loadout->neonIndex;
    // A stored index past the list shows nothing rather than reading beyond it.
    if (index != -1 && index >= 0 && index < int(neons.size())) {
        neon->object()->setActive(true);
        neon->SetNeonMaterial(neons[size_t(index)]);
    }
}

void Vekt_VehicleUpgrade_NeonManager::Upgrade(Asset<Material> material) {
    UpgradeWithoutSave(std::move(material));
    RefreshAndSave();
}

void Vekt_VehicleUpgrade_NeonManager::UpgradeWithoutSave(Asset<Material> material) {
    const Ref<Vekt_VehicleUpgrade_Neon> neon = Neon();
    neon->object()->setActive(true);
    neon->SetNeonMaterial(material);
    // A material that is not in neons still shows, but gives index -1.
    index = FindMaterialIndex(material);
}

int Vekt_VehicleUpgrade_NeonManager::FindMaterialIndex(const Asset<Material>& material) const {
    int found = -1;
    // The loop runs on after a match: in {A, B, A}, A gives 2.
    for (int i = 0; i < int(neons.size()); ++i)
        if (neons[size_t(i)] == material) found = i;
    return found;
}

void Vekt_VehicleUpgrade_NeonManager::Show(bool active) {
    const Ref<Vekt_VehicleUpgrade_Neon> neon = Neon();
    // The material is cleared either way, so EnableAll switches the object on without bringing
    // back the chosen neon.
    neon->SetNeonMaterial(neon_Null);
    neon->object()->setActive(active);
}

void Vekt_VehicleUpgrade_NeonManager::DisableAll() {
    Show(false);
}

void Vekt_VehicleUpgrade_NeonManager::EnableAll() {
    Show(true);
}

void Vekt_VehicleUpgrade_NeonManager::Restore() {
    Show(false);
}
