#include "content/sounds/kit/Instruments.h"
#include "content/sounds/recipes/Recipes.h"

namespace content::sounds {
namespace {

/// A handgun's report: the crack of the muzzle, the chest-deep boom behind it and the slap back off the walls.
void pistolShot(Take& take) {
    take.out.add(burst(take, 1200, 9000, 0.018f, 0.0003f), 0.9f);
    take.out.add(thump(take.about(85), 0.06f), 0.8f, 0.001f);
    take.out.add(take.noise(0.5f).band(200, 2400).strike(0.002f, 0.16f), 0.35f, 0.004f);
    take.out.add(take.noise(0.45f).band(400, 3000).strike(0.01f, 0.12f).lowPass(1800), 0.14f, 0.09f);
    take.out.add(metalClank(take, take.about(3400), 0.02f), 0.08f, 0.05f);
}

/// A rifle's shot: a harder, brighter crack and a longer rolling tail.
void rifleShot(Take& take) {
    take.out.add(burst(take, 1600, 11000, 0.014f, 0.0002f), 1.0f);
    take.out.add(thump(take.about(70), 0.05f), 0.7f, 0.001f);
    take.out.add(take.noise(0.7f).band(150, 2000).strike(0.003f, 0.25f), 0.4f, 0.003f);
    take.out.add(take.noise(0.6f).band(300, 1600).strike(0.02f, 0.2f), 0.16f, 0.14f);
}

/// The trigger of an empty gun.
void dryFire(Take& take) {
    take.out.add(latch(take, take.about(2600)), 0.6f);
    take.out.add(metalClank(take, 5200, 0.008f), 0.15f, 0.004f);
}

/// A magazine out, a fresh one slapped home, the slide let go.
void reload(Take& take) {
    take.out.add(latch(take, 1900), 0.5f, 0.12f);
    take.out.add(metalClank(take, 2300, 0.03f), 0.25f, 0.16f);
    take.out.add(woodKnock(take, 420, 0.02f), 0.35f, 0.72f);
    take.out.add(latch(take, 2400), 0.6f, 0.76f);
    take.out.add(metalClank(take, 3100, 0.05f), 0.45f, 1.18f);
    take.out.add(latch(take, 1700), 0.7f, 1.22f);
}

/// A blade or a fist cutting the air.
void swing(Take& take) {
    take.out.add(swish(take, 0.22f, 900, 260, 1.6f), 0.6f);
}

/// A blow landing on a body.
void blowLanding(Take& take) {
    take.out.add(thump(take.about(110), 0.05f), 0.9f);
    take.out.add(burst(take, 300, 2200, 0.03f, 0.002f), 0.4f);
}

} // namespace

void listKqoSounds(SoundList& list) {
    list.addResources({
        {"Kits/Kqo/Sons/TiroPistola", {pistolShot, 0.7f}},
        {"Kits/Kqo/Sons/TiroFuzil", {rifleShot, 0.9f}},
        {"Kits/Kqo/Sons/Vazia", {dryFire, 0.15f}},
        {"Kits/Kqo/Sons/Recarga", {reload, 1.5f}},
        {"Kits/Kqo/Sons/Golpe", {swing, 0.3f}},
        {"Kits/Kqo/Sons/Acerto", {blowLanding, 0.25f}},
    });
}

} // namespace content::sounds
