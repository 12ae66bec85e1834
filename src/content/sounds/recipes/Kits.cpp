#include "content/sounds/kit/Instruments.h"
#include "content/sounds/recipes/Recipes.h"

namespace content::sounds {
namespace {

/// Breaststroke: the arms' sweep parting the water and the kick's rush behind it, twice in a loop.
void swimming(Take& take) {
    for (const float stroke : {0.f, 0.5f}) {
        const float at = stroke * take.seconds();
        take.out.add(take.noise(0.45f).band(220, 1600).fade(0.12f, 0.3f), 0.55f, at);
        take.out.add(splash(take, 0.25f).lowPass(2600), 0.35f, at + 0.18f);
        take.out.add(take.noise(0.35f).band(90, 700).fade(0.08f, 0.25f), 0.45f, at + 0.38f);
    }
    // The lapping round his shoulders all the while.
    take.out.add(take.noise().band(300, 2400).multiply(take.drift(3, 0.5f, 1)).scaleToRms(0.04f));
}

/// A body going into deep water: the slap, the plunge's deep thud and the water falling back.
void plunge(Take& take) {
    take.out.add(splash(take, 0.9f)).add(thump(62, 0.14f), 0.8f, 0.01f);
    take.out.add(take.noise(0.8f).band(500, 6000).fade(0.04f, 0.6f), 0.22f, 0.2f);
    take.out.add(take.noise(0.6f).band(120, 500).fade(0.1f, 0.5f), 0.3f, 0.1f);
}

} // namespace

void listKitSounds(SoundList& list) {
    list.addResources({
        {"Kits/Pelvra/Sons/Nado", {swimming, 1.3f, Form::Loop}},
        {"Kits/Pelvra/Sons/Mergulho", {plunge, 1.3f}},
    });
}

} // namespace content::sounds
