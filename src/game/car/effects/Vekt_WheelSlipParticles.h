#pragma once

#include "engine/render/ParticleSettings.h"
#include "game/car/Vekt_Component.h"

namespace engine {
class ParticleSystem;
}

/// What a slipping tyre throws up from one kind of ground: smoke or dust, and grit at the contact patch. Cold tyres
/// smoke thinly.
class Vekt_WheelSlipParticles : public Vekt_Component {
public:
    float minEmissionRate = 2.5f, maxEmissionRate = 25; ///< A second, at volume 0 and 1.
    Ref<ParticleSystem> contactPatchParticles;          ///< May be none.
    float minContactEmissionRate = 5, maxContactEmissionRate = 80;
    float coldSmokeAlphaMultiplier = 0.55f;

    /// The system on this object; logs once when there is none.
    Ref<ParticleSystem> WheelParticles();
    void Emit(bool on);
    void Emit(bool on, float volume);
    void Emit(bool on, float volume, float temperatureNormalized);
    void SetEmissionRate(float volume);
    void SetSmokeDensity(float temperatureNormalized);
    /// Only plain colours and pairs of them are scaled.
    static Spread<Color> ScaleAlpha(Spread<Color> colour, float multiplier);

private:
    Ref<ParticleSystem> wheelParticles;
    bool loggedMissingParticles = false;
    bool baseColorsCached = false;
    Spread<Color> baseStartColor, baseContactStartColor;
};
