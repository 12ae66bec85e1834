/*
 * Puts decals on the four sides of a car and remembers each choice as an index into the decal
 * list, with -1 for none. Start-up hides every side and shows again those whose stored index is
 * usable. A later choice changes one side and its index, then refreshes and saves.
 */
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_DecalManager.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/car/customization/Vekt_CustomizationLoadout.h"

void Vekt_VehicleUpgrade_Decal::SetDecal(Asset<Material> material) {
    // Looked up once and then kept. Inactive objects are included because a side can be hidden
    // when its decal is set.
    if (!decalRenderer) decalRenderer = getInChildren<MeshRenderer>(Inactive::Include);
    if (decalRenderer) decalRenderer->setMaterial(std::move(material));
}

void Vekt_VehicleUpgrade_DecalManager::Initialize() {
    const Vekt_CustomizationLoadout* loadout = Loadout();
    if (!loadout) return;
    if (decal_Null)
        for (Ref<Vekt_VehicleUpgrade_Decal>* side : Sides())
            if (*side) (*side)->SetDecal(decal_Null);
    index_decalFront = loadout->decalIndexFront;
    index_decalBack = loadout->decalIndexBack;
    index_decalLeft = loadout->decalIndexLeft;
    index_decalRight = loadout->decalIndexRight;
    for (Ref<Vekt_VehicleUpgrade_Decal>* side : Sides())
        if (*side) (*side)->object()->setActive(false);
    // The indices are already copied and the sides hidden by now, so an empty list simply leaves
    // the car bare.
    if (decals.empty()) return;
    for (size_t k = 0; k < 4; ++k) {
        // Indices() and Sides() must list the sides in the same order, as one number picks from
        // both.
        const int index = *Indices()[k];
        const Ref<Vekt_VehicleUpgrade_Decal> side = *Sides()[k];
        // A stored index past the list leaves that side bare rather than reading beyond it.
        if (index == -1 || index < 0 || index >= int(decals.size()) || !side) continue;
        side->object()->setActive(true);
        side->SetDecal(decals[size_t(index)]);
    }
}

void Vekt_VehicleUpgrade_DecalManager::Upgrade(int location, Asset<Material> material) {
    UpgradeWithoutSave(location, std::move(material));
    RefreshAndSave();
}

void Vekt_VehicleUpgrade_DecalManager::UpgradeWithoutSave(int location, Asset<Material> material) {
    // Sides run 0 front, 1 back, 2 left, 3 right; any other number changes nothing.
    if (location < 0 || location > 3) return;
    const Ref<Vekt_VehicleUpgrade_Decal> side = *Sides()[size_t(location)];
    if (side) {
        side->object()->setActive(true);
        // Passed as a copy, not moved, because the index lookup below still needs the material.
        side->SetDecal(material);
    }
    *Indices()[size_t(location)] = FindMaterialIndex(material);
}

int Vekt_VehicleUpgrade_DecalManager::FindMaterialIndex(const Asset<Material>& material) const {
    // The last match wins: in a list A, B, A, looking for A gives 2. No match gives -1, which
    // Initialize shows as a bare side.
    int found = -1;
    for (int i = 0; i < int(decals.size()); ++i)
        if (decals[size_t(i)] == material) found = i;
    return found;
}

// Works on the scene objects alone; the four indices stay as they are and nothing is saved here.
void Vekt_VehicleUpgrade_DecalManager::Show(bool active) {
    for (Ref<Vekt_VehicleUpgrade_Decal>* side : Sides()) {
        if (!*side) continue;
        (*side)->SetDecal(decal_Null);
        (*side)->object()->setActive(active);
    }
}

void Vekt_VehicleUpgrade_DecalManager::DisableAll() {
    Show(false);
}

void Vekt_VehicleUpgrade_DecalManager::EnableAll() {
    Show(true);
}

void Vekt_VehicleUpgrade_DecalManager::Restore() {
    Show(false);
}
