#pragma once

#include "engine/Prelude.h"

#include <vector>

namespace engine {
class Renderer;
}

namespace KqoTPS::FX {

/// Makes an object pulse its glow at a fixed interval, on copies of its materials so that others keep theirs.
class GlowBlink : public Behaviour {
public:
    std::vector<Ref<engine::Renderer>> Meshes;
    Color EmissiveColor{1, 1, 1, 1};
    float EmissiveIntensity = 0.5f;
    float Interval = 2;
    float Speed = 5;
    float EmissiveValue = 0;
    bool IsBlinking = false;
    float currentime = 0;

    void DisableEmission();

    void onStart();
    void onEnable();
    void onUpdate();
    void onDestroy();
};

} // namespace KqoTPS::FX
