#pragma once

#include "engine/Prelude.h"

namespace engine {
class Material;
class PropertyId;
} // namespace engine

/// Cycles the glow of a named object's material through every hue, for show scenes.
class Vekt_RainbowEmission : public Behaviour {
public:
    std::string targetName = "Plane";
    float cycleSpeed = 0.25f; ///< Turns of the hue a second.
    float intensity = 1;

    static const PropertyId& EmissionColorId();

    void onStart();
    void onUpdate();

private:
    Asset<Material> targetMaterial;
    float hue = 0;
};
