/*
 * Ties a car's loadout to its stored record and to the managers among its children. On creation
 * the component settles its save name, loads the record if asked to, and then, at the moment
 * initializeMethod picks, has the managers initialise from the loadout. Load changes only the
 * loadout, so the managers must be initialised again before a later load can show on the car.
 * Managers are looked up on first use and a missing one is skipped. A static map shared by all
 * customisers notes who holds which save name.
 */
#include "game/car/customization/Vekt_Customizer.h"

#include "engine/core/Text.h"
#include "engine/platform/Settings.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_CustomizationManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_DecalManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_NeonManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_PaintManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_SirenManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_SpoilerManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_UpgradeManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_WheelManager.h"

Static<std::map<std::string, Ref<Vekt_Customizer>>> Vekt_Customizer::_activeSaveKeys;

namespace {

// Makes a key of 32 hexadecimal digits. The drawn index has to stay within 0..15, as `digits` has
// sixteen characters.
std::string newKey() {
    std::string key;
    constexpr std::string_view digits = "0123456789abcdef";
    for (int i = 0; i < 32; ++i) key += digits[size_t(Random::rangeInt(0, 16))];
    return key;
}

// Inactive children are searched too, so a switched-off manager is still found. A failed search is
// not remembered: the next call searches again, and a manager added later is picked up.
template <class Manager> Ref<Manager> cached(Ref<Manager>& cache, const Vekt_Customizer& customizer) {
    if (!cache) cache = customizer.getInChildren<Manager>(Inactive::Include);
    return cache;
}

// Lets the callers below treat a car that has only some of the managers like one that has them
// all.
template <class Manager, class Call> void each(Ref<Manager> manager, Call call) {
    if (manager) call(*manager);
}

} // namespace

Ref<Vekt_VehicleUpgrade_PaintManager> Vekt_Customizer::PaintManager() {
    return cached(_paintManager, *this);
}
Ref<Vekt_VehicleUpgrade_WheelManager> Vekt_Customizer::WheelManager() {
    return cached(_wheelManager, *this);
}
Ref<Vekt_VehicleUpgrade_UpgradeManager> Vekt_Customizer::UpgradeManager() {
    return cached(_upgradeManager, *this);
}
Ref<Vekt_VehicleUpgrade_SpoilerManager> Vekt_Customizer::SpoilerManager() {
    return cached(_spoilerManager, *this);
}
Ref<Vekt_VehicleUpgrade_SirenManager> Vekt_Customizer::SirenManager() {
    return cached(_sirenManager, *this);
}
Ref<Vekt_VehicleUpgrade_CustomizationManager> Vekt_Customizer::CustomizationManager() {
    return cached(_customizationManager, *this);
}
Ref<Vekt_VehicleUpgrade_DecalManager> Vekt_Customizer::DecalManager() {
    return cached(_decalManager, *this);
}
Ref<Vekt_VehicleUpgrade_NeonManager> Vekt_Customizer::NeonManager() {
    return cached(_neonManager, *this);
}

// Refills an empty optional with defaults, so callers always get a loadout. The reference points
// into this component and must not outlive it.
Vekt_CustomizationLoadout& Vekt_Customizer::GetLoadout() {
    if (!loadout) loadout.emplace();
    return *loadout;
}

// Writes the whole loadout, not only the part that changed last.
void Vekt_Customizer::Save() {
    Settings::setString(saveFileName, json::write(GetLoadout()));
}

void Vekt_Customizer::Load() {
    // With nothing stored, the loadout keeps whatever it held before the call.
    if (!Settings::has(saveFileName)) return;
    std::vector<std::string> dropped;
    Result<Vekt_CustomizationLoadout> stored =
        Vekt_CustomizationLoadout::Read(Settings::getString(saveFileName), dropped);
    if (!stored) {
        // A damaged record must not take the car's looks with it: the car starts from its stock look.
        Log::warning("Vekt_Customizer on '{}': the loadout stored under '{}' is unreadable ({}); using the defaults.",
                     object()->name(), saveFileName, stored.error());
        loadout.emplace();
        return;
    }
    // The damaged text itself stays in the settings until the next Save overwrites it.
    if (!dropped.empty())
        Log::warning("Vekt_Customizer on '{}': the loadout stored under '{}' held damaged {}; those are stock now.",
                     object()->name(), saveFileName, engine::text::join(dropped, ", "));
    loadout = std::move(*stored);
}

// The record and the loadout are reset before the managers restore, so a manager that consults the
// loadout during Restore already finds stock values.
void Vekt_Customizer::Delete() {
    if (Settings::has(saveFileName)) Settings::remove(saveFileName);
    loadout.emplace();
    each(PaintManager(), [](auto& manager) { manager.Restore(); });
    each(WheelManager(), [](auto& manager) { manager.Restore(); });
    each(UpgradeManager(), [](auto& manager) { manager.Restore(); });
    each(SpoilerManager(), [](auto& manager) { manager.Restore(); });
    each(SirenManager(), [](auto& manager) { manager.Restore(); });
    each(CustomizationManager(), [](auto& manager) { manager.Restore(); });
    each(DecalManager(), [](auto& manager) { manager.Restore(); });
    each(NeonManager(), [](auto& manager) { manager.Restore(); });
}

void Vekt_Customizer::Initialize() {
    // Makes sure a loadout exists before the first manager asks for it.
    GetLoadout();
    each(PaintManager(), [](auto& manager) { manager.Initialize(); });
    each(WheelManager(), [](auto& manager) { manager.Initialize(); });
    each(UpgradeManager(), [](auto& manager) { manager.Initialize(); });
    each(SpoilerManager(), [](auto& manager) { manager.Initialize(); });
    each(SirenManager(), [](auto& manager) { manager.Initialize(); });
    each(CustomizationManager(), [](auto& manager) { manager.Initialize(); });
    each(DecalManager(), [](auto& manager) { manager.Initialize(); });
    each(NeonManager(), [](auto& manager) { manager.Initialize(); });
}

// Touches only spoilers, sirens, decals and neons; paint, wheels, upgrade levels and suspension
// settings stay on. ShowAll covers the same four and has to be kept in step.
void Vekt_Customizer::HideAll() {
    each(SpoilerManager(), [](auto& manager) { manager.DisableAll(); });
    each(SirenManager(), [](auto& manager) { manager.DisableAll(); });
    each(DecalManager(), [](auto& manager) { manager.DisableAll(); });
    each(NeonManager(), [](auto& manager) { manager.DisableAll(); });
}

void Vekt_Customizer::ShowAll() {
    each(SpoilerManager(), [](auto& manager) { manager.EnableAll(); });
    each(SirenManager(), [](auto& manager) { manager.EnableAll(); });
    each(DecalManager(), [](auto& manager) { manager.EnableAll(); });
    each(NeonManager(), [](auto& manager) { manager.EnableAll(); });
}

// Gives the name up only if this customiser is its holder. If A and then B claim "taxi", the map
// names B, and destroying A leaves B's claim in place.
void Vekt_Customizer::ReleaseSaveKey() {
    if (saveFileName.empty()) return;
    const auto found = (*_activeSaveKeys).find(saveFileName);
    if (found == (*_activeSaveKeys).end()) return;
    // A holder that is gone frees the name too.
    if (found->second == Ref<Vekt_Customizer>(this) || !found->second) (*_activeSaveKeys).erase(found);
}

// Forgets who holds the names; stored loadouts and the customisers' own saveFileName are
// untouched.
void Vekt_Customizer::ResetActiveSaveKeys() {
    (*_activeSaveKeys).clear();
}

Ref<Vekt_Customizer> Vekt_Customizer::SaveKeyHolder(const std::string& key) {
    // Uses find because operator[] would add a null entry for a name that was merely asked about.
    const auto found = (*_activeSaveKeys).find(key);
    return found == (*_activeSaveKeys).end() ? nullptr : found->second;
}

// An empty name gets a random key, so this car does not share a record with other unnamed ones. A
// name that is already set is kept, and the latest customiser to claim it replaces the earlier
// holder in the map.
void Vekt_Customizer::EnsureUniqueSaveFileName() {
    if (saveFileName.empty()) {
        saveFileName = newKey();
        (*_activeSaveKeys)[saveFileName] = Ref<Vekt_Customizer>(this);
        Log::warning(
            "Vekt_Customizer on '{}' had an empty saveFileName - assigned a unique runtime key '{}'. Set a stable saveFileName in the inspector for persistent per-vehicle loadouts.",
            object()->name(), saveFileName);
        return;
    }
    (*_activeSaveKeys)[saveFileName] = Ref<Vekt_Customizer>(this);
}

void Vekt_Customizer::onCreate() {
    Vekt_Component::onCreate();
    // The order matters: Load needs the final save name, and Initialize needs the loaded values.
    EnsureUniqueSaveFileName();
    if (autoLoadLoadout) Load();
    if (initializeMethod == InitializeMethod::Awake) Initialize();
}

void Vekt_Customizer::onEnable() {
    Vekt_Component::onEnable();
    // With this method the managers are initialised again whenever the component is enabled, not
    // just the first time.
    if (initializeMethod == InitializeMethod::OnEnable) Initialize();
}

Routine Vekt_Customizer::onStart() {
    if (initializeMethod == InitializeMethod::Start) Initialize();
    // Start has done its work by now, and Awake and OnEnable had their turn earlier, so only the
    // delayed method goes on to wait for a physics step.
    if (initializeMethod != InitializeMethod::DelayedWithFixedUpdate) co_return;
    co_await physicsStep();
    Initialize();
}

void Vekt_Customizer::onDestroy() {
    // Without this the map would go on listing a customiser that no longer exists.
    ReleaseSaveKey();
}
