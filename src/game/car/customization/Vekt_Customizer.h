#pragma once

#include "game/car/Vekt_Component.h"
#include "game/car/customization/Vekt_CustomizationLoadout.h"

class Vekt_VehicleUpgrade_PaintManager;
class Vekt_VehicleUpgrade_WheelManager;
class Vekt_VehicleUpgrade_UpgradeManager;
class Vekt_VehicleUpgrade_SpoilerManager;
class Vekt_VehicleUpgrade_SirenManager;
class Vekt_VehicleUpgrade_CustomizationManager;
class Vekt_VehicleUpgrade_DecalManager;
class Vekt_VehicleUpgrade_NeonManager;

/// Holds a car's loadout, stores it under the car's save name and has the managers below it apply it.
class Vekt_Customizer : public Vekt_Component {
public:
    static constexpr int kOrder = 10;

    enum class InitializeMethod { Awake, OnEnable, Start, DelayedWithFixedUpdate };

    std::string saveFileName; ///< Where the loadout is stored; empty gets a key that lasts one run.
    bool autoInitialize = true;
    bool autoLoadLoadout = true;
    bool autoSave = true;
    InitializeMethod initializeMethod = InitializeMethod::Start;
    std::optional<Vekt_CustomizationLoadout> loadout{std::in_place};

    Ref<Vekt_VehicleUpgrade_PaintManager> PaintManager();
    Ref<Vekt_VehicleUpgrade_WheelManager> WheelManager();
    Ref<Vekt_VehicleUpgrade_UpgradeManager> UpgradeManager();
    Ref<Vekt_VehicleUpgrade_SpoilerManager> SpoilerManager();
    Ref<Vekt_VehicleUpgrade_SirenManager> SirenManager();
    Ref<Vekt_VehicleUpgrade_CustomizationManager> CustomizationManager();
    Ref<Vekt_VehicleUpgrade_DecalManager> DecalManager();
    Ref<Vekt_VehicleUpgrade_NeonManager> NeonManager();

    Vekt_CustomizationLoadout& GetLoadout();
    void Save();
    /// A stored text that is not a loadout gives the defaults, with a warning.
    void Load();
    void Delete();
    /// Has every manager apply the loadout.
    void Initialize();
    void HideAll();
    void ShowAll();
    void ReleaseSaveKey();
    void Reload() override {}

    static void ResetActiveSaveKeys();
    /// Who holds a save name; null when nobody does.
    static Ref<Vekt_Customizer> SaveKeyHolder(const std::string& key);

    void onCreate();
    void onEnable();
    Routine onStart();
    void onDestroy();

private:
    /// Which customiser holds each save name, for the whole run.
    static Static<std::map<std::string, Ref<Vekt_Customizer>>> _activeSaveKeys;

    void EnsureUniqueSaveFileName();
    Routine InitializeAfterStep();

    Ref<Vekt_VehicleUpgrade_PaintManager> _paintManager;
    Ref<Vekt_VehicleUpgrade_WheelManager> _wheelManager;
    Ref<Vekt_VehicleUpgrade_UpgradeManager> _upgradeManager;
    Ref<Vekt_VehicleUpgrade_SpoilerManager> _spoilerManager;
    Ref<Vekt_VehicleUpgrade_SirenManager> _sirenManager;
    Ref<Vekt_VehicleUpgrade_CustomizationManager> _customizationManager;
    Ref<Vekt_VehicleUpgrade_DecalManager> _decalManager;
    Ref<Vekt_VehicleUpgrade_NeonManager> _neonManager;
};
