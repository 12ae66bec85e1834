/*
 * Finds a group's settings by name and works out its gain and pitch by walking up the chain of
 * parents. A lookup ends at the first match, nearest group first, while the totals multiply in the
 * parent's total.
 */
#include "engine/audio/SoundGroup.h"

#include "engine/audio/dsp/Decibels.h"

namespace engine {

SoundGroup::Setting* SoundGroup::find(std::string_view name) {
    // A setting without a name has an empty parameter, which an empty search would otherwise
    // match.
    if (name.empty()) return nullptr;
    if (volume.parameter == name) return &volume;
    if (pitch.parameter == name) return &pitch;
    for (Band& band : bands)
        if (band.gain.parameter == name) return &band.gain;
    return parent ? parent->find(name) : nullptr;
}

bool SoundGroup::setParameter(std::string_view name, float value) {
    Setting* setting = find(name);
    // NaN is dropped, yet the answer is still true, as it only tells whether the name exists.
    if (setting && !std::isnan(value)) setting->overridden = value;
    return setting != nullptr;
}

bool SoundGroup::clearParameter(std::string_view name) {
    Setting* setting = find(name);
    if (setting) setting->overridden.reset();
    return setting != nullptr;
}

std::optional<float> SoundGroup::parameter(std::string_view name) {
    const Setting* setting = find(name);
    return setting ? std::optional(setting->value()) : std::nullopt;
}

float SoundGroup::totalGain() const {
    constexpr float kLoudestDecibels = 20;
    if (volume.value() <= kSilenceDecibels) return 0;
    // The cap holds for each group by itself, so two groups at 30 dB add up to 40 dB.
    return decibelsToGain(std::min(volume.value(), kLoudestDecibels)) * (parent ? parent->totalGain() : 1);
}

float SoundGroup::totalPitch() const {
    return pitch.value() * (parent ? parent->totalPitch() : 1);
}

} // namespace engine
