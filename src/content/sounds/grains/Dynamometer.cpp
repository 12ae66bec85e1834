/*
 * Simulates a running engine frame by frame and returns two tracks, the exhaust and the engine
 * block. For each cycle planCycle turns the valve and combustion angles into timed events, and
 * runCycle strikes a pressure puff at each one and passes the puffs through pipes and filters.
 * Pipes, filters and puffs keep their state from cycle to cycle, so the cycles of a run must go
 * through one Engine in order.
 */
#include "content/sounds/grains/Dynamometer.h"

#include "engine/audio/dsp/Biquad.h"

#include <algorithm>

namespace content::sounds {
namespace {

using engine::Biquad;

constexpr float kRate = kSampleRate;
constexpr float kDegreesPerCycle = 720;
/// Metres a second, in hot exhaust gas.
constexpr float kSpeedOfSound = 480;

// Crank angles. The first is from the start of a cycle, the others from a cylinder's exhaust valve opening.
constexpr float kFirstFiring = 80;
// These may run past the end of a cycle and wrap round. Combustion in a cylinder with a firing
// offset of 180 falls at 80 + 180 + 590 = 850 degrees, which is 130.
constexpr float kIntakeOpens = 230;
constexpr float kExhaustSeats = 260;
constexpr float kIntakeSeats = 470;
constexpr float kCombustion = 590;

/// Teeth that mesh in a cycle. A whole number, so that the whine is in phase at every splice.
constexpr int kTeethPerCycle = 46;
// Run and thrown away, so that the pipes and filters are already ringing when the kept part
// begins.
constexpr int kWarmUpCycles = 3;

struct Filter {
    Biquad design;
    engine::BiquadState state;

    float operator()(float in) { return state.process(design, in); }
};

/// A pressure that jumps up and leaks away.
class Puff {
public:
    // Turns each time into a factor per frame, by which the part falls to about 37% after that
    // time. The rise must be the shorter of the two, or the puff would come out negative.
    void setTimes(float riseSeconds, float fallSeconds) {
        m_rise = std::exp(-1 / (riseSeconds * kRate));
        m_fall = std::exp(-1 / (fallSeconds * kRate));
    }
    // Raising both parts equally leaves their difference unchanged, so a strike never clicks, and
    // strikes that overlap add up.
    void strike(float strength) {
        m_front += strength;
        m_tail += strength;
    }
    float next() {
        // The floor keeps both out of denormal numbers, which are very slow.
        constexpr float kFloor = 1e-6f;
        m_front = m_front * m_rise + kFloor;
        m_tail = m_tail * m_fall + kFloor;
        return m_tail - m_front;
    }

private:
    float m_rise = 0, m_fall = 0, m_front = 0, m_tail = 0;
};

/// A length of pipe, whose open end sends every wave back inverted and a little duller.
class Pipe {
public:
    // The line holds the time a wave takes to the open end and back: 0.6 metres give 2.5
    // milliseconds. The extra frame keeps the line from being empty however short the pipe.
    Pipe(float metres, float reflection)
        : m_line(size_t(2 * metres / kSpeedOfSound * kRate) + 1), m_reflection(reflection) {}

    float operator()(float in) {
        m_returned += 0.45f * (m_line[m_at] - m_returned);
        // The slot is read above before it is overwritten here, so it still holds the wave from
        // one round trip ago. A reflection below 1 makes the echoes die away.
        const float out = m_line[m_at] = in - m_reflection * m_returned;
        if (++m_at == m_line.size()) m_at = 0;
        return out;
    }

private:
    std::vector<float> m_line;
    size_t m_at = 0;
    float m_reflection, m_returned = 0;
};

class Engine {
public:
    Engine(const EngineVoice& voice, float load, uint32_t seed);

    void runCycle(int frames, EngineRun& run);

private:
    struct Event {
        // Counted from the start of the cycle.
        int frame;
        Puff* puff;
        float strength;
    };

    void planCycle(int frames);
    float exhaust(float noise);
    float block(float noise, float whine);

    // A reference, so the voice must outlive the engine.
    const EngineVoice& m_voice;
    const float m_load;
    engine::Rng m_random;
    // A plain generator of its own for the noise needed on every frame. m_random serves only the
    // planning.
    uint32_t m_noise;
    std::vector<Event> m_events;
    Puff m_blowDown, m_suction, m_tick, m_knock;
    Pipe m_header, m_tailpipe;
    Filter m_turbulence, m_outlet, m_boom, m_bark, m_edge, m_silencer;
    Filter m_airbox, m_hiss, m_head, m_cover, m_crankcase;
};

Engine::Engine(const EngineVoice& voice, float load, uint32_t seed)
    : m_voice(voice), m_load(load), m_random(seed), m_noise(seed), m_header(voice.model.pipeLength, 0.5f),
      m_tailpipe(0.37f * voice.model.pipeLength, 0.3f) {
    const float body = voice.model.bodyHertz;
    m_turbulence.design = Biquad::bandPass(1600, 0.45f, kRate);
    m_outlet.design = Biquad::highPass(0.55f * body, Biquad::kFlatQ, kRate);
    m_boom.design = Biquad::peak(body, 1.5f, 1.7f, kRate);
    m_bark.design = Biquad::peak(3.3f * body, 1.6f, 2.4f, kRate);
    m_edge.design = Biquad::peak(7.5f * body, 2, 2.4f, kRate);
    // The silencer opens with load: half the brightness at none, the whole of it at full.
    m_silencer.design = Biquad::lowPass(voice.model.brightness * (0.5f + 0.5f * load), Biquad::kFlatQ, kRate);
    m_airbox.design = Biquad::bandPass(voice.airboxHertz, 2.2f, kRate);
    m_hiss.design = Biquad::bandPass(3.5f * voice.airboxHertz, 1, kRate);
    m_head.design = Biquad::bandPass(2900, 6, kRate);
    m_cover.design = Biquad::bandPass(4700, 5, kRate);
    m_crankcase.design = Biquad::bandPass(4 * body + 500, 3, kRate);
    // The ticks and knocks ring for fixed times whatever the revs, so they are set once. The
    // blow-down and suction follow the crank and are set anew in planCycle.
    m_tick.setTimes(0.0001f, 0.0012f);
    m_knock.setTimes(0.0002f, 0.003f);
}

void Engine::planCycle(int frames) {
    const float secondsPerDegree = float(frames) / kRate / kDegreesPerCycle;
    // 34 degrees of crank, but at most 2.8 milliseconds. At 6000 rpm that is 0.94, and below about
    // 2000 rpm the cap holds, so slow pulses stay crisp.
    const float blowDown = std::min(34 * secondsPerDegree, 0.0028f);
    // A fuller cylinder lets go with a steeper front.
    m_blowDown.setTimes(blowDown / (5 + 6 * m_load), blowDown);
    m_suction.setTimes(12 * secondsPerDegree, 55 * secondsPerDegree);

    m_events.clear();
    const std::vector<float>& firings = m_voice.model.firings;
    for (size_t cylinder = 0; cylinder < firings.size(); ++cylinder) {
        // Adds one event for this cylinder, with up to 0.8 degrees of jitter and a random
        // strength. The remainder brings an angle past the end back to the start of this same
        // cycle, which keeps every event inside it. A cycle must therefore have at least one
        // frame.
        const auto plan = [&](float degrees, Puff& puff, float strength, float unevenness) {
            const float angle = kFirstFiring + firings[cylinder] + degrees + m_random.range(-0.8f, 0.8f);
            m_events.push_back({int(angle / kDegreesPerCycle * float(frames)) % frames, &puff,
                                strength * m_random.range(1 - unevenness, 1 + unevenness)});
        };
        // Steps of the golden angle give every header a length unlike its neighbours'.
        const float header = m_voice.imbalance * std::cos(2.4f * float(cylinder));
        // A lightly loaded engine burns less evenly.
        plan(10 * header, m_blowDown, 1 + 0.45f * header, 0.15f - 0.08f * m_load);
        plan(kIntakeOpens, m_suction, 1 - 0.3f * header, 0.04f);
        plan(kExhaustSeats, m_tick, 0.8f, 0.15f);
        plan(kIntakeSeats, m_tick, 1, 0.15f);
        plan(kCombustion, m_knock, 0.6f + 0.4f * m_load, 0.12f);
    }
    // runCycle goes through the events once, from front to back, and would strike any that were
    // out of order late.
    std::ranges::stable_sort(m_events, {}, &Event::frame);
}

void Engine::runCycle(int frames, EngineRun& run) {
    planCycle(frames);
    // The share of the limit reached. A cycle is two turns, so 120 over its length in seconds is
    // the rpm: 20 milliseconds make 6000.
    const float revs = 120 * kRate / float(frames) / m_voice.model.limitRpm;
    const float whine = 0.035f * m_voice.whine * (0.25f + revs);
    const float turn = kTurn * kTeethPerCycle / float(frames), sine = std::sin(turn), cosine = std::cos(turn);
    float toothX = 1, toothY = 0;

    auto event = m_events.begin();
    for (int frame = 0; frame < frames; ++frame) {
        // Several events may share a frame, and all are struck before the frame is computed.
        for (; event != m_events.end() && event->frame <= frame; ++event) event->puff->strike(event->strength);
        m_noise = m_noise * 1664525u + 1013904223u;
        // Reads the 32 bits as a signed number and scales it to between -1 and 1.
        const float noise = float(int32_t(m_noise)) / float(1u << 31);
        // Turns the point (toothX, toothY) by a fixed angle each frame, which gives a sine without
        // calling one. The exchange hands the old toothX to the second half of the sum. Starting
        // each cycle at (1, 0) keeps rounding errors from building up.
        toothY = std::exchange(toothX, toothX * cosine - toothY * sine) * sine + toothY * cosine;
        run.exhaust.push_back(exhaust(noise));
        run.engine.push_back(block(noise, whine * toothY));
    }
}

float Engine::exhaust(float noise) {
    // The noise multiplies the puff instead of being added to it, so the rasp is heard only while
    // gas flows.
    const float flow = m_blowDown.next() * (1 + m_voice.rasp * m_turbulence(noise));
    return m_silencer(m_edge(m_bark(m_boom(m_tailpipe(m_header(m_outlet(flow)))))));
}

float Engine::block(float noise, float whine) {
    const float suction = m_suction.next(), tick = m_tick.next() * noise;
    // Even without load the intake keeps 0.35 of its gain.
    const float intake = (m_airbox(suction * (1 + 0.25f * noise)) + 0.1f * m_hiss(suction * noise)) * (0.35f + m_load);
    const float metal = m_head(tick) + 0.6f * m_cover(tick) + m_crankcase(m_knock.next() * (0.6f + noise));
    return intake + (0.15f + m_voice.model.clatter) * metal + whine;
}

} // namespace

// cycleFrames holds the length of each cycle and must not be empty, since the warm-up repeats the
// first one. Each track comes out as long as all the lengths together.
EngineRun runOnDynamometer(const EngineVoice& voice, std::span<const int> cycleFrames, float load, uint32_t seed) {
    Engine engine(voice, load, seed);
    EngineRun warmUp, run;
    for (int cycle = 0; cycle < kWarmUpCycles; ++cycle) engine.runCycle(cycleFrames.front(), warmUp);
    for (const int frames : cycleFrames) engine.runCycle(frames, run);
    return run;
}

} // namespace content::sounds
