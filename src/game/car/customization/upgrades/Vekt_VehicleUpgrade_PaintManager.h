#pragma once

#include "game/car/customization/Vekt_UpgradeComponent.h"

namespace engine {
class Material;
}

/// Repaints every renderer slot of the car that holds one body material.
class Vekt_VehicleUpgrade_Paint : public Vekt_Component {
public:
    Asset<Material> paintMaterial;
    std::string id = "_BaseColor"; ///< The colour property.
    std::vector<Asset<Material>> instanceMaterials;

    void UpdatePaint(Color color);
};

/// The body's paint.
class Vekt_VehicleUpgrade_PaintManager : public Vekt_UpgradeComponent {
public:
    std::vector<Ref<Vekt_VehicleUpgrade_Paint>> paints;
    Color color{1, 1, 1, 1};
    std::vector<Color> defaultColors; ///< One for each painter with a material.

    using Vekt_UpgradeComponent::Initialize;
    void Initialize();
    void GetAllPainters();
    void Paint(Color color);
    void PaintWithoutSave(Color color);
    void Restore();

private:
    void Apply(Color color, bool save);
};
