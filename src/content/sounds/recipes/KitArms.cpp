// The humanoid kit's weapons, burst, pickups and footsteps.
#include "content/sounds/kit/Instruments.h"
#include "content/sounds/recipes/Recipes.h"
#include "engine/audio/ReverbSettings.h"

namespace content::sounds {
namespace {

/// Between the flats round the plaza: short and bright.
constexpr engine::ReverbSettings kCourtyard{.room = -900, .roomHigh = -300, .decayTime = 1.4f, .tail = 0};

/// A shot: the muzzle's crack, the powder's punch and the slap coming back off the walls.
Signal report(Take& take, float punchHertz, float crackFall, float weight) {
    Signal shot(take.seconds());
    shot.add(burst(take, 900, 12000, crackFall, 0.0002f), 1);
    shot.add(thump(take.about(punchHertz, 0.05f), 0.05f + 0.05f * weight), 0.9f + 0.5f * weight);
    shot.add(take.noise(0.3f + 0.3f * weight).band(200, 2500).strike(0.001f, 0.08f + 0.1f * weight), 0.5f);
    return shot;
}

void pistolShot(Take& take) {
    take.out.add(report(take, 140, 0.02f, 0)).add(latch(take, 2600), 0.15f, 0.03f);
    take.out.reverberate(kCourtyard);
}

void rifleShot(Take& take) {
    take.out.add(report(take, 95, 0.03f, 1)).add(metalClank(take, 1900, 0.03f), 0.12f, 0.04f);
    take.out.reverberate(kCourtyard);
}

/// The launcher's cough and the motor's roar tearing away.
void rocketLaunch(Take& take) {
    take.out.add(thump(70, 0.12f), 0.9f).add(burst(take, 300, 5000, 0.06f), 0.6f);
    take.out.add(take.noise(1.1f)
                     .band(250, 4000)
                     .sweepLowPass([](float t) { return 5000 - 4100 * std::min(t / 1.1f, 1.f); })
                     .fade(0.02f, 0.7f),
                 0.7f, 0.03f);
    take.out.reverberate(kCourtyard);
}

/// A deep blast, the air's crack, rubble pattering down after it.
void blast(Take& take) {
    take.out.add(thump(38, 0.6f), 1.2f).add(thump(75, 0.25f), 0.8f);
    take.out.add(burst(take, 200, 9000, 0.12f, 0.001f), 0.9f);
    take.out.add(take.noise(1.6f).band(60, 900).strike(0.005f, 0.9f), 0.8f);
    take.out.add(crackle(take, 1.8f, 40, 1500, 7000).fade(0.3f, 1), 0.25f, 0.35f);
    take.out.reverberate(kCourtyard);
}

void dryFire(Take& take) {
    take.out.add(latch(take, 3200)).add(metalClank(take, 2400, 0.012f), 0.3f);
}

/// The magazine out, the new one slapped home, the slide let go.
void reload(Take& take) {
    take.out.add(latch(take, 1800), 0.8f, 0.05f).add(metalClank(take, 900, 0.04f), 0.4f, 0.08f);
    take.out.add(swish(take, 0.25f, 600, 1800), 0.2f, 0.3f);
    take.out.add(thump(220, 0.02f), 0.6f, 0.75f).add(latch(take, 2200), 0.9f, 0.76f);
    take.out.add(metalClank(take, 1300, 0.05f), 0.8f, 1.15f).add(latch(take, 2900), 0.7f, 1.17f);
}

/// Cloth and a grip taken: raising the weapon to the eye.
void aim(Take& take) {
    take.out.add(swish(take, 0.22f, 500, 2400), 0.7f).add(latch(take, 2000), 0.25f, 0.18f);
}

/// Out of the holster and the safety off.
void draw(Take& take) {
    take.out.add(swish(take, 0.3f, 300, 1500), 0.6f).add(burst(take, 900, 3500, 0.02f), 0.3f, 0.05f);
    take.out.add(latch(take, 2500), 0.8f, 0.28f);
}

/// Two bright notes going up: something taken.
void collect(Take& take) {
    take.out.add(chime(hertzOfNote(76), 0.25f), 0.7f).add(chime(hertzOfNote(83), 0.35f), 0.8f, 0.09f);
}

/// A zip and the tear of a pack's seal, then the same two notes.
void heal(Take& take) {
    take.out.add(swish(take, 0.18f, 1500, 5000), 0.5f).add(burst(take, 2000, 8000, 0.04f), 0.3f, 0.15f);
    take.out.add(chime(hertzOfNote(72), 0.3f), 0.6f, 0.2f).add(chime(hertzOfNote(79), 0.45f), 0.7f, 0.3f);
}

/// One touch of a boot on some floor, heel then ball.
using Floor = Signal (*)(Take&);

Signal sole(Take& take, float level) {
    return Signal(0.4f).add(thump(take.about(95), 0.013f), level).add(burst(take, 150, 700, 0.012f), level);
}

Signal concrete(Take& take) {
    return sole(take, 0.6f).add(burst(take, 800, take.about(3600, 0.2f), 0.008f), 0.6f);
}

Signal stone(Take& take) {
    return sole(take, 0.55f).add(burst(take, 1200, 6500, 0.006f), 0.7f).add(chime(take.about(2400), 0.01f), 0.05f);
}

Signal earth(Take& take) {
    return sole(take, 0.55f).add(crackle(take, 0.25f, 1100, 900, 5000).strike(0.008f, 0.045f), 0.9f);
}

Signal turf(Take& take) {
    return sole(take, 0.35f).add(crackle(take, 0.25f, 900, 2200, 9000).strike(0.02f, 0.05f), 0.6f);
}

Signal planks(Take& take) {
    return sole(take, 0.5f).add(woodKnock(take, take.about(150), 0.035f)).add(burst(take, 1200, 4000, 0.005f), 0.2f);
}

Signal plate(Take& take) {
    return sole(take, 0.6f).add(metalClank(take, take.about(280), 0.07f).lowPass(5000), 0.9f);
}

Signal snow(Take& take) {
    return sole(take, 0.25f).add(crackle(take, 0.2f, 2500, 1500, 6000).strike(0.03f, 0.08f), 0.7f);
}

Signal shallows(Take& take) {
    return sole(take, 0.3f).add(splash(take, 0.35f)).add(bubble(take.about(330, 0.2f)), 0.25f, 0.02f);
}

Sound step(Floor floor) {
    const auto recipe = [floor](Take& take) {
        take.out.add(floor(take));
        take.out.add(floor(take).highPass(220), 0.45f, take.about(0.075f, 0.2f));
    };
    return {recipe, 0.42f};
}

} // namespace

void listKitArmsSounds(SoundList& list) {
    list.addResources({
        {"Kits/Pelvra/Sons/Pistola/Tiro", {pistolShot, 1.2f, Form::Once, 0.3f}},
        {"Kits/Pelvra/Sons/Fuzil/Tiro", {rifleShot, 1.5f, Form::Once, 0.32f}},
        {"Kits/Pelvra/Sons/Lanca/Disparo", {rocketLaunch, 1.4f, Form::Once, 0.3f}},
        {"Kits/Pelvra/Sons/Explosao", {blast, 2.4f, Form::Once, 0.34f}},
        {"Kits/Pelvra/Sons/Vazio", {dryFire, 0.2f}},
        {"Kits/Pelvra/Sons/Recarga", {reload, 1.4f}},
        {"Kits/Pelvra/Sons/Mirar", {aim, 0.35f}},
        {"Kits/Pelvra/Sons/Sacar", {draw, 0.45f}},
        {"Kits/Pelvra/Sons/Coletar", {collect, 0.6f}},
        {"Kits/Pelvra/Sons/Curar", {heal, 0.9f}},
        {"Kits/Pelvra/Sons/Passo/Padrao", step(concrete)},
        {"Kits/Pelvra/Sons/Passo/Terra", step(earth)},
        {"Kits/Pelvra/Sons/Passo/Grama", step(turf)},
        {"Kits/Pelvra/Sons/Passo/Madeira", step(planks)},
        {"Kits/Pelvra/Sons/Passo/Pedra", step(stone)},
        {"Kits/Pelvra/Sons/Passo/Metal", step(plate)},
        {"Kits/Pelvra/Sons/Passo/Neve", step(snow)},
        {"Kits/Pelvra/Sons/Passo/Agua", step(shallows)},
    });
}

} // namespace content::sounds
