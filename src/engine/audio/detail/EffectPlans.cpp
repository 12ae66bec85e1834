#include "engine/audio/detail/EffectPlans.h"

#include "engine/audio/Audio.h"
#include "engine/audio/SoundEffects.h"
#include "engine/audio/SoundGroup.h"

namespace engine {
namespace {

template <class Effect> Effect* enabledEffect(const SceneEntity& object) {
    Effect* effect = object.get<Effect>();
    return effect && effect->enabled() ? effect : nullptr;
}

Biquad design(const SoundGroup::Band& band) {
    using enum SoundGroup::Band::Shape;
    const float gain = band.gain.value();
    if (band.shape == LowShelf) return Biquad::lowShelf(band.frequency, gain, Audio::kSampleRate);
    if (band.shape == HighShelf) return Biquad::highShelf(band.frequency, gain, Audio::kSampleRate);
    return Biquad::peak(band.frequency, band.q, gain, Audio::kSampleRate);
}

} // namespace

EffectPlan planEffects(const SceneEntity& object, const SoundGroup* group) {
    EffectPlan plan;
    if (const auto* effect = enabledEffect<HighPassEffect>(object))
        plan.filters[EffectPlan::kHighPassSlot] =
            Biquad::highPass(effect->cutoff, effect->resonance, Audio::kSampleRate);
    if (const auto* effect = enabledEffect<LowPassEffect>(object); effect && effect->cutoff < LowPassEffect::kOpen)
        plan.filters[EffectPlan::kLowPassSlot] = Biquad::lowPass(effect->cutoff, effect->resonance, Audio::kSampleRate);
    if (auto* effect = enabledEffect<ReverbEffect>(object)) {
        plan.reverb = effect->reverb();
        plan.room = effect->settings;
    }

    // Filters are linear, so colouring each source of a group sounds the same as colouring their sum.
    int slot = EffectPlan::kFirstGroupSlot;
    for (; group; group = group->parent.get())
        for (const SoundGroup::Band& band : group->bands)
            if (slot < EffectPlan::kSlotCount) plan.filters[slot++] = design(band);
    return plan;
}

} // namespace engine
