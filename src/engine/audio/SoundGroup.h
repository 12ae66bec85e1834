#pragma once

#include "engine/core/Asset.h"

#include <optional>
#include <string_view>
#include <vector>

namespace engine {

/// A volume, pitch and tone shared by every source routed to the group or to one below it.
///
///     group->volume = {0, "volume"};  // designed at 0 dB, and changed through setParameter("volume", ...)
class SoundGroup : public Resource {
public:
    /// A designed value that, when it has a name, can be overridden as a parameter.
    struct Setting {
        float designed = 0;
        std::string parameter;
        std::optional<float> overridden;

        float value() const { return overridden.value_or(designed); }
    };

    struct Band {
        enum class Shape { LowShelf, Peak, HighShelf };

        Shape shape = Shape::Peak;
        float frequency = 1000; ///< Hz.
        Setting gain{1};        ///< An amplitude ratio: 1 leaves the sound alone.
        float q = 1;            ///< Peaks only; higher is narrower.
    };

    Asset<SoundGroup> parent;
    Setting volume{0}; ///< Decibels; -80 is silence.
    Setting pitch{1};
    std::vector<Band> bands; ///< A source gets the first four, counting up from its own group.

    // A name is looked for here and then in the ancestors. These answer false or nothing when none has it.
    bool setParameter(std::string_view name, float value);
    /// Goes back to the designed value.
    bool clearParameter(std::string_view name);
    std::optional<float> parameter(std::string_view name);

    // With the ancestors' share.
    float totalGain() const;
    float totalPitch() const;

private:
    Setting* find(std::string_view name);
};

} // namespace engine
