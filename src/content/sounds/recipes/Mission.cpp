#include "content/sounds/kit/EngineModel.h"
#include "content/sounds/kit/Instruments.h"
#include "content/sounds/recipes/Recipes.h"
#include "engine/audio/ReverbSettings.h"

#include <cmath>

namespace content::sounds {
namespace {

// The story mission's own sounds: its cuts, the bush where the bike lies, the chop shop's bench and its machine, and
// the wrecked bike coming back to life. The stings are in D major, as the interface's are.

constexpr engine::ReverbSettings kWorkshop{.room = -600, .roomHigh = -900, .decayTime = 0.9f, .tail = 0};

/// A cut between shots: air moving past, quick and soft.
void cut(Take& take) {
    take.out.add(swish(take, 0.3f, 700, 2600, 1.1f)).add(burst(take, 3000, 9000, 0.01f), 0.15f, 0.14f);
}

/// A hard cut: a low hit under a faster rush.
void hardCut(Take& take) {
    take.out.add(swish(take, 0.22f, 1800, 500, 1.3f), 0.8f).add(thump(62, 0.14f), 1, 0.18f);
    take.out.add(burst(take, 150, 1400, 0.05f), 0.5f, 0.18f).reverberate({.room = -900, .decayTime = 0.8f, .tail = 0});
}

/// The mission taken: two rising notes.
void start(Take& take) {
    take.out.add(chime(hertzOfNote(74), 0.12f), 0.7f).add(chime(hertzOfNote(81), 0.25f), 1, 0.12f);
    take.out.add(mallet(hertzOfNote(69), 0.2f), 0.4f).echo(0.14f, 0.2f);
}

/// The mission done: a D major chord struck up from its root.
void done(Take& take) {
    constexpr int kNotes[] = {62, 66, 69, 74};
    for (int i = 0; i < 4; ++i) take.out.add(chime(hertzOfNote(float(kNotes[i])), 0.5f), 0.8f, 0.07f * float(i));
    take.out.add(mallet(hertzOfNote(50), 0.5f), 0.6f).echo(0.17f, 0.22f);
}

/// The bush at the edge of town where the bike was dumped: insects in the grass, a bird now and then, leaves.
void bush(Take& take) {
    const float buzz = take.fitted(take.about(52));
    Signal insects = take.noise().bandPass(take.about(4800), 12).bandPass(4800, 3).multiply(take.drift(0.4f, 0.3f, 1));
    insects.shape([=](float t) { return 0.55f + 0.45f * std::sin(kTurn * buzz * t); });
    Signal chirps = take.silence();
    take.scatter(chirps, 1.6f, [&] {
        const Signal stroke = tone(0.018f, take.between(4200, 5000), 2, 4).fade(0.004f, 0.01f);
        Signal call(0.2f);
        for (int i = 0; i < 3; ++i) call.add(stroke, take.about(1), 0.03f * float(i));
        return call;
    });
    Signal birds = take.silence();
    take.scatter(birds, 0.25f, [&] {
        const float pitch = take.between(2600, 3800);
        return glide(
                   0.16f, [=](float t) { return pitch * (1 + 2.2f * t); }, 2, 4)
            .fade(0.04f, 0.08f);
    });
    Signal leaves = take.noise().band(1500, 6000).multiply(take.drift(0.7f, 0.05f, 1));
    take.out.add(insects.scaleToRms(0.2f)).add(chirps.scaleToRms(0.12f)).add(leaves.scaleToRms(0.35f));
    take.out.add(take.noise().band(60, 400).multiply(take.drift(0.3f, 0.4f, 1)).scaleToRms(0.3f));
    take.out.add(birds.reverberate({.room = -400, .decayTime = 1.3f, .tail = 0}, take.side()).scaleToRms(0.15f));
}

/// The welding machine idling: its transformer humming at twice the mains and its fan.
void machineHum(Take& take) {
    take.out.add(take.drone(take.fitted(120), 14, 1.3f), 0.5f).add(take.drone(take.fitted(60), 3, 2), 0.25f);
    take.out.add(take.noise().band(300, 2200).multiply(take.drift(1.5f, 0.8f, 1)).scaleToRms(0.12f));
    take.out.add(tone(take.seconds(), take.fitted(47), 4, 1.5f), 0.08f);
}

/// The arc: a frying crackle over the buzz that it draws from the machine.
void welding(Take& take) {
    Signal frying = crackle(take, take.seconds(), 900, 1800, 9000);
    frying.multiply(take.drift(7, 0.4f, 1));
    take.out.add(frying.scaleToRms(0.5f)).add(take.noise().band(2500, 8000).multiply(take.drift(5, 0.3f, 1)), 0.18f);
    take.out.add(take.drone(take.fitted(120), 20, 0.9f).multiply(take.drift(11, 0.3f, 1)), 0.14f);
}

/// The machine switched on: a snap and a shower of sparks.
void sparkBurst(Take& take) {
    take.out.add(burst(take, 900, 12000, 0.01f)).add(thump(140, 0.02f), 0.5f);
    take.out.add(crackle(take, take.seconds(), 160, 2500, 12000).strike(0.005f, 0.22f), 0.9f);
    take.out.add(take.noise().highPass(3500).strike(0.002f, 0.06f), 0.4f);
}

/// A steel part set down on the bench.
void metalKnock(Take& take) {
    take.out.add(metalClank(take, take.about(620), 0.12f)).add(metalClank(take, take.about(1450), 0.05f), 0.5f);
    take.out.add(thump(180, 0.02f), 0.6f).reverberate(kWorkshop);
}

/// A ratchet spinning a bolt home.
void ratchet(Take& take) {
    for (int click = 0; click < 9; ++click)
        take.out.add(latch(take, take.about(2700, 0.05f)), take.about(0.8f), 0.045f * float(click));
    take.out.add(metalClank(take, 900, 0.04f), 0.5f, 0.43f).reverberate(kWorkshop);
}

/// A spanner dropped into the tray: a clink and its bounces.
void spanner(Take& take) {
    take.out.add(bounces(take, 4, 0.08f, [&] { return metalClank(take, take.about(2100), 0.06f); }))
        .reverberate(kWorkshop);
}

/// A screw driven in: the bit's slow grind, then a squeak as it seats.
void screwdriver(Take& take) {
    Signal grind =
        take.noise(0.5f).bandPass(1800, 4).shape([](float t) { return 0.6f + 0.4f * std::sin(kTurn * 7 * t); });
    take.out.add(grind.fade(0.05f, 0.1f), 0.6f).add(creak(take, 0.15f, 40, 25, 1200), 0.4f, 0.48f);
    take.out.reverberate(kWorkshop);
}

/// Two taps of a hammer on steel.
void hammer(Take& take) {
    for (int tap = 0; tap < 2; ++tap)
        take.out.add(metalClank(take, take.about(850), 0.08f).add(thump(210, 0.015f), 0.7f), 1 - 0.2f * float(tap),
                     0.22f * float(tap));
    take.out.reverberate(kWorkshop);
}

/// The toolbox opened: its lid's hinge, the tools rattling in the tray.
void toolbox(Take& take) {
    take.out.add(creak(take, 0.25f, 30, 14, 520), 0.4f);
    take.out.add(bounces(take, 5, 0.05f, [&] { return metalClank(take, take.between(1400, 2600), 0.04f); }), 0.6f,
                 0.22f);
    take.out.add(metalClank(take, 330, 0.1f).add(thump(120, 0.03f), 0.6f), 0.8f, 0.28f).reverberate(kWorkshop);
}

/// Air into the tyre from the line: a valve's click and a hiss that eases as it fills.
void airHiss(Take& take) {
    take.out.add(latch(take, 2300), 0.5f);
    take.out.add(take.noise().band(2500, 9000).shape([](float t) { return std::exp(-t * 0.4f); }).fade(0.03f, 0.2f),
                 0.7f, 0.04f);
    take.out.add(take.noise().bandPass(5200, 6).fade(0.05f, 0.3f), 0.2f, 0.04f);
}

/// The wrecked twin's starter grinding it over against compression; it never catches.
void starter(Take& take) {
    const EngineModel& twin = engineModel(EngineKind::Twin);
    const auto effort = [](float t) { return std::sin(kTurn * 9 * t); };
    const auto whine = [=](float t) { return (360 + 40 * effort(t)) * (1 - 0.6f * std::exp(-t / 0.07f)); };
    Signal gears = glide(take.seconds(), whine, 12, 0.7f).add(take.noise().band(900, 4000), 0.5f);
    take.out.add(gears.shape([=](float t) { return 0.65f - 0.35f * effort(t); }).fade(0.03f, 0.08f), 0.6f);
    take.out.add(runEngine(take, twin, 0.4f * twin.idleRpm, -1).lowPass(700).fade(0.02f, 0.1f), 0.9f);
    take.out.add(latch(take, 700), 0.5f).add(latch(take, 640), 0.4f, take.seconds() - 0.06f);
}

/// The repaired twin idling, for a bike that has no engine of its own.
Sound runningEngine() {
    const EngineModel& twin = engineModel(EngineKind::Twin);
    const float rpm = twin.idleRpm;
    const auto recipe = [=](Take& take) { take.out.add(runEngine(take, twin, rpm, 0.08f)); };
    return {recipe, wholeCycles(1.6f, rpm), Form::Loop, 0.2f};
}

/// The bike's weight shifting on the trailer's bed as it is rolled off.
void bedCreak(Take& take) {
    take.out.add(creak(take, 0.8f, 16, 7, 260), 0.8f).add(thump(90, 0.05f), 0.4f, 0.75f);
}

/// Notes counted into a hand, and a register's bell.
void cash(Take& take) {
    for (int note = 0; note < 4; ++note)
        take.out.add(take.noise(0.05f).band(1800, 7000).strike(0.003f, 0.02f), 0.5f, 0.08f * float(note));
    take.out.add(chime(hertzOfNote(93), 0.12f), 0.7f, 0.36f);
}

/// Done: a short rising run.
void finished(Take& take) {
    constexpr int kNotes[] = {69, 74, 78, 81};
    for (int i = 0; i < 4; ++i) take.out.add(mallet(hertzOfNote(float(kNotes[i])), 0.1f), 0.8f, 0.06f * float(i));
    take.out.add(chime(hertzOfNote(86), 0.3f), 0.8f, 0.24f);
}

/// A voice through a mouth: a buzz at `pitch` shaped by the two formants of a vowel.
Signal vowel(Take& take, float seconds, const Contour& pitch, float first, float second) {
    const Signal buzz = glide(seconds, pitch, 30, 1.1f);
    Signal voice = Signal(buzz).bandPass(first, 5);
    voice.add(Signal(buzz).bandPass(second, 6), 0.6f).add(take.noise(seconds).band(2500, 6000), 0.03f);
    return voice;
}

/// A short laugh: "ha" after "ha", each a little lower and softer.
void laugh(Take& take) {
    for (int ha = 0; ha < 4; ++ha) {
        const float base = take.about(190 - 10 * float(ha), 0.03f);
        const auto pitch = [=](float t) { return base * (1.08f - 0.6f * t); };
        Signal syllable = vowel(take, 0.13f, pitch, 800, 1250).fade(0.015f, 0.06f);
        syllable.add(take.noise(0.04f).band(600, 3000).fade(0.005f, 0.03f), 0.2f);
        take.out.add(syllable, 1 - 0.15f * float(ha), 0.17f * float(ha));
    }
}

/// "Uau": the voice rising and falling while the mouth opens from "u" to "a" and closes.
void wow(Take& take) {
    const auto pitch = [](float t) { return 150 + 90 * std::sin(std::numbers::pi_v<float> * std::min(t / 0.6f, 1.f)); };
    const float seconds = take.seconds() - 0.05f;
    const Signal buzz = glide(seconds, pitch, 30, 1.1f);
    Signal voice =
        Signal(buzz).sweepBandPass([](float t) { return 350 + 450 * std::sin(kTurn * 0.5f * t / 0.65f); }, 5);
    voice.add(Signal(buzz).sweepBandPass([](float t) { return 800 + 450 * std::sin(kTurn * 0.5f * t / 0.65f); }, 6),
              0.5f);
    take.out.add(voice.fade(0.06f, 0.2f));
}

} // namespace

void listMissionSounds(SoundList& list) {
    list.addResources({
        {"MissaoMotoca/Sons/corte", {cut, 0.45f}},
        {"MissaoMotoca/Sons/corte_forte", {hardCut, 0.9f}},
        {"MissaoMotoca/Sons/inicio", {start, 1.2f}},
        {"MissaoMotoca/Sons/conclusao", {done, 2}},
        {"MissaoMotoca/Sons/mato", {bush, 6, Form::WideLoop, 0.12f}},
        {"MissaoMotoca/Sons/maquina", {machineHum, 2, Form::Loop, 0.18f}},
        {"MissaoMotoca/Sons/solda", {welding, 2, Form::Loop}},
        {"MissaoMotoca/Sons/faisca", {sparkBurst, 0.8f}},
        {"MissaoMotoca/Sons/metal", {metalKnock, 0.7f}},
        {"MissaoMotoca/Sons/ferramenta_catraca", {ratchet, 0.8f}},
        {"MissaoMotoca/Sons/ferramenta_chave", {spanner, 0.8f}},
        {"MissaoMotoca/Sons/ferramenta_parafuso", {screwdriver, 0.8f}},
        {"MissaoMotoca/Sons/ferramenta_martelo", {hammer, 0.7f}},
        {"MissaoMotoca/Sons/caixa", {toolbox, 1.1f}},
        {"MissaoMotoca/Sons/ar", {airHiss, 1.8f}},
        {"MissaoMotoca/Sons/partida", {starter, 1.2f}},
        {"MissaoMotoca/Sons/motor_ligado", runningEngine()},
        {"MissaoMotoca/Sons/rangido", {bedCreak, 1}},
        {"MissaoMotoca/Sons/dinheiro", {cash, 0.9f}},
        {"MissaoMotoca/Sons/concluiu", {finished, 0.9f}},
        {"MissaoMotoca/Sons/riso", {laugh, 0.8f}},
        {"MissaoMotoca/Sons/uau", {wow, 0.8f}},
    });
}

} // namespace content::sounds
