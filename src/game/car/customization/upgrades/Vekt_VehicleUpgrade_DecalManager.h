#pragma once

#include "game/car/customization/Vekt_UpgradeComponent.h"

namespace engine {
class Material;
class MeshRenderer;
} // namespace engine

/// One side's decal: a flat renderer laid on the body.
class Vekt_VehicleUpgrade_Decal : public Vekt_Component {
public:
    Ref<MeshRenderer> decalRenderer;

    void SetDecal(Asset<Material> material);
};

/// The decals on the car's four sides: 0 front, 1 back, 2 left, 3 right.
class Vekt_VehicleUpgrade_DecalManager : public Vekt_UpgradeComponent {
public:
    Ref<Vekt_VehicleUpgrade_Decal> decalFront, decalBack, decalLeft, decalRight;
    int index_decalFront = -1, index_decalBack = -1, index_decalLeft = -1, index_decalRight = -1;
    std::vector<Asset<Material>> decals;
    Asset<Material> decal_Null; ///< Shows no decal.

    using Vekt_UpgradeComponent::Initialize;
    void Initialize();
    void DisableAll();
    void EnableAll();
    void Upgrade(int location, Asset<Material> material);
    void UpgradeWithoutSave(int location, Asset<Material> material);
    /// The last place that holds it; -1 when none does.
    int FindMaterialIndex(const Asset<Material>& material) const;
    void Restore();

private:
    void Show(bool active);
    std::array<Ref<Vekt_VehicleUpgrade_Decal>*, 4> Sides() {
        return {&decalFront, &decalBack, &decalLeft, &decalRight};
    }
    std::array<int*, 4> Indices() { return {&index_decalFront, &index_decalBack, &index_decalLeft, &index_decalRight}; }
};
