/*
 * Synthesises blows, falls, crashes and a breaking tree, each as a stack of short layers mixed
 * into take.out. The functions that return a Signal are building blocks for the recipes, while the
 * void ones write a finished sound. A layer may start at an offset, and overdrive touches only
 * what was mixed before it, so the order of the calls is part of the sound. The lists at the end
 * tie each recipe to its name and length.
 */
#include "content/sounds/kit/Instruments.h"
#include "content/sounds/recipes/Recipes.h"

namespace content::sounds {
namespace {

Signal body(Take& take) {
    Signal blow(0.4f);
    blow.add(thump(take.about(72), 0.04f)).add(burst(take, 140, 900, 0.035f), 0.8f);
    return blow.add(burst(take, 1000, 3800, 0.025f, 0.003f), 0.2f);
}

// The knock is passed as a function, so each call draws a new pitch between 600 and 1400 and the
// pieces don't all sound alike.
Signal plastic(Take& take, int pieces) {
    return bounces(take, pieces, 0.09f, [&] { return woodKnock(take, take.between(600, 1400), 0.009f); });
}

/// Metal dragged over asphalt.
Signal grind(Take& take) {
    Signal scrape = take.noise().band(500, 6500).multiply(take.drift(70, 0.25f, 1));
    for (float hertz : {900.0f, 1750.0f, 2900.0f, 4300.0f}) scrape.resonate(take.about(hertz), 16, 5);
    // The resonances change the level, so the scrape is brought to a known peak before the crackle
    // joins at a gain of 0.6.
    scrape.scaleToPeak().add(crackle(take, take.seconds(), 260, 1500, 9000), 0.6f);
    return scrape.add(take.noise().lowPass(260).multiply(take.drift(25, 0.2f, 1)).scaleToPeak(0.45f));
}

void punch(Take& take) {
    take.out.add(thump(take.about(105), 0.03f)).add(burst(take, 500, 3600, 0.011f), 0.9f);
    take.out.add(burst(take, 150, 700, 0.03f), 0.6f).overdrive(2);
}

void fall(Take& take) {
    take.out.add(bounces(take, 3, 0.14f, [&] { return body(take); })).add(swish(take, 0.3f, 1800, 700), 0.12f, 0.08f);
}

// Layers water over what fall has already mixed, so a change to fall is heard here too.
void wetFall(Take& take) {
    fall(take);
    take.out.add(burst(take, 1500, 8000, 0.03f), 0.5f).add(splash(take, 0.4f), 0.35f);
}

void puddleFall(Take& take) {
    // The second splash starts at 0.22 and lasts 0.5, ending at 0.72, inside the listed 0.95.
    take.out.add(body(take), 0.6f).add(splash(take, take.seconds())).add(splash(take, 0.5f), 0.4f, 0.22f);
    take.out.add(bubble(take.about(190)), 0.4f, 0.04f);
}

void bikeFall(Take& take) {
    take.out.add(bounces(take, 4, 0.17f, [&] { return metalClank(take, take.between(150, 300), 0.08f); }));
    take.out.add(thump(62, 0.06f), 0.9f).add(burst(take, 300, 4500, 0.04f), 0.6f).add(plastic(take, 6), 0.5f, 0.03f);
    take.out.add(grind(take).strike(0.06f, 0.2f), 0.3f).overdrive(1.5f);
}

void bikeSlide(Take& take) {
    // The fade-out scales with the take: at the listed 1.1 it lasts 0.66.
    take.out.add(grind(take).fade(0.02f, 0.6f * take.seconds())).add(plastic(take, 4), 0.3f, 0.1f);
}

void lightCrash(Take& take) {
    take.out.add(thump(take.about(78), 0.045f)).add(metalClank(take, take.about(190), 0.05f).lowPass(2500), 0.7f);
    take.out.add(burst(take, 200, 2200, 0.03f), 0.7f).add(plastic(take, 3), 0.3f, 0.015f).overdrive(1.4f);
}

void heavyCrash(Take& take) {
    Signal crumple(0.45f);
    take.scatter(crumple, 60, [&] { return metalClank(take, take.between(140, 700), 0.035f); });
    Signal glass(take.seconds());
    take.scatter(glass, 55, [&] { return metalClank(take, take.between(3000, 6500), 0.025f); });

    take.out.add(thump(take.about(52), 0.09f)).add(burst(take, 120, 5000, 0.07f), 0.9f);
    take.out.add(metalClank(take, take.about(120), 0.16f), 0.6f).add(crumple.strike(0.005f, 0.16f).scaleToPeak(), 0.9f);
    // Glass and plastic join after the overdrive, so only the layers under them are distorted.
    take.out.overdrive(2.2f).add(glass.strike(0.04f, 0.35f).scaleToPeak(), 0.3f).add(plastic(take, 5), 0.18f, 0.4f);
}

void trunkCrack(Take& take) {
    Signal fibres(take.seconds());
    take.scatter(fibres, 26, [&] { return woodKnock(take, take.between(350, 1100), 0.008f); });
    take.out.add(woodKnock(take, 280, 0.03f)).add(burst(take, 900, 7000, 0.012f), 0.8f);
    take.out.add(fibres.strike(0.01f, 0.45f), 0.9f).add(creak(take, 0.9f, 22, 65, 240), 0.45f, 0.15f);
}

void treeFall(Take& take) {
    // When the trunk hits the ground. The impact layers are placed from it and move together. The
    // longest, a crackle of 1.9, ends at 0.3 + 1.9 = 2.2, exactly the listed length, so a later
    // landing needs a longer take.
    constexpr float kLanding = 0.3f;
    Signal branches(1.2f);
    take.scatter(branches, 30, [&] { return woodKnock(take, take.between(300, 1300), 0.01f); });
    take.out.add(swish(take, 0.55f, 1500, 3800, 0.7f), 0.3f);
    take.out.add(bounces(take, 3, 0.24f, [&] { return thump(take.about(50), 0.1f); }), 1, kLanding);
    // The branches start at 0.3 - 0.05 = 0.25, just ahead of the trunk's landing.
    take.out.add(burst(take, 70, 600, 0.12f), 0.8f, kLanding).add(branches.strike(0, 0.35f), 0.7f, kLanding - 0.05f);
    take.out.add(crackle(take, 1.9f, 1400, 1800, 8000).strike(0.03f, 0.4f), 0.4f, kLanding);
}

} // namespace

void listImpacts(SoundList& list) {
    list.add({
        {"soco.acerto", {punch, 0.24f}, 0.8f, 4, 0.08f},
        {"queda", {fall, 0.6f}, 0.8f, 3},
        {"queda.molhada", {wetFall, 0.6f}, 0.8f, 2},
        {"queda.poca", {puddleFall, 0.95f}, 0.8f, 2},
        {"moto.queda", {bikeFall, 1.1f}, 1, 3},
        {"moto.arrasta", {bikeSlide, 1.1f}, 0.7f, 3},
        {"arvore.estalo", {trunkCrack, 1.2f}, 0.85f, 2},
        {"arvore.cair", {treeFall, 2.2f}, 1, 2},
    });
    list.addResources({
        {"Sons/Batidas/leve", {lightCrash, 0.42f}, 3},
        {"Sons/Batidas/forte", {heavyCrash, 1.5f}, 3},
    });
}

} // namespace content::sounds
