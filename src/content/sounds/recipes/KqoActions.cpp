#include "content/sounds/kit/Instruments.h"
#include "content/sounds/recipes/Recipes.h"

namespace content::sounds {
namespace {

/// The hit marker's tick: a short dry click with a glassy top, heard over the gunfire.
void hitTick(Take& take) {
    take.out.add(latch(take, take.about(3800)), 0.5f);
    take.out.add(chime(take.about(2600), 0.03f), 0.35f, 0.002f);
}

/// A hard hit: the tick with a lower knock under it.
void criticalTick(Take& take) {
    hitTick(take);
    take.out.add(thump(take.about(150), 0.04f), 0.6f);
    take.out.add(chime(take.about(1900), 0.06f), 0.3f, 0.01f);
}

/// Planks splitting and clattering down.
void crateBreaking(Take& take) {
    take.out.add(burst(take, 500, 5200, 0.05f, 0.001f), 0.7f);
    take.out.add(woodKnock(take, take.about(240), 0.05f), 0.8f);
    take.out.add(crackle(take, 0.35f, 70, 900, 5000), 0.35f, 0.01f);
    take.out.add(bounces(take, 5, 0.16f, [&take] { return woodKnock(take, take.about(380), 0.03f); }), 0.5f, 0.18f);
}

/// A can of rounds picked up: its lid's latch and the rounds shifting inside.
void ammoPickup(Take& take) {
    take.out.add(latch(take, take.about(2100)), 0.6f);
    take.out.add(crackle(take, 0.18f, 60, 2500, 7000), 0.3f, 0.03f);
    take.out.add(metalClank(take, take.about(2900), 0.04f), 0.3f, 0.12f);
}

} // namespace

void listKqoActionSounds(SoundList& list) {
    list.addResources({
        {"Kits/Kqo/Sons/Marcador", {hitTick, 0.12f}},
        {"Kits/Kqo/Sons/MarcadorCritico", {criticalTick, 0.25f}},
        {"Kits/Kqo/Sons/CaixoteQuebrando", {crateBreaking, 1.4f}},
        {"Kits/Kqo/Sons/Municao", {ammoPickup, 0.4f}},
    });
}

} // namespace content::sounds
