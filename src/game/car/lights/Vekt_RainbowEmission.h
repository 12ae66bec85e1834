#pragma once

#include "engine/Prelude.h"

namespace engine {
class Material;
}

/// Cycles the glow of a named object's material through every hue, for show scenes.
class Vekt_RainbowEmission : public Behaviour {
public:
    std::string targetName = "Plane";
    float cycleSpeed = 0.25f; ///< Turns of the hue a second.
    float intensity = 1;

    void onStart();
    void onUpdate();

private:
    Asset<Material> targetMaterial;
    float hue = 0;
};
