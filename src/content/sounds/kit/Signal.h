#pragma once

#include <functional>
#include <numbers>
#include <span>
#include <vector>

namespace engine {
struct Biquad;
struct ReverbSettings;
} // namespace engine

namespace content::sounds {

/// Every sound is made at this rate: it keeps all that a phone's speaker can play, in two thirds of the memory.
inline constexpr int kSampleRate = 32000;
inline constexpr float kTurn = 2 * std::numbers::pi_v<float>;

/// Something that changes with the time, in seconds from a signal's start.
using Contour = std::function<float(float seconds)>;

/// A mono sound under construction. The operations work in place and chain.
///
/// A circular signal is a loop: whatever runs off its end, be it an event, a filter's ringing or an echo, comes back
/// in at its start. A loop built from circular signals has no seam to hide.
class Signal {
public:
    explicit Signal(float seconds, bool circular = false);

    static int framesIn(float seconds);
    int frames() const { return int(m_samples.size()); }
    float seconds() const { return float(frames()) / kSampleRate; }
    bool circular() const { return m_circular; }
    std::span<float> samples() { return m_samples; }
    std::span<const float> samples() const { return m_samples; }
    float peak() const;
    float rms() const;

    Signal& add(const Signal& other, float gain = 1, float atSeconds = 0);
    Signal& multiply(const Signal& other);
    Signal& scale(float gain);
    Signal& scaleToPeak(float peak = 1);
    Signal& scaleToRms(float rms);

    Signal& shape(const Contour& gain);
    /// Rises for `attack` seconds, then dies away with the time constant `fall`.
    Signal& strike(float attack, float fall);
    /// Fades in over the first `in` seconds and out over the last `out`.
    Signal& fade(float in, float out);

    Signal& lowPass(float hertz, float q = 0.7f);
    Signal& highPass(float hertz, float q = 0.7f);
    Signal& bandPass(float hertz, float q);
    Signal& band(float lowHertz, float highHertz) { return highPass(lowHertz).lowPass(highHertz); }
    Signal& resonate(float hertz, float q, float gain);
    Signal& sweepLowPass(const Contour& hertz, float q = 0.7f);
    Signal& sweepBandPass(const Contour& hertz, float q);
    /// Feeds the signal back into itself `delay` seconds later: a pipe when short, an echo when long.
    Signal& echo(float delay, float feedback);
    /// Soft saturation; at an `amount` of 1 the peak just begins to flatten. Leaves the peak at 1.
    Signal& overdrive(float amount);
    /// Adds a room, as heard on one `side` (0 left, 1 right).
    Signal& reverberate(const engine::ReverbSettings& room, int side = 0);

private:
    Signal& filter(const engine::Biquad& filter);
    Signal& sweep(const std::function<engine::Biquad(float seconds)>& design);

    std::vector<float> m_samples;
    bool m_circular;
};

} // namespace content::sounds
