/*
 * Builds footsteps from two parts that combine freely: what a ground sounds like when touched, and
 * how the foot meets it. A ground function renders a single touch, starting from the shared thud
 * of the sole and adding its own texture. walking() and running() wrap such a function in a recipe
 * that calls it twice, and as the calls draw new random numbers, the two touches differ.
 */
#include "content/sounds/kit/Instruments.h"
#include "content/sounds/recipes/Recipes.h"

namespace content::sounds {
namespace {

/// What one touch of a shoe sounds like on some ground.
using Ground = Signal (*)(Take&);

constexpr float kTouchSeconds = 0.4f;
constexpr int kTakes = 5;

// The weight of the step, the same on all grounds. `level` sets it against the texture added
// later, from 0.35 on soft grass to 0.6 on asphalt and metal.
Signal sole(Take& take, float level) {
    return Signal(kTouchSeconds).add(thump(take.about(95), 0.013f), level).add(burst(take, 150, 700, 0.012f), level);
}

Signal asphalt(Take& take) {
    Signal touch = sole(take, 0.6f);
    touch.add(burst(take, 700, take.about(3200, 0.2f), 0.009f), 0.7f);
    return touch.add(crackle(take, 0.1f, 500, 2500, 8000).strike(0.004f, 0.022f), 0.3f);
}

// The crackle takes 20 ms to rise and 50 ms to die away, against 4 and 22 on asphalt, so blades
// rustle where grit would tick.
Signal grass(Take& take) {
    Signal touch = sole(take, 0.35f);
    touch.add(burst(take, 1800, 7500, 0.035f, 0.025f), 0.35f);
    return touch.add(crackle(take, 0.25f, 900, 2200, 9000).strike(0.02f, 0.05f), 0.6f);
}

Signal dirt(Take& take) {
    Signal touch = sole(take, 0.55f);
    touch.add(burst(take, 400, 2200, 0.025f, 0.006f), 0.4f);
    return touch.add(crackle(take, 0.25f, 1100, 900, 5000).strike(0.008f, 0.045f), 0.9f);
}

Signal boards(Take& take) {
    return sole(take, 0.5f).add(woodKnock(take, 165, 0.032f)).add(burst(take, 1200, 4000, 0.005f), 0.2f);
}

Signal sheetMetal(Take& take) {
    return sole(take, 0.6f).add(metalClank(take, take.about(260), 0.055f).lowPass(4500), 0.9f);
}

// Builds on the dry touch, so a change to asphalt() is heard here too.
Signal wetAsphalt(Take& take) {
    return asphalt(take).add(burst(take, 2200, 9000, 0.025f, 0.005f), 0.55f).add(splash(take, 0.15f), 0.35f, 0.01f);
}

Signal puddle(Take& take) {
    return sole(take, 0.4f).add(splash(take, kTouchSeconds)).add(bubble(take.about(330, 0.2f)), 0.3f, 0.02f);
}

/// Heel first, then the ball of the foot.
Sound walking(Ground ground) {
    // `ground` is a plain function pointer, copied because the recipe runs after this call has
    // returned.
    const auto recipe = [ground](Take& take) {
        take.out.add(ground(take));
        // Lands 0.06 to 0.09 s after the heel. The high-pass takes out the thud, so the step has
        // its weight once.
        take.out.add(ground(take).highPass(220), 0.45f, take.about(0.075f, 0.2f));
    };
    return {recipe, 0.42f};
}

/// The whole foot at once, and a scuff as it pushes off.
Sound running(Ground ground) {
    const auto recipe = [ground](Take& take) {
        take.out.add(ground(take)).add(thump(take.about(80), 0.02f), 0.45f);
        // Just 13 to 23 ms behind the first, too close to be heard as a second step: it thickens
        // the landing.
        take.out.add(ground(take), 0.6f, take.about(0.018f, 0.3f));
        take.out.add(swish(take, 0.09f, 1400, 3200), 0.16f, 0.06f);
    };
    return {recipe, 0.36f};
}

} // namespace

// The gains inside a recipe balance its layers, but turning them all up together changes nothing,
// as render() sets the final level. Grass, boards and sheet metal have a walking entry alone.
void listFootsteps(SoundList& list) {
    list.add({
        {"passo.asfalto", walking(asphalt), 0.45f, kTakes},
        {"passo.grama", walking(grass), 0.35f, kTakes},
        {"passo.terra", walking(dirt), 0.45f, kTakes},
        {"passo.madeira", walking(boards), 0.5f, kTakes},
        {"passo.metal", walking(sheetMetal), 0.45f, kTakes},
        {"passo.molhado", walking(wetAsphalt), 0.45f, kTakes},
        {"passo.poca", walking(puddle), 0.5f, kTakes},
        {"passo.asfalto.correr", running(asphalt), 0.6f, kTakes},
        {"passo.terra.correr", running(dirt), 0.6f, kTakes},
        {"passo.molhado.correr", running(wetAsphalt), 0.6f, kTakes},
        {"passo.poca.correr", running(puddle), 0.65f, kTakes},
    });
}

} // namespace content::sounds
