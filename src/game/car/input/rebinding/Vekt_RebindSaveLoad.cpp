/*
 * Carries the player's changed bindings between the actions asset and a single settings string,
 * with Save and Load sharing one key.
 */
#include "game/car/input/rebinding/Vekt_RebindSaveLoad.h"

#include "engine/input/ActionSet.h"
#include "engine/platform/Settings.h"
#include "game/car/input/Vekt_InputActions.h"

namespace {

constexpr const char* kKey = "rebinds";

Asset<ActionSet> drivingActions() {
    const Asset<Vekt_InputActions> asset = Vekt_InputActions::Instance();
    return asset ? asset->inputActions : nullptr;
}

} // namespace

void Vekt_RebindSaveLoad::Save() {
    if (const Asset<ActionSet> actions = drivingActions()) Settings::setString(kKey, actions->saveOverrides());
}

void Vekt_RebindSaveLoad::Load() {
    const std::string overrides = Settings::getString(kKey);
    // With nothing stored, the bindings in force stay as they are.
    if (const Asset<ActionSet> actions = drivingActions(); actions && !overrides.empty())
        actions->loadOverrides(overrides);
}
