/*
 * Makes the sounds of picking up, putting down, opening, closing and coupling things. Small
 * helpers give a material its voice, and each recipe lays such pieces out along a timeline, where
 * the last number passed to add() is the moment, in seconds, at which a layer starts. Many of
 * these moments depend on how long an earlier layer lasts, so they have to be changed together.
 * Opposite actions often share their pieces, with other pitches or in another order.
 */
#include "content/sounds/kit/Instruments.h"
#include "content/sounds/recipes/Recipes.h"

namespace content::sounds {
namespace {

// A wooden knock without its highs sounds dull and soft, and the short burst of noise adds the
// paper surface.
Signal cardboard(Take& take) {
    return woodKnock(take, 140, 0.02f).lowPass(1500).add(burst(take, 300, 2200, 0.018f), 0.7f);
}

// The knock is passed as a function, so each call draws a new pitch and the boards do not sound
// like one board repeated.
Signal slats(Take& take, int count) {
    return bounces(take, count, 0.05f, [&] { return woodKnock(take, take.between(330, 620), 0.016f); });
}

Signal aluminium(Take& take, int count) {
    return bounces(take, count, 0.08f, [&] { return metalClank(take, take.between(480, 720), 0.06f); });
}

// The hands take hold, the box slides from 0.03 to 0.29 s, and a softer knock at 0.22 s overlaps
// the end of the slide.
void liftBox(Take& take) {
    take.out.add(cardboard(take), 0.5f)
        .add(swish(take, 0.26f, 700, 2000), 0.5f, 0.03f)
        .add(cardboard(take), 0.35f, 0.22f);
}

void dropBox(Take& take) {
    take.out.add(bounces(take, 2, 0.07f, [&] { return cardboard(take); })).add(thump(85, 0.03f), 0.6f);
    take.out.add(swish(take, 0.14f, 1500, 700), 0.15f, 0.1f);
}

void liftCrate(Take& take) {
    take.out.add(slats(take, 2), 0.6f)
        .add(creak(take, 0.2f, 70, 130, 520), 0.35f, 0.07f)
        .add(slats(take, 3), 0.4f, 0.24f);
}

void dropCrate(Take& take) {
    take.out.add(slats(take, 5)).add(thump(100, 0.03f), 0.7f);
    // The fruit settles a moment later.
    take.out.add(bounces(take, 4, 0.06f, [&] { return thump(take.between(150, 230), 0.012f); }), 0.35f, 0.08f);
}

void liftLog(Take& take) {
    // The crackle fades in over 80 ms, so that bark seems to rub after the knock and not to be
    // struck with it.
    take.out.add(woodKnock(take, 230), 0.6f).add(crackle(take, 0.3f, 500, 700, 4000).fade(0.08f, 0.2f), 0.5f, 0.02f);
    take.out.add(woodKnock(take, 290), 0.35f, 0.24f);
}

void dropLog(Take& take) {
    take.out.add(bounces(take, 4, 0.13f, [&] { return woodKnock(take, 210, 0.04f); })).add(thump(75, 0.04f), 0.7f);
}

// The swish rises here and falls in stowAxe(), which tells the two apart.
void drawAxe(Take& take) {
    take.out.add(swish(take, 0.24f, 900, 4200, 2), 0.7f).add(woodKnock(take, 480, 0.01f), 0.4f, 0.19f);
    // The fade-in removes the strike, so the blade is heard ringing but not being hit. An `out` of
    // 0 leaves its end alone.
    take.out.add(metalClank(take, 2300, 0.09f).fade(0.03f, 0), 0.45f, 0.15f);
}

void stowAxe(Take& take) {
    take.out.add(swish(take, 0.22f, 3400, 800, 2), 0.6f).add(woodKnock(take, 300, 0.016f), 0.9f, 0.2f);
    take.out.add(metalClank(take, 1900, 0.02f), 0.25f, 0.21f);
}

void liftLadder(Take& take) {
    take.out.add(aluminium(take, 2), 0.6f).add(swish(take, 0.3f, 1800, 3200, 5), 0.3f, 0.05f);
    take.out.add(aluminium(take, 3), 0.5f, 0.3f);
}

void standLadder(Take& take) {
    // The feet land first, and the rails rattle into place 0.27 s later.
    take.out.add(aluminium(take, 3)).add(thump(110, 0.02f), 0.6f).add(aluminium(take, 4), 0.7f, 0.27f);
}

void ladderRung(Take& take) {
    take.out.add(metalClank(take, take.about(430), 0.045f).lowPass(3800)).add(thump(130, 0.014f), 0.7f);
}

/// A hollow steel panel with a rubber seal; a bigger one has a lower `hertz`.
Signal panel(Take& take, float hertz) {
    Signal slam(0.6f);
    slam.add(thump(hertz, 0.045f)).add(burst(take, 120, 800, 0.035f), 0.8f);
    // The clank follows the panel's size: 177 Hz for the car door's 68, and 299 for 115. Cutting
    // it at 1400 Hz keeps the ring inside the panel, as the seal would.
    return slam.add(metalClank(take, 2.6f * hertz, 0.05f).lowPass(1400), 0.5f);
}

// The handle, then the latch, then the door coming free. The panel is pitched at 115 here and at
// 68 on closing, since opening does not bring the door's whole weight against the frame.
void openCarDoor(Take& take) {
    take.out.add(woodKnock(take, 650, 0.007f), 0.4f).add(latch(take, 1100), 0.9f, 0.07f);
    take.out.add(panel(take, 115), 0.35f, 0.09f).add(swish(take, 0.2f, 350, 900), 0.14f, 0.12f);
    take.out.add(creak(take, 0.2f, 45, 80, 380), 0.08f, 0.25f);
}

void closeCarDoor(Take& take) {
    // The latch follows the slam by 5 ms, so the two are heard as one solid hit. Moving the slam
    // means moving the latch with it.
    take.out.add(swish(take, 0.07f, 250, 600), 0.1f).add(panel(take, 68), 1, 0.04f).add(latch(take, 950), 0.6f, 0.045f);
}

void openBoot(Take& take) {
    // The hiss lasts from 0.1 to 0.7 s, and the bump at 0.68 s covers its end.
    take.out.add(latch(take, 800)).add(panel(take, 95), 0.45f, 0.02f);
    // The gas struts hiss, and stop with a bump.
    take.out.add(swish(take, 0.6f, 2400, 4200, 2.5f), 0.13f, 0.1f).add(panel(take, 120), 0.16f, 0.68f);
}

void closeBoot(Take& take) {
    // At 56 Hz this is the deepest panel here, for the heaviest slam. The small rattle waits until
    // 0.13 s so that the slam does not hide it.
    take.out.add(swish(take, 0.1f, 2600, 900), 0.1f).add(panel(take, 56), 1, 0.07f).add(latch(take, 700), 0.6f, 0.075f);
    take.out.add(bounces(take, 3, 0.04f, [&] { return metalClank(take, 520, 0.02f); }), 0.16f, 0.13f);
}

// At 35 links a second, 0.3 s holds 11. The fade over the last 60% lets the chain come to rest,
// and the peak is set after it, so a caller's gain means the same however the links happened to
// fall.
Signal chain(Take& take, float seconds) {
    Signal links(seconds);
    take.scatter(links, 35, [&] { return metalClank(take, take.between(1700, 3000), 0.014f); });
    return links.fade(0.02f, 0.6f * seconds).scaleToPeak();
}

void lowerTailgate(Take& take) {
    // The creak starts at 0.1 s and lasts 0.45 s, so it ends just as the gate lands. The clanks,
    // the thump and the chain all start at that moment, 0.55 s, and must move with it.
    take.out.add(latch(take, 850), 0.7f).add(creak(take, 0.45f, 130, 320, 950), 0.3f, 0.1f);
    take.out.add(bounces(take, 3, 0.11f, [&] { return metalClank(take, 170, 0.1f); }), 1, 0.55f);
    take.out.add(thump(80, 0.04f), 0.5f, 0.55f).add(chain(take, 0.4f), 0.25f, 0.55f);
}

void raiseTailgate(Take& take) {
    // The creak falls in pitch where lowerTailgate() has it rise. It stops at 0.32 s, just before
    // the gate meets its frame at 0.33 s, and the latch closes 0.19 s later.
    take.out.add(creak(take, 0.32f, 300, 150, 900), 0.28f).add(chain(take, 0.3f), 0.2f);
    take.out.add(metalClank(take, 190, 0.1f), 1, 0.33f)
        .add(thump(90, 0.03f), 0.5f, 0.33f)
        .add(latch(take, 800), 0.6f, 0.52f);
}

// The coupling drops on with its full weight, then locks at 0.2 s, and the chain is hung after
// that.
void hitch(Take& take) {
    take.out.add(metalClank(take, 310, 0.06f)).add(thump(85, 0.035f), 0.7f).add(latch(take, 1000), 0.7f, 0.2f);
    take.out.add(chain(take, 0.45f), 0.3f, 0.25f);
}

// The lock opens first this time, and the clank comes at 0.23 s, when the coupling has slid free.
void unhitch(Take& take) {
    take.out.add(latch(take, 1050), 0.8f).add(swish(take, 0.16f, 1100, 2300, 6), 0.3f, 0.08f);
    take.out.add(metalClank(take, 390, 0.05f), 0.8f, 0.23f).add(chain(take, 0.5f), 0.4f, 0.26f);
}

} // namespace

// The number after a recipe is the clip's length in seconds. renderSide() fades out the last 15%
// of it, so a layer placed late needs room: the tailgate's 1.35 s start to fade at 1.15 s, well
// after its chain has ended at 0.95 s.
void listHandlingSounds(SoundList& list) {
    list.add({
        {"caixa.pegar", {liftBox, 0.42f}, 0.55f, 2},
        {"caixa.soltar", {dropBox, 0.36f}, 0.7f, 2},
        {"caixote.pegar", {liftCrate, 0.48f}, 0.55f, 2},
        {"caixote.soltar", {dropCrate, 0.42f}, 0.7f, 2},
        {"madeira.pegar", {liftLog, 0.44f}, 0.55f, 2},
        {"madeira.soltar", {dropLog, 0.6f}, 0.75f, 3},
        {"machado.puxar", {drawAxe, 0.6f}, 0.5f, 2},
        {"machado.guardar", {stowAxe, 0.36f}, 0.5f, 2},
        {"escada.pegar", {liftLadder, 0.8f}, 0.55f, 2},
        {"escada.colocar", {standLadder, 0.85f}, 0.7f, 2},
        {"escada.degrau", {ladderRung, 0.28f}, 0.45f, 4},
        {"porta.carro.abrir", {openCarDoor, 0.52f}, 0.7f, 2},
        {"porta.carro.fechar", {closeCarDoor, 0.42f}, 0.9f, 3},
        {"mala.abrir", {openBoot, 1.0f}, 0.7f},
        {"mala.fechar", {closeBoot, 0.48f}, 0.9f, 2},
        {"porta.carretinha.abrir", {lowerTailgate, 1.35f}, 0.8f},
        {"porta.carretinha.fechar", {raiseTailgate, 0.95f}, 0.8f},
        {"engate.engatar", {hitch, 0.8f}, 0.8f},
        {"engate.soltar", {unhitch, 0.85f}, 0.7f},
    });
}

} // namespace content::sounds
