#pragma once

#include "game/car/customization/Vekt_UpgradeComponent.h"

namespace engine {
class Material;
class MeshRenderer;
} // namespace engine

/// The glow under the car: a flat renderer that projects its material onto the road.
class Vekt_VehicleUpgrade_Neon : public Vekt_Component {
public:
    Ref<MeshRenderer> neonRenderer;

    void SetNeonMaterial(Asset<Material> material);
};

/// Which neon the car shows.
class Vekt_VehicleUpgrade_NeonManager : public Vekt_UpgradeComponent {
public:
    int index = -1;
    std::vector<Asset<Material>> neons;
    Asset<Material> neon_Null; ///< Shows no neon.

    /// Made as a child when the manager has none.
    Ref<Vekt_VehicleUpgrade_Neon> Neon();

    using Vekt_UpgradeComponent::Initialize;
    void Initialize();
    void DisableAll();
    void EnableAll();
    void Upgrade(Asset<Material> material);
    void UpgradeWithoutSave(Asset<Material> material);
    /// The last place that holds it; -1 when none does.
    int FindMaterialIndex(const Asset<Material>& material) const;
    void Restore();

private:
    void Show(bool active);

    Ref<Vekt_VehicleUpgrade_Neon> _neon;
};
