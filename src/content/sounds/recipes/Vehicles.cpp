#include "content/sounds/kit/EngineModel.h"
#include "content/sounds/kit/Instruments.h"
#include "content/sounds/recipes/Recipes.h"
#include "engine/audio/ReverbSettings.h"

#include <algorithm>
#include <cmath>

namespace content::sounds {
namespace {

constexpr engine::ReverbSettings kStreet{
    .room = -500, .roomHigh = -700, .decayTime = 0.9f, .reflections = -300, .reflectionsDelay = 0.045f, .tail = -200};

/// A buzzing diaphragm for each pitch, coloured by the trumpet in front of it.
Signal horn(Take& take, std::initializer_list<float> pitches) {
    Signal sound = take.silence();
    for (float hertz : pitches) sound.add(take.drone(hertz, 18, 0.8f));
    return sound.highPass(330).resonate(2400, 2, 3).resonate(1150, 2.5f, 1.8f).overdrive(1.6f).lowPass(5500);
}

void heldCarHorn(Take& take) {
    take.out.add(horn(take, {415, 520}));
}

void carHorn(Take& take) {
    take.out.add(horn(take, {415, 520}).fade(0.01f, 0.04f));
}

/// Low for a bike, because the horn button plays it a third higher.
void bikeHorn(Take& take) {
    take.out.add(horn(take, {345}).resonate(2070, 5, 2).fade(0.008f, 0.04f));
}

void distantHorn(Take& take) {
    const float pitch = take.between(340, 470), first = take.between(0.1f, 0.2f), second = take.between(0.15f, 0.5f);
    const Signal held = horn(take, {pitch, 1.25f * pitch}).lowPass(2300);
    take.out.add(Signal(first).add(held).fade(0.012f, 0.03f));
    take.out.add(Signal(second).add(held).fade(0.012f, 0.03f), 1, first + 0.09f).reverberate(kStreet);
}

void passingCar(Take& take) {
    const float middle = 0.45f * take.seconds(), rpm = take.between(2200, 3100);
    const auto nearness = [=](float t) { return 1 / (1 + 2.2f * (t - middle) * (t - middle)); };
    const auto heardRpm = [=](float t) { return rpm * (1 - 0.06f * std::tanh(2 * (t - middle))); };
    take.out.add(runEngine(take, engineModel(EngineKind::CarFour), heardRpm, [](float) { return 0.4f; }), 0.6f);
    take.out.add(
        take.noise().highPass(300).sweepLowPass([=](float t) { return 700 + 1700 * nearness(t); }).scaleToPeak());
    take.out.shape(nearness).fade(0.8f, 0.8f);
}

Sound trafficEngine(EngineKind kind, float rpm, float load) {
    const auto recipe = [=](Take& take) { take.out.add(runEngine(take, engineModel(kind), rpm, load)); };
    return {recipe, wholeCycles(2.4f, rpm), Form::Loop};
}

void tyreSqueal(Take& take) {
    // Each block of the tread sticks and slips at its own restless pitch.
    for (float hertz : {830.0f, 905.0f, 1120.0f}) {
        Signal wobble = take.drift(22, -1, 1).add(take.drift(140, -0.6f, 0.6f));
        float mean = 0;
        for (float value : wobble.samples()) mean += value / float(wobble.frames());
        // Wobbling about its mean, the pitch completes the same whole number of cycles as a steady one.
        const auto pitch = [&, centre = take.fitted(hertz)](float t) {
            return centre * (1 + 0.03f * (wobble.samples()[size_t(std::lround(t * kSampleRate))] - mean));
        };
        take.out.add(glide(take.seconds(), pitch, 4, 1.6f).multiply(take.drift(9, 0.3f, 1)), 830 / hertz);
    }
    take.out.add(take.noise().band(600, 4500).scaleToRms(0.22f)).add(take.noise().lowPass(250).scaleToRms(0.12f));
}

void tyreOnDirt(Take& take) {
    Signal stones = take.silence();
    take.scatter(stones, 1300, [&] { return take.noise(0.005f).strike(0, 0.0008f); });
    take.out.add(stones.band(600, 4500).multiply(take.drift(12, 0.5f, 1)).scaleToRms(1));
    take.out.add(take.noise().band(70, 500).multiply(take.drift(18, 0.4f, 1)).scaleToRms(0.8f)).overdrive(1.5f);
}

void tyreRolling(Take& take) {
    take.out.add(take.noise().bandPass(850, 0.9f).lowPass(2500).scaleToRms(0.7f));
    take.out.add(take.noise().band(60, 240).multiply(take.drift(11, 0.7f, 1)).scaleToRms(1));
}

/// The lever's click, the dogs of the next gear going home, and the chain settling. A bike does not pause for another
/// shift while this plays, so its length is what keeps it from hunting between two gears on a hill or in a bend.
void bikeGearShift(Take& take) {
    take.out.add(latch(take, 1250), 0.45f).add(metalClank(take, 330, 0.025f), 0.8f, 0.045f);
    take.out.add(thump(110, 0.02f), 0.7f, 0.045f).add(take.noise(0.9f).band(900, 3500).fade(0.05f, 0.8f), 0.03f, 0.1f);
}

/// A car's lever and the synchromesh taking the next gear: deeper and softer than a bike's.
void carGearShift(Take& take) {
    take.out.add(latch(take, 900), 0.3f)
        .add(metalClank(take, 210, 0.03f), 0.6f, 0.03f)
        .add(thump(80, 0.03f), 0.5f, 0.03f);
}

/// Air tearing past the body, gusting a little.
void carWind(Take& take) {
    take.out.add(take.noise().band(180, 1400).multiply(take.drift(0.7f, 0.6f, 1)).scaleToRms(1));
    take.out.add(take.noise().bandPass(2600, 2).multiply(take.drift(1.3f, 0.2f, 0.6f)).scaleToRms(0.25f));
}

/// Pads squealing on the discs at the end of a stop.
void brakeSqueal(Take& take) {
    const auto hertz = [](float t) { return 2900 + 60 * std::sin(t * 5.3f); };
    take.out.add(glide(take.seconds(), hertz, 3, 0.4f).multiply(take.drift(6, 0.5f, 1)), 0.6f);
    take.out.add(take.noise().bandPass(2900, 6).scaleToRms(0.15f));
}

/// The straight-cut reverse gear's whine; its pitch follows the speed.
void reverseWhine(Take& take) {
    take.out.add(tone(take.seconds(), 620, 4, 0.5f), 0.6f).add(take.noise().bandPass(1240, 4).scaleToRms(0.1f));
}

void tyreBurst(Take& take) {
    take.out.add(burst(take, 150, 9000, 0.09f)).add(thump(55, 0.12f), 0.9f);
    take.out.add(take.noise(0.8f).band(300, 3000).fade(0.01f, 0.7f), 0.35f, 0.05f);
}

void tyreInflate(Take& take) {
    take.out.add(take.noise().bandPass(3200, 1.5f).fade(0.05f, 0.2f), 0.6f);
}

/// A flat tyre's loose tread slapping the road, twelve times a loop.
void flatTyreFlap(Take& take) {
    for (int slap = 0; slap < 12; ++slap)
        take.out.add(thump(95, 0.03f).add(burst(take, 300, 2500, 0.01f), 0.4f), 0.8f,
                     float(slap) / 12 * take.seconds());
}

/// The starter whirring the engine over against its compression, until it catches, flares and settles at idle.
void carEngineStart(Take& take) {
    constexpr float kCatch = 0.85f;
    const auto rpm = [](float t) {
        if (t < kCatch) return 220 + 40 * std::sin(t * 31);
        const float after = t - kCatch;
        return 850 + 950 * std::exp(-after * 5) * std::min(after * 14, 1.0f);
    };
    const auto load = [](float t) { return t < kCatch ? 0.05f : 0.35f * std::exp(-(t - kCatch) * 3); };
    const Signal starter = glide(
        kCatch + 0.05f, [](float t) { return 1150 + 60 * std::sin(t * 31); }, 5, 0.6f);
    take.out.add(Signal(starter).multiply(take.drift(31, 0.4f, 1)).fade(0.02f, 0.04f), 0.12f);
    take.out.add(runEngine(take, engineModel(EngineKind::CarFour), rpm, load).fade(0.05f, 0.25f), 0.9f);
}

/// The turbine spooling, a thin whistle over the rush of air; the sound part pitches and fades it with the boost.
void turboWhine(Take& take) {
    take.out.add(tone(take.seconds(), take.fitted(3400), 2, 0.3f), 0.25f)
        .add(take.noise().bandPass(5200, 3).scaleToRms(0.12f))
        .add(take.noise().band(900, 3000).scaleToRms(0.06f));
}

/// The blow-off valve dumping boost: a sharp hiss that falls away.
void turboBlowOff(Take& take) {
    take.out.add(take.noise()
                     .sweepBandPass([](float t) { return 5200 - 2600 * std::min(t * 2.5f, 1.0f); }, 1.4f)
                     .strike(0.004f, 0.22f),
                 0.9f);
    take.out.add(burst(take, 1200, 7000, 0.05f), 0.4f);
}

/// Nitrous rushing through the jets.
void nitrousHiss(Take& take) {
    take.out.add(take.noise().band(2500, 9000).multiply(take.drift(8, 0.85f, 1)).scaleToRms(0.8f))
        .add(take.noise().band(120, 600).scaleToRms(0.25f));
}

/// Unburnt fuel going off in the pipe; `size` scales how long and how deep.
Sound exhaustPop(float size) {
    const auto recipe = [size](Take& take) {
        const float scale = take.about(size, 0.2f);
        take.out.add(burst(take, 700, 9000, 0.006f * scale)).add(burst(take, 140, 1600, 0.022f * scale), 0.9f);
        take.out.add(thump(105 / std::sqrt(scale), 0.022f * scale), 0.9f).echo(take.about(0.0046f, 0.2f), -0.45f);
        take.out.overdrive(3.5f).reverberate({.room = -1700, .roomHigh = -600, .decayTime = 0.55f * size, .tail = 0});
    };
    return {recipe, 0.45f * size};
}

void indicatorRelay(Take& take) {
    take.out.add(burst(take, 1400, 5200, 0.003f)).add(thump(620, 0.007f), 0.7f);
}

} // namespace

void listVehicleSounds(SoundList& list) {
    list.add({
        {"amb.buzina", {distantHorn, 1.5f}, 0.4f, 4},
        {"amb.carro.passando", {passingCar, 4.2f}, 0.55f, 3},
        {"carro.buzina", {heldCarHorn, 1, Form::Loop}, 0.8f, 1, 0},
        {"trafego.motor.marcha.lenta", trafficEngine(EngineKind::CarFour, 900, 0.1f), 0.6f, 1, 0},
        {"trafego.motor.lento", trafficEngine(EngineKind::CarFour, 1800, 0.3f), 0.7f, 1, 0},
        {"trafego.motor.medio", trafficEngine(EngineKind::CarFour, 2800, 0.7f), 0.8f, 1, 0},
        {"trafego.caminhao", trafficEngine(EngineKind::Diesel, 1300, 0.6f), 0.9f, 1, 0},
    });
    list.addResources({
        {"HudNq2Sons/buzina_carro", {carHorn, 0.55f}},
        {"HudNq2Sons/buzina_moto", {bikeHorn, 0.55f}},
        {"Sons/Moto/marcha", {bikeGearShift, 1}},
        {"Sons/Carro/marcha", {carGearShift, 0.35f}},
        // A car's engine recorded at the speeds of its sound part's four layers, pulling and coasting.
        {"Sons/Carro/Camadas/lenta_acelerando", trafficEngine(EngineKind::CarFour, 1008, 0.7f)},
        {"Sons/Carro/Camadas/lenta_aliviando", trafficEngine(EngineKind::CarFour, 1008, 0.1f)},
        {"Sons/Carro/Camadas/baixa_acelerando", trafficEngine(EngineKind::CarFour, 2000, 0.8f)},
        {"Sons/Carro/Camadas/baixa_aliviando", trafficEngine(EngineKind::CarFour, 2000, 0.1f)},
        {"Sons/Carro/Camadas/media_acelerando", trafficEngine(EngineKind::CarFour, 4000, 0.85f)},
        {"Sons/Carro/Camadas/media_aliviando", trafficEngine(EngineKind::CarFour, 4000, 0.1f)},
        {"Sons/Carro/Camadas/alta_acelerando", trafficEngine(EngineKind::CarFour, 8731, 0.9f)},
        {"Sons/Carro/Camadas/alta_aliviando", trafficEngine(EngineKind::CarFour, 8731, 0.1f)},
        {"Sons/Carro/partida", {carEngineStart, 1.8f}},
        {"Sons/Carro/turbo", {turboWhine, 2, Form::Loop}},
        {"Sons/Carro/alivio_do_turbo", {turboBlowOff, 0.6f}},
        {"Sons/Carro/nitro", {nitrousHiss, 2, Form::Loop}},
        {"Sons/Carro/vento", {carWind, 3, Form::Loop}},
        {"Sons/Carro/freio", {brakeSqueal, 2, Form::Loop}},
        {"Sons/Carro/re", {reverseWhine, 1, Form::Loop}},
        {"Sons/Carro/pneu_estourando", {tyreBurst, 1}},
        {"Sons/Carro/pneu_enchendo", {tyreInflate, 1.2f}},
        {"Sons/Carro/pneu_murcho", {flatTyreFlap, 1, Form::Loop}},
        {"Sons/Luzes/pisca", {indicatorRelay, 0.08f}},
        {"Sons/Pneus/derrapagem", {tyreSqueal, 2.5f, Form::Loop}},
        {"Sons/Pneus/terra", {tyreOnDirt, 2.5f, Form::Loop}},
        {"Sons/Pneus/rolagem", {tyreRolling, 2.5f, Form::Loop}},
        {"Sons/Carro/Estalos/estalo", exhaustPop(0.7f), 4},
        {"Pipocos/pipoco", exhaustPop(1), 6},
        {"EstalosDoCorte/estalo", exhaustPop(0.4f), 6},
    });
}

} // namespace content::sounds
