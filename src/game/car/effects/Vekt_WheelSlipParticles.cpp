/*
 * Drives a tyre's slip effects by setting the emission, rate and opacity of a main particle system
 * and an optional contact patch one. The fuller Emit overloads build on the shorter ones, so
 * emission is switched first, then the rate is set, then the smoke density. The main system is
 * looked up on demand and kept.
 */
#include "game/car/effects/Vekt_WheelSlipParticles.h"

#include "engine/render/ParticleSystem.h"

Ref<ParticleSystem> Vekt_WheelSlipParticles::WheelParticles() {
    // The lookup repeats until it finds a system; only the error is held to one report.
    if (!wheelParticles) wheelParticles = get<ParticleSystem>();
    if (!wheelParticles && !std::exchange(loggedMissingParticles, true))
        Log::error("Vekt_WheelSlipParticles on '{}' has no particle system.", object()->name());
    return wheelParticles;
}

void Vekt_WheelSlipParticles::Emit(bool on) {
    Emit(on, 0.5f);
}

void Vekt_WheelSlipParticles::Emit(bool on, float volume) {
    if (const Ref<ParticleSystem> main = WheelParticles()) main->emitting = on;
    if (contactPatchParticles) contactPatchParticles->emitting = on;
    SetEmissionRate(volume);
}

void Vekt_WheelSlipParticles::Emit(bool on, float volume, float temperatureNormalized) {
    Emit(on, volume);
    SetSmokeDensity(temperatureNormalized);
}

void Vekt_WheelSlipParticles::SetEmissionRate(float volume) {
    volume = math::clamp01(volume);
    if (const Ref<ParticleSystem> main = WheelParticles())
        main->rate = minEmissionRate + volume * (maxEmissionRate - minEmissionRate);
    if (contactPatchParticles)
        contactPatchParticles->rate =
            minContactEmissionRate + volume * (maxContactEmissionRate - minContactEmissionRate);
}

void Vekt_WheelSlipParticles::SetSmokeDensity(float temperatureNormalized) {
    const Ref<ParticleSystem> main = WheelParticles();
    if (!main) return;
    // Later calls scale these stored colours, because scaling the current colour would thin the
    // smoke further each time.
    if (!std::exchange(baseColorsCached, true)) {
        baseStartColor = main->color;
        if (contactPatchParticles) baseContactStartColor = contactPatchParticles->color;
    }
    // With a multiplier of 0.55, a temperature of 0.5 gives 0.55 + 0.5 * 0.45 = 0.775 of the base
    // alpha.
    const float opacity =
        coldSmokeAlphaMultiplier + math::clamp01(temperatureNormalized) * (1 - coldSmokeAlphaMultiplier);
    main->color = ScaleAlpha(baseStartColor, opacity);
    if (contactPatchParticles) contactPatchParticles->color = ScaleAlpha(baseContactStartColor, opacity);
}

Spread<Color> Vekt_WheelSlipParticles::ScaleAlpha(Spread<Color> colour, float multiplier) {
    colour.from.a *= multiplier;
    colour.to.a *= multiplier;
    return colour;
}
