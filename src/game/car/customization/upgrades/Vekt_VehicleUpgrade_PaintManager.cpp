/*
 * Colours the car's body through painters, each tied to one shared material. A painter swaps every
 * slot holding that material for the renderer's own copy and sets the colour on the copies. The
 * manager gathers the painters, starts from the loadout's paint, and sends each new colour through
 * Apply to the painters first and then to the spoilers. Paint and PaintWithoutSave differ in the
 * save alone.
 */
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_PaintManager.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/customization/Vekt_CustomizationLoadout.h"
#include "game/car/customization/Vekt_Customizer.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_SpoilerManager.h"

void Vekt_VehicleUpgrade_Paint::UpdatePaint(Color color) {
    if (!paintMaterial) {
        Log::warning("Body material is not selected for this painter, disabling this painter!");
        setEnabled(false);
        return;
    }
    // Each slot found becomes the renderer's own copy, so that a later scan no longer finds it.
    if (const Ref<Vekt_CarController> car = CarController())
        for (const Ref<MeshRenderer>& renderer : car->getAllInChildren<MeshRenderer>(Inactive::Include))
            for (int slot = 0; slot < int(renderer->materials().size()); ++slot)
                if (renderer->materials()[size_t(slot)] == paintMaterial)
                    instanceMaterials.push_back(renderer->ownMaterial(slot));
    const PropertyId property(id), rim("_RimColor");
    // The list outlives the call: the first paint fills it, and later ones reach the same copies
    // through it although the scan finds no more slots.
    for (const Asset<Material>& material : instanceMaterials) {
        if (!material) continue;
        if (material->has(property)) material->setColor(property, color);
        // The rim is a lighter shade of the paint: red 0.2 gives a rim red of 0.55.
        if (material->has(rim))
            material->setColor(rim, {color.r + 0.35f, color.g + 0.35f, color.b + 0.35f, color.a + 0.35f});
    }
}

void Vekt_VehicleUpgrade_PaintManager::GetAllPainters() {
    paints = getAllInChildren<Vekt_VehicleUpgrade_Paint>(Inactive::Include);
}

void Vekt_VehicleUpgrade_PaintManager::Initialize() {
    if (paints.empty()) GetAllPainters();
    if (paints.empty()) return;
    const Vekt_CustomizationLoadout* loadout = Loadout();
    if (!loadout) return;
    // On the first run defaultColors is still empty, so Restore repaints nothing and an unpainted
    // car keeps its authored look.
    if (Vekt_CustomizationLoadout::IsUnpainted(loadout->paint))
        Restore();
    else
        Paint(loadout->paint);
    // Read from the shared material, which the painting above leaves as it was because it colours
    // copies.
    defaultColors.clear();
    for (const Ref<Vekt_VehicleUpgrade_Paint>& painter : paints)
        if (painter && painter->paintMaterial) defaultColors.push_back(painter->paintMaterial->color(painter->id));
}

void Vekt_VehicleUpgrade_PaintManager::Paint(Color newColor) {
    Apply(newColor, true);
}

void Vekt_VehicleUpgrade_PaintManager::PaintWithoutSave(Color newColor) {
    Apply(newColor, false);
}

void Vekt_VehicleUpgrade_PaintManager::Apply(Color newColor, bool save) {
    // Without painters nothing happens at all: color stays, the spoilers are not painted and
    // nothing is saved.
    if (paints.empty()) return;
    color = newColor;
    for (const Ref<Vekt_VehicleUpgrade_Paint>& painter : paints)
        if (painter) painter->UpdatePaint(newColor);
    // The spoiler takes the new colour: painting it with the loadout's, which is still the old one, left it a step
    // behind the body.
    const Ref<Vekt_CarController> car = CarController();
    const Ref<Vekt_Customizer> customizer = car ? car->Customizer() : nullptr;
    if (customizer)
        if (const Ref<Vekt_VehicleUpgrade_SpoilerManager> spoilers = customizer->SpoilerManager())
            spoilers->Paint(newColor);
    if (save) RefreshAndSave();
}

// Goes to the painters directly instead of through Apply, so it neither paints the spoilers nor
// saves.
void Vekt_VehicleUpgrade_PaintManager::Restore() {
    if (const Vekt_CustomizationLoadout* loadout = Loadout()) color = loadout->paint;
    for (size_t k = 0; k < defaultColors.size() && k < paints.size(); ++k)
        if (paints[k]) paints[k]->UpdatePaint(defaultColors[k]);
}
