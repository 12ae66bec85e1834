/*
 * Shows the chosen spoiler and keeps its colour in step with the body. Initialize and Choose hide
 * every spoiler, show the one at the index and paint from the loadout when it holds a paint. The
 * paint manager also calls Paint directly, with a colour that may not be in the loadout yet.
 */
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_SpoilerManager.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/car/customization/Vekt_CustomizationLoadout.h"

void Vekt_VehicleUpgrade_Spoiler::UpdatePaint(Color color) {
    // Tested before the renderer, so a spoiler that takes no paint needs none and logs no warning.
    if (index == -1) return;
    if (!bodyRenderer) return Log::warning("Body renderer of this spoiler is not selected!");
    // A body with two materials has slots 0 and 1; an index of 2 is left unpainted.
    if (index < 0 || index >= int(bodyRenderer->materials().size())) return;
    if (const Asset<Material> material = bodyRenderer->ownMaterial(index)) material->setColor(PropertyId(id), color);
}

void Vekt_VehicleUpgrade_SpoilerManager::GetAllSpoilers() {
    spoilers = getAllInChildren<Vekt_VehicleUpgrade_Spoiler>(Inactive::Include);
}

void Vekt_VehicleUpgrade_SpoilerManager::DisableAll() {
    for (const Ref<Vekt_VehicleUpgrade_Spoiler>& spoiler : spoilers)
        if (spoiler) spoiler->object()->setActive(false);
}

void Vekt_VehicleUpgrade_SpoilerManager::EnableAll() {
    for (const Ref<Vekt_VehicleUpgrade_Spoiler>& spoiler : spoilers)
        if (spoiler) spoiler->object()->setActive(true);
}

void Vekt_VehicleUpgrade_SpoilerManager::Initialize() {
    if (spoilers.empty()) GetAllSpoilers();
    if (spoilers.empty()) return;
    const Vekt_CustomizationLoadout* loadout = Loadout();
    if (!loadout) return;
    DisableAll();
    spoilerIndex = loadout->spoiler;
    if (Exists(spoilerIndex)) spoilers[size_t(spoilerIndex)]->object()->setActive(true);
    // Comes after spoilerIndex is set, because Paint does nothing while it is -1.
    if (!Vekt_CustomizationLoadout::IsUnpainted(loadout->paint)) Paint(loadout->paint);
}

void Vekt_VehicleUpgrade_SpoilerManager::Upgrade(int index) {
    Choose(index, true);
}

void Vekt_VehicleUpgrade_SpoilerManager::UpgradeWithoutSave(int index) {
    Choose(index, false);
}

void Vekt_VehicleUpgrade_SpoilerManager::Choose(int index, bool save) {
    // A car without spoilers keeps its old spoilerIndex and skips the save as well.
    if (spoilers.empty()) return;
    spoilerIndex = index;
    DisableAll();
    if (Exists(index)) spoilers[size_t(index)]->object()->setActive(true);
    const Vekt_CustomizationLoadout* loadout = Loadout();
    if (index != -1 && loadout && !Vekt_CustomizationLoadout::IsUnpainted(loadout->paint) && Exists(index) &&
        spoilers[size_t(index)]->bodyRenderer)
        Paint(loadout->paint);
    if (save) RefreshAndSave();
}

void Vekt_VehicleUpgrade_SpoilerManager::Paint(Color color) {
    if (spoilers.empty() || spoilerIndex == -1) return;
    // Hidden spoilers are painted too, so one that is shown later already has the colour.
    for (const Ref<Vekt_VehicleUpgrade_Spoiler>& spoiler : spoilers)
        if (spoiler) spoiler->UpdatePaint(color);
}

void Vekt_VehicleUpgrade_SpoilerManager::Restore() {
    spoilerIndex = -1;
    DisableAll();
}
