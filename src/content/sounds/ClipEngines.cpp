/*
 * Synthesises the sounds of every engine kind and hands them to the clip engine. listEngines
 * registers a loop for each layer, plus a starter and a run-down, under paths made by engineFolder
 * and layerPath. fitClipEngine later loads the loops through the same paths and passes on the same
 * pitch ratios that they were made with, so recording and playback agree as long as both go
 * through recordedRatio and layerPath.
 */
#include "content/sounds/ClipEngines.h"

#include "content/sounds/kit/Instruments.h"
#include "content/sounds/recipes/Recipes.h"
#include "framework/clip_engine/FnxEngineSound.h"

namespace content::sounds {
namespace {

using clip_engine::kLayerCount;
using clip_engine::kSteadyStepCount;
using clip_engine::Layer;
using clip_engine::Step;

// Indexed by the value of EngineKind, so the order must match that enum. The length also sets how
// many kinds listEngines goes through.
constexpr std::array kEngineNames{"monocilindro", "bicilindro", "boxer", "tricilindro",
                                  "quatro",       "carro",      "v8",    "diesel"};
// Indexed by Step. A name left out would be a null pointer, not an error.
constexpr std::array<const char*, size_t(Step::Count)> kStepNames{
    "lenta", "lenta_baixa", "baixa", "baixa_media", "media", "media_alta", "alta", "muito_alta", "agressivo"};

constexpr float kLoopSeconds = 1.3f;
constexpr float kTopRecordedRatio = 0.93f;
constexpr float kLimiterBeatsPerLoop = 12;
constexpr float kFullRms = 0.16f;
/// Shares of that.
constexpr float kIdleLevel = 0.45f;
constexpr float kOffLoadLevel = 0.6f;

/// The steps are evenly spaced in pitch, so that no loop is ever stretched further than the others.
float recordedRatio(const EngineModel& model, Step step) {
    // Aggression lies outside the steady steps, so it borrows the revs of the high one.
    if (step == Step::Aggression) step = Step::High;
    const float idle = model.idleRpm / model.limitRpm;
    return idle * std::pow(kTopRecordedRatio / idle, float(step) / (kSteadyStepCount - 1));
}

std::string layerPath(EngineKind kind, Layer layer) {
    // Leaves early because this layer has a name of its own, with no step or load in it.
    if (layer == Layer::Limiter) return engineFolder(kind) + "corte";
    const char* load = layer == Layer::Idle ? "" : isOnLoad(layer) ? "_carga" : "_solto";
    return engineFolder(kind) + kStepNames[size_t(stepOf(layer))] + load;
}

Sound stepLoop(const EngineModel& model, Layer layer) {
    const Step step = stepOf(layer);
    const float ratio = recordedRatio(model, step), rpm = ratio * model.limitRpm;
    // Captures by value, so the recipe holds its own copy of the model and can run long after this
    // call.
    const auto recipe = [=](Take& take) {
        take.out.add(runEngine(take, model, rpm, isOnLoad(layer) ? 1 : 0.05f));
        if (step == Step::Aggression) take.out.overdrive(5).band(500, 6000);
    };
    const float byLoad = isOnLoad(layer) ? 1 : kOffLoadLevel;
    // The length is fitted to whole engine cycles so that the end runs into the start. With a
    // ratio of 0.1 the level is 0.16 * 0.505, about 0.081 on load and 0.048 off it.
    return {recipe, wholeCycles(kLoopSeconds, rpm), Form::Loop, kFullRms * std::lerp(kIdleLevel, 1.0f, ratio) * byLoad};
}

Sound limiterLoop(const EngineModel& model) {
    const auto recipe = [=](Take& take) {
        // Taken from the take's real length, so exactly 12 beats fit and the stutter has no seam.
        // In 1.3 seconds a beat lasts about 0.108, with the spark on for the first 0.06.
        const float beat = take.seconds() / kLimiterBeatsPerLoop;
        const auto spark = [=](float t) { return std::fmod(t, beat) < 0.55f * beat ? 1.0f : -1.0f; };
        take.out.add(runEngine(
            take, model, [&](float) { return model.limitRpm; }, spark));
    };
    return {recipe, wholeCycles(kLoopSeconds, model.limitRpm), Form::Loop, kFullRms};
}

Sound starter(const EngineModel& model) {
    const auto recipe = [=](Take& take) {
        // The starter motor labours against each compression stroke.
        const float strokesPerSecond = 7 + float(model.firings.size());
        const auto effort = [=](float t) { return std::sin(kTurn * strokesPerSecond * t); };
        // Climbs from 40% of its pitch as the motor spins up, then swings between 285 and 375 Hz.
        // The loudness below swings the other way, so the gears are loudest where the pitch sags.
        const auto whine = [=](float t) { return (330 + 45 * effort(t)) * (1 - 0.6f * std::exp(-t / 0.07f)); };
        Signal gears = glide(take.seconds(), whine, 12, 0.7f).add(take.noise().band(900, 4000), 0.5f);
        take.out.add(gears.shape([=](float t) { return 0.65f - 0.35f * effort(t); }).fade(0.03f, 0), 0.6f);
        take.out.add(runEngine(take, model, 0.4f * model.idleRpm, 0.1f).lowPass(700), 0.9f).add(latch(take, 700), 0.5f);
    };
    return {recipe, 0.85f, Form::Once, kFullRms * kOffLoadLevel};
}

Sound runDown(const EngineModel& model) {
    const auto recipe = [=](Take& take) {
        // Falls to about 17% of idle by the end of the 0.9 seconds. The load drops to -1 after the
        // first tenth.
        const auto rpm = [&](float t) { return model.idleRpm * std::exp(-t / 0.5f); };
        take.out.add(runEngine(take, model, rpm, [](float t) { return t < 0.1f ? 0.05f : -1; }).strike(0.005f, 0.6f));
        take.out.add(thump(0.5f * model.bodyHertz, 0.03f), 0.15f, 0.55f);
    };
    return {recipe, 0.9f, Form::Once, kFullRms * kIdleLevel * kIdleLevel};
}

} // namespace

std::string engineFolder(EngineKind kind) {
    return fmt::format("Sons/Motores/{}/", kEngineNames[size_t(kind)]);
}

void listEngines(SoundList& list) {
    for (size_t index = 0; index < kEngineNames.size(); ++index) {
        const auto kind = EngineKind(index);
        const EngineModel& model = engineModel(kind);
        // Stops before the limiter, which has a recipe of its own. This relies on Limiter coming
        // after all the other layers.
        for (int layer = 0; layer < int(Layer::Limiter); ++layer)
            list.addResources({{layerPath(kind, Layer(layer)), stepLoop(model, Layer(layer))}});
        list.addResources({
            {layerPath(kind, Layer::Limiter), limiterLoop(model)},
            {engineFolder(kind) + "partida", starter(model)},
            {engineFolder(kind) + "desligamento", runDown(model)},
        });
    }
}

void fitClipEngine(clip_engine::FnxEngineSound& engine, EngineKind kind) {
    const EngineModel& model = engineModel(kind);
    for (int layer = 0; layer < kLayerCount; ++layer)
        engine.clip(Layer(layer)) = Resources::load<SoundClip>(layerPath(kind, Layer(layer)));
    std::array<float, kSteadyStepCount> ratios;
    for (int step = 0; step < kSteadyStepCount; ++step) ratios[step] = recordedRatio(model, Step(step));
    engine.tune(ratios);
    engine.maxRPMLimit = model.limitRpm;
}

} // namespace content::sounds
