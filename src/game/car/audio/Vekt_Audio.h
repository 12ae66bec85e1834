#pragma once

#include "game/car/Vekt_Component.h"

namespace engine {
class SoundGroup;
} // namespace engine

/// A car's sounds.
class Vekt_Audio : public Vekt_Component {
public:
    Asset<SoundGroup> audioMixer;

    int EffectivePriority(int basePriority) const;
    void DeflateWheel();
    void InflateWheel();
    /// From the car, when a contact begins.
    void OnCollision(const Contact& contact);
};
