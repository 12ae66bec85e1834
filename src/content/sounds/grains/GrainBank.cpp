#include "content/sounds/grains/GrainBank.h"

#include "content/sounds/grains/Dynamometer.h"
#include "content/sounds/kit/Instruments.h"
#include "engine/audio/dsp/Decibels.h"
#include "engine/core/Heap.h"
#include "engine/core/Jobs.h"
#include "engine/math/Scalar.h"

#include <array>
#include <numeric>

namespace content::sounds {
namespace {

using namespace KelsaBikeIntegration;
namespace math = engine::math;

constexpr int kRampCycles = 280;
/// The synthesiser distrusts a recording's last few grains, so the ramps run this many past the limit.
constexpr int kCyclesPastLimit = 6;
/// In idles. From here the ramps can stretch down to meet the idle.
constexpr float kRampStart = 1.25f;
constexpr int kIdleCycles = 24;
constexpr float kIdleHunting = 0.008f;
constexpr int kPops = 4;
constexpr float kPeak = 0.9f;
/// Peaks are rounded off towards this many times the mean level, as a silencer does; it also makes the note carry.
constexpr float kCrest = 3.6f;

/// One of the three runs, in the order of their channels. Levels are the mean at the limit.
struct RunPlan {
    float load;
    float engineRms, exhaustRms;
    float shareAtIdle;
};
constexpr std::array<RunPlan, 3> kRuns{
    {{1, 0.075f, 0.09f, 0.72f}, {0.05f, 0.05f, 0.06f, 0.85f}, {0.12f, 0.04f, 0.05f, 1}}};

/// Samples ready for the bank, and the level that brings them back to what was meant.
struct Track {
    std::vector<int16_t> pcm;
    int volumeMb = 0;
};

Track quantise(std::span<const float> samples, float gain = 1) {
    float peak = 1e-6f;
    for (const float sample : samples) peak = math::max(peak, std::abs(sample));
    Track track{std::vector<int16_t>(samples.size()),
                math::roundToInt(100 * engine::gainToDecibels(gain * peak / kPeak))};
    const float scale = kPeak / peak * std::numeric_limits<int16_t>::max();
    std::ranges::transform(samples, track.pcm.begin(), [scale](float sample) { return int16_t(sample * scale); });
    return track;
}

int framesOfCycle(float rpm) {
    return math::roundToInt(kSampleRate * k_RpmPorHz / rpm);
}

/// The last cycle is no grain: it is there for a splice to read on into.
std::vector<int> planCycles(const EngineModel& model, int firstRole) {
    std::vector<int> frames;
    if (firstRole == MotorLenta) {
        engine::Rng random(1);
        for (int cycle = 0; cycle <= kIdleCycles; ++cycle)
            frames.push_back(framesOfCycle(model.idleRpm * random.range(1 - kIdleHunting, 1 + kIdleHunting)));
        return frames;
    }
    for (int cycle = 0; cycle <= kRampCycles + kCyclesPastLimit; ++cycle)
        frames.push_back(
            framesOfCycle(std::lerp(kRampStart * model.idleRpm, model.limitRpm, float(cycle) / kRampCycles)));
    if (firstRole == MotorDesacel) std::ranges::reverse(frames);
    frames.push_back(frames.back());
    return frames;
}

/// Evens out the swells of the pipe's resonances, keeps the differences between single cycles, and lets the level
/// rise with the rpm to 1 at the limit.
void level(std::span<float> samples, std::span<const int> cycles, const EngineModel& model, float shareAtIdle) {
    constexpr int kNeighbours = 4;
    std::vector<std::span<float>> grains;
    std::vector<float> powers;
    for (const int frames : cycles) {
        const std::span<float> grain = grains.emplace_back(samples.first(frames));
        powers.push_back(std::inner_product(grain.begin(), grain.end(), grain.begin(), 0.0f) / float(frames));
        samples = samples.subspan(frames);
    }
    float lastGain = 0, lastLevel = 0;
    for (int cycle = 0; cycle < std::ssize(cycles); ++cycle) {
        const int from = std::max(0, cycle - kNeighbours), to = std::min(int(cycles.size()), cycle + kNeighbours + 1);
        const float power = std::accumulate(powers.begin() + from, powers.begin() + to, 0.0f) / float(to - from);
        const float gain = 1 / (kCrest * std::sqrt(power));
        const float rpm = kSampleRate * k_RpmPorHz / float(cycles[cycle]);
        const float level = kCrest * math::lerp(shareAtIdle, 1, math::inverseLerp(model.idleRpm, model.limitRpm, rpm));
        if (cycle == 0) lastGain = gain, lastLevel = level;

        const float step = 1 / float(cycles[cycle]);
        float along = 0;
        for (float& sample : grains[cycle]) {
            const float driven = sample * math::lerpUnclamped(lastGain, gain, along);
            sample = driven / std::sqrt(1 + driven * driven) * math::lerpUnclamped(lastLevel, level, along);
            along += step;
        }
        lastGain = gain;
        lastLevel = level;
    }
}

CanalGranular describeChannel(std::span<const int> cycles, int role) {
    CanalGranular channel{.EsticarAbaixo = role >= MotorLenta, .EsticarAcima = role < MotorLenta};
    int start = 0;
    for (const int frames : cycles.first(cycles.size() - 1)) {
        channel.GraoInicio.push_back(std::exchange(start, start + frames));
        channel.GraoTamanho.push_back(frames);
        channel.GraoHz.push_back(float(kSampleRate) / float(frames));
    }
    channel.Barramento = BancoGranular::BarramentoDe(role);
    channel.Ordenar();
    return channel;
}

/// The starter motor labours against each compression stroke.
Signal starter(const EngineVoice& voice) {
    Take take(0.5f, true, 1);
    const float strokes = take.fitted(7 + std::min(6.0f, float(voice.model.firings.size())));
    const float pitch = take.fitted(220 + 0.6f * voice.model.bodyHertz);
    const auto effort = [=](float t) { return std::sin(kTurn * strokes * t); };
    take.out.add(glide(
        take.seconds(), [=](float t) { return pitch * (1 + 0.14f * effort(t)); }, 8, 0.7f));
    take.out.add(take.noise().band(900, 4000), 0.5f).shape([=](float t) { return 0.65f - 0.35f * effort(t); });
    for (float at = 0.25f / strokes; at < take.seconds(); at += 1 / strokes)
        take.out.add(thump(0.7f * voice.model.bodyHertz, 0.018f), 0.9f, at);
    return take.out;
}

Signal starterClick(const EngineVoice& voice) {
    Take take(0.15f, false, 2);
    return take.out.add(latch(take, 500 + voice.model.bodyHertz)).fade(0, 0.02f);
}

/// A few unfired strokes, each slower and softer, and the crank rocking to rest.
Signal shutOff(const EngineVoice& voice) {
    constexpr float kLastStroke = 0.6f;
    Take take(0.85f, false, 3);
    const EngineModel& model = voice.model;
    float gap = k_RpmPorHz / model.idleRpm / std::min(4.0f, float(model.firings.size()));
    for (float at = 0.01f; at < kLastStroke; at += gap, gap *= 1 + 2.5f * gap) {
        const float strength = std::exp(-at / 0.3f);
        take.out.add(thump(model.bodyHertz * (0.9f - 0.4f * at), 0.012f), strength, at);
        take.out.add(burst(take, 300, 1800, 0.012f), 0.3f * strength, at);
    }
    return take.out.add(metalClank(take, 3 * model.bodyHertz, 0.02f), 0.08f, kLastStroke).fade(0, 0.05f);
}

/// Unburnt fuel going off in the pipe.
Signal pop(const EngineVoice& voice, int which) {
    Take take(0.16f, false, 4 + which);
    const EngineModel& model = voice.model;
    take.out.add(burst(take, 250, 1.6f * model.brightness, take.between(0.008f, 0.02f)));
    take.out.add(thump(take.about(model.bodyHertz, 0.25f), 0.014f), 0.9f);
    return take.out.echo(model.pipeLength / 240, -0.45f).overdrive(2.5f).fade(0, 0.04f);
}

template <class Sound> void append(BancoGranular& bank, const Track& track, Sound& sound) {
    sound.Inicio = int(bank.Pcm.size());
    sound.Comprimento = int(track.pcm.size());
    sound.VolumeMb = track.volumeMb;
    bank.Pcm.insert(bank.Pcm.end(), track.pcm.begin(), track.pcm.end());
}

void addOneShots(BancoGranular& bank, const EngineVoice& voice) {
    bank.Arranque.Laco = true;
    append(bank, quantise(starter(voice).samples()), bank.Arranque);
    append(bank, quantise(starterClick(voice).samples()), bank.ParadaDoArranque);
    append(bank, quantise(shutOff(voice).samples()), bank.Desligamento);
    const float gain = engine::decibelsToGain(voice.loudnessDb);
    for (int which = 0; which < kPops; ++which)
        append(bank, quantise(pop(voice, which).samples(), gain), bank.Pipocos.emplace_back());
}

} // namespace

BancoGranular makeGrainBank(const EngineVoice& voice) {
    BancoGranular bank{.Nome = std::string(voice.id), .TaxaDaFonte = kSampleRate, .Zoz = ConfiguracaoZoz::ModeloKc()};
    bank.Zoz->Relogio0Min = voice.model.idleRpm / k_RpmPorHz;
    bank.Zoz->Relogio0Max = voice.model.limitRpm / k_RpmPorHz;
    bank.Canais.resize(k_Canais);

    std::array<Track, k_Canais> tracks;
    engine::Jobs::parallelFor(int(kRuns.size()) + 1, [&](int job) {
        if (job == std::ssize(kRuns)) return addOneShots(bank, voice);
        const RunPlan& plan = kRuns[job];
        const std::vector<int> cycles = planCycles(voice.model, 2 * job);
        EngineRun run = runOnDynamometer(voice, cycles, plan.load, job + 1);
        const auto keep = [&](int role, std::vector<float>& samples, float rms) {
            level(samples, cycles, voice.model, plan.shareAtIdle);
            tracks[role] = quantise(samples, rms);
            bank.Canais[role] = describeChannel(cycles, role);
        };
        keep(2 * job, run.engine, plan.engineRms);
        keep(2 * job + 1, run.exhaust, plan.exhaustRms * engine::decibelsToGain(voice.loudnessDb));
    });
    // Sized once and each track let go as it goes in: grown by doubling and then copied down to its size, the bank
    // stood three or four times over beside the tracks as a vehicle first drove, when the ride holds the most.
    size_t samples = bank.Pcm.size();
    for (const Track& track : tracks) samples += track.pcm.size();
    bank.Pcm.reserve(samples);
    for (int role = 0; role < k_Canais; ++role) {
        append(bank, tracks[role], bank.Canais[role]);
        tracks[role] = Track();
    }
    // The engine's runs on the dynamometer left their pages to the workers' pool.
    engine::Heap::trimSoon();
    return bank;
}

} // namespace content::sounds
