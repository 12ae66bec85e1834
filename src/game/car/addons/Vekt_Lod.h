#pragma once

#include "game/car/Vekt_Component.h"

/// Switches a car's costly parts off while it is far from the camera.
class Vekt_Lod : public Vekt_Component {
public:
    static constexpr int kOrder = 10;
    static constexpr int kLastLevel = 3;

    bool forceToFirstLevel = false;
    bool forceToLatestLevel = false;
    int currentLODLevel = 0;
    float lodFactor = 0.8f; ///< 0.1..1

    /// What the distances are multiplied by, 0.5..1.5.
    float LODFactor() const;
    int GetLODLevel();
    void LODLevelChanged();

    void Reload() override;
    void onUpdate();

private:
    int currentLODLevel_Old = 0;
};
