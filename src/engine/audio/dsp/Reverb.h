#pragma once

#include "engine/audio/ReverbSettings.h"
#include "engine/audio/dsp/Biquad.h"
#include "engine/audio/dsp/DelayLine.h"

#include <array>

namespace engine {

/// A room: a few early echoes, then a tail from a feedback delay network. Only the constructor allocates.
class Reverb {
public:
    explicit Reverb(int sampleRate);

    /// Adds what the room makes of `mono` to the interleaved `stereo`, scaled by `gain`. The direct sound is not
    /// included.
    void addTo(float* stereo, const float* mono, int frames, const ReverbSettings& settings, float gain = 1);

private:
    static constexpr int kLineCount = 8;
    static constexpr int kDiffuserCount = 4;
    static constexpr int kEchoCount = 6;

    struct Line {
        DelayLine delay;
        int length = 1;
        float feedback = 0;
        float damping = 0;
        float damped = 0;
    };
    struct Diffuser {
        DelayLine delay;
        int length = 1;
    };
    struct StereoSample {
        float left = 0, right = 0;
    };

    void configure(const ReverbSettings& settings);
    int framesIn(float seconds) const;
    StereoSample echoes() const;
    float diffuse(float sample);
    StereoSample stepTail(float input);

    float m_sampleRate;
    ReverbSettings m_settings;
    Biquad m_highShelf, m_lowShelf;
    BiquadState m_highState, m_lowState;
    DelayLine m_input;
    std::array<int, kEchoCount> m_echoDelays{};
    int m_tailDelay = 1;
    std::array<Diffuser, kDiffuserCount> m_diffusers;
    float m_diffusion = 0;
    std::array<Line, kLineCount> m_lines;
    float m_echoLevel = 0, m_tailLevel = 0; ///< What the settings ask for.
    float m_echoGain = 0, m_tailGain = 0;   ///< Where the ramps stand.
};

} // namespace engine
