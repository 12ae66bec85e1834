#include "content/people/clips/Clips.h"

namespace content::people {
namespace {

// Both work clips rise to the working stance by 0.36, sway through it to 0.5 (the mechanic's pose rocks around 0.43
// while the work lasts), and straighten up by the end as the job is finished.
constexpr float kChega = 0.36f;
constexpr float kBalanca = 0.5f;

/// Down on his haunches, leaning in to something at shin height.
Stance agachadoNaObra(float peso) {
    Stance stance{.hips = {0.02f * peso, 0.56f, -0.14f},
                  .hipsTurn = {28, 0, 2 * peso},
                  .back = {20 + 3 * peso, 0, 0},
                  .head = {-18, 0, 0}};
    stance.plant(kLeft, -0.19f, 0.08f, -14).plant(kRight, 0.18f, -0.14f, 16).roll(kRight, 22);
    stance.legs[kLeft].kneeOut = 12;
    stance.legs[kRight].kneeOut = 12;
    stance.arms.fill({.wrist = {0.1f, -0.26f, 0.42f}, .elbow = {0.7f, -1, -0.3f}, .twist = 40, .fingers = 0.55f});
    return stance;
}

/// On his feet, bent a little over something at chest height.
Stance dePeNaObra(float peso) {
    Stance stance{.hips = {0.015f * peso, 0.965f, -0.03f},
                  .hipsTurn = {5, 0, 2 * peso},
                  .back = {9 + 2 * peso, 0, -peso},
                  .head = {12, 0, 0}};
    stance.plant(kLeft, -0.13f, 0.06f, -9).plant(kRight, 0.14f, -0.1f, 12);
    stance.arms.fill({.wrist = {0.08f, -0.22f, 0.4f}, .elbow = {0.8f, -1, -0.4f}, .twist = 45, .fingers = 0.55f});
    return stance;
}

Motion trabalho(Stance (*naObra)(float)) {
    return keyed(Keyframes().add(0, {}).add(kChega, naObra(0)).add(kBalanca, naObra(1)).add(1, {}));
}

} // namespace

void defineWorkClips() {
    defineClip("Clips/XJ6/TrabalhoBaixo", 3, Playback::Once, [] { return trabalho(agachadoNaObra); });
    defineClip("Clips/XJ6/TrabalhoAlto", 3, Playback::Once, [] { return trabalho(dePeNaObra); });
}

} // namespace content::people
