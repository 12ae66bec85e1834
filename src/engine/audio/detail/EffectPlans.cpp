/*
 * Turns the effect components of an object and the bands of a sound group into one plan of filter
 * slots and reverb. The high-pass and low-pass each have a fixed slot, and group bands fill those
 * from kFirstGroupSlot on. Component pointers are kept between calls in `kept`, while their
 * settings are read afresh on each call.
 */
#include "engine/audio/detail/EffectPlans.h"

#include "engine/audio/Audio.h"
#include "engine/audio/SoundEffects.h"
#include "engine/audio/SoundGroup.h"

namespace engine {
namespace {

template <class Effect> Effect* enabled(Effect* effect) {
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

EffectPlan planEffects(const SceneEntity& object, const SoundGroup* group, KeptEffects& kept) {
    // Disabled effects are kept too, and tested below on each call, so switching one on or off
    // needs no new search.
    if (const ComponentsMark mark = ComponentsMark::of(*object.object()); mark != kept.mark)
        kept = {mark, object.get<HighPassEffect>(), object.get<LowPassEffect>(), object.get<ReverbEffect>()};
    EffectPlan plan;
    if (const auto* effect = enabled(kept.highPass))
        plan.filters[EffectPlan::kHighPassSlot] =
            Biquad::highPass(effect->cutoff, effect->resonance, Audio::kSampleRate);
    // At kOpen or above the slot keeps its default filter.
    if (const auto* effect = enabled(kept.lowPass); effect && effect->cutoff < LowPassEffect::kOpen)
        plan.filters[EffectPlan::kLowPassSlot] = Biquad::lowPass(effect->cutoff, effect->resonance, Audio::kSampleRate);
    if (auto* effect = enabled(kept.reverb)) {
        plan.reverb = effect->reverb();
        plan.room = effect->settings;
    }

    // Filters are linear, so colouring each source of a group sounds the same as colouring their sum.
    int slot = EffectPlan::kFirstGroupSlot;
    // The group's own bands come first, then its parent's and so on up; once the slots are full,
    // the bands left over are dropped.
    for (; group; group = group->parent.get())
        for (const SoundGroup::Band& band : group->bands)
            if (slot < EffectPlan::kSlotCount) plan.filters[slot++] = design(band);
    return plan;
}

} // namespace engine
