#include "game/car/customization/Vekt_CustomizationLoadout.h"

#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_CustomizationManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_DecalManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_NeonManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_PaintManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_SirenManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_SpoilerManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_UpgradeManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_WheelManager.h"

void Vekt_CustomizationLoadout::UpdateLoadout(const Vekt_UpgradeComponent& component) {
    auto& any = const_cast<Vekt_UpgradeComponent&>(component); // the level getters make missing parts
    if (const auto* wheels = dynamic_cast<const Vekt_VehicleUpgrade_WheelManager*>(&component)) {
        wheel = wheels->wheelIndex;
    } else if (auto* upgrades = dynamic_cast<Vekt_VehicleUpgrade_UpgradeManager*>(&any)) {
        engineLevel = upgrades->EngineLevel();
        brakeLevel = upgrades->BrakeLevel();
        handlingLevel = upgrades->HandlingLevel();
        speedLevel = upgrades->SpeedLevel();
    } else if (const auto* paints = dynamic_cast<const Vekt_VehicleUpgrade_PaintManager*>(&component)) {
        paint = paints->color;
    } else if (const auto* spoilers = dynamic_cast<const Vekt_VehicleUpgrade_SpoilerManager*>(&component)) {
        spoiler = spoilers->spoilerIndex;
    } else if (const auto* sirens = dynamic_cast<const Vekt_VehicleUpgrade_SirenManager*>(&component)) {
        siren = sirens->sirenIndex;
    } else if (const auto* looks = dynamic_cast<const Vekt_VehicleUpgrade_CustomizationManager*>(&component)) {
        customizationData = looks->customizationData;
    } else if (const auto* decals = dynamic_cast<const Vekt_VehicleUpgrade_DecalManager*>(&component)) {
        decalIndexFront = decals->index_decalFront;
        decalIndexBack = decals->index_decalBack;
        decalIndexLeft = decals->index_decalLeft;
        decalIndexRight = decals->index_decalRight;
    } else if (const auto* neons = dynamic_cast<const Vekt_VehicleUpgrade_NeonManager*>(&component)) {
        neonIndex = neons->index;
    }
}
