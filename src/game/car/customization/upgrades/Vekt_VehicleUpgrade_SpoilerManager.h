#pragma once

#include "game/car/customization/Vekt_UpgradeComponent.h"

namespace engine {
class MeshRenderer;
}

/// One spoiler the car can carry, painted in one material slot of its body.
class Vekt_VehicleUpgrade_Spoiler : public Vekt_Component {
public:
    Ref<MeshRenderer> bodyRenderer;
    int index = -1; ///< The slot painted; -1 paints none.
    std::string id = "_BaseColor";

    void UpdatePaint(Color color);
};

/// Which spoiler the car carries, if any.
class Vekt_VehicleUpgrade_SpoilerManager : public Vekt_UpgradeComponent {
public:
    std::vector<Ref<Vekt_VehicleUpgrade_Spoiler>> spoilers;
    int spoilerIndex = -1;
    bool paintSpoilers = true;

    using Vekt_UpgradeComponent::Initialize;
    void Initialize();
    void GetAllSpoilers();
    void DisableAll();
    void EnableAll();
    void Upgrade(int index);
    void UpgradeWithoutSave(int index);
    void Paint(Color color);
    void Restore();

private:
    void Choose(int index, bool save);
    bool Exists(int index) const { return index >= 0 && index < int(spoilers.size()) && spoilers[size_t(index)]; }
};
