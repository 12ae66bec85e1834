#include "content/sounds/kit/EngineModel.h"
#include "content/sounds/kit/Instruments.h"
#include "content/sounds/recipes/Recipes.h"

#include <cmath>

namespace content::sounds {
namespace {

/// The jet ski's three-cylinder engine, muffled by the hull and gurgling out of its wet exhaust, with the pump's
/// impeller whining over it.
Sound jetEngine(float rpm, float load) {
    const auto recipe = [=](Take& take) {
        take.out.add(runEngine(take, engineModel(EngineKind::Triple), rpm, load).lowPass(2400 + rpm * 0.25f));
        // Water spat out with the exhaust, in bursts as the pulses come.
        take.out.add(
            take.noise().band(90, 900).multiply(take.drift(rpm / 60, 0.4f, 1)).scaleToRms(0.05f + load * 0.05f));
        // The impeller's blades, well above the engine.
        const float whine = take.fitted(rpm / 60 * 11);
        take.out.add(tone(take.seconds(), whine, 3, 1.2f).multiply(take.drift(3, 0.7f, 1)), 0.025f + 0.05f * load);
    };
    return {recipe, wholeCycles(2.4f, rpm), Form::Loop};
}

/// The key off: the engine runs down from idle with the spark cut and stops with a shudder.
void jetEngineStop(Take& take) {
    const auto rpm = [](float t) { return std::max(1600 * std::exp(-t * 2.6f) - 120, 90.f); };
    take.out.add(
        runEngine(take, engineModel(EngineKind::Triple), rpm, [](float) { return -1.f; }).lowPass(2400).fade(0, 0.5f));
    take.out.add(thump(70, 0.08f), 0.5f, 0.75f);
}

/// Water rushing under the hull and hissing off its sides.
void rushingWater(Take& take) {
    take.out.add(take.noise().band(160, 1800).multiply(take.drift(2.5f, 0.6f, 1)).scaleToRms(1));
    take.out.add(take.noise().band(2500, 7000).multiply(take.drift(7, 0.2f, 0.8f)).scaleToRms(0.35f));
    Signal slaps = take.silence();
    take.scatter(slaps, 6, [&] { return splash(take, 0.12f).lowPass(2000); });
    take.out.add(slaps, 0.5f);
}

/// The hull smacking a wave.
void smallSplash(Take& take) {
    take.out.add(splash(take, 0.5f)).add(thump(95, 0.05f), 0.5f);
}

/// A hard landing: the slam and a sheet of water falling back.
void plunge(Take& take) {
    take.out.add(thump(58, 0.16f)).add(splash(take, 1.1f), 0.9f, 0.02f);
    take.out.add(take.noise(0.9f).band(400, 5000).fade(0.05f, 0.7f), 0.25f, 0.25f);
}

/// The aluminium ramps unfolding: a rattle of leaves, the hinges and a clank as each lands.
void ramp(Take& take) {
    take.out.add(creak(take, 1.2f, 18, 9, 380), 0.35f);
    take.out.add(bounces(take, 3, 0.07f, [&] { return metalClank(take, take.between(520, 700), 0.07f); }), 0.7f, 0.55f);
    take.out.add(bounces(take, 3, 0.06f, [&] { return metalClank(take, take.between(560, 760), 0.06f); }), 0.6f, 1.3f);
}

/// The bed tipping on its pivot: a groan of steel and a thud as it settles.
void tippingBed(Take& take) {
    take.out.add(creak(take, 0.9f, 12, 5, 190), 0.5f).add(metalClank(take, 240, 0.12f).lowPass(2000), 0.8f, 0.85f);
    take.out.add(thump(80, 0.06f), 0.7f, 0.86f);
}

/// The electric winch: its motor's hum and the strap's ratchet, a loop.
void winch(Take& take) {
    take.out.add(tone(take.seconds(), take.fitted(165), 6, 0.8f).multiply(take.drift(4, 0.85f, 1)), 0.5f);
    take.out.add(take.noise().bandPass(1300, 3).scaleToRms(0.08f));
    for (int click = 0; click < 16; ++click)
        take.out.add(latch(take, take.between(2400, 2900)), 0.25f, float(click) / 16 * take.seconds());
}

} // namespace

void listJetSounds(SoundList& list) {
    list.addResources({
        // Loops at the engine speeds where each of the jet's four layers is loudest.
        {"Jet/Sons/motor_marcha", jetEngine(1500, 0.15f)},
        {"Jet/Sons/motor_baixo", jetEngine(3400, 0.45f)},
        {"Jet/Sons/motor_medio", jetEngine(5300, 0.75f)},
        {"Jet/Sons/motor_alto", jetEngine(7200, 1)},
        {"Jet/Sons/motor_desligar", {jetEngineStop, 1.4f}},
        {"Jet/Sons/agua_correndo", {rushingWater, 3, Form::Loop}},
        {"Jet/Sons/respingo", {smallSplash, 0.6f}, 3},
        {"Jet/Sons/mergulho", {plunge, 1.4f}},
        {"Jet/Sons/rampa", {ramp, 1.7f}},
        {"Jet/Sons/basculante", {tippingBed, 1.1f}},
        {"Jet/Sons/guincho", {winch, 2, Form::Loop}},
    });
}

} // namespace content::sounds
