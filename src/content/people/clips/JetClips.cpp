#include "content/people/clips/Clips.h"

// The jet-ski rider's body, astride the seat with his hands forward on the bar and his feet on the footrests. The
// game fits the hands and feet to the real grips and rests, so these give the body's lean and the limbs' bend, and the
// idle clip's fingers hold the grip.
namespace content::people {
namespace {

constexpr Arm kNaManopla{.elbow = {0.8f, -1, -0.4f}, .twist = 70, .flex = -8, .fingers = 0.78f, .thumb = 0.7f};

/// Seated, the shins sloping forward to the footrests and the wrists on the bar ahead of his chest.
Stance montado(float inclina = 0, float lado = 0, float altura = 0) {
    Stance stance{.hips = {0, 0.62f + altura, -0.05f},
                  .hipsTurn = {14 + inclina * 0.4f, 0, lado * 0.5f},
                  .back = {16 + inclina, 0, lado},
                  .head = {-18 - inclina * 0.7f, 0, -lado * 0.4f}};
    stance.legs = {Leg{{-0.21f, 0.24f + altura * 0.5f, 0.24f}, {-12, -8, 0}, 18},
                   Leg{{0.21f, 0.24f + altura * 0.5f, 0.24f}, {-12, 8, 0}, 18}};
    stance.arms = {kNaManopla, kNaManopla};
    stance.reach(kLeft, {-0.27f, 1.0f + altura, 0.5f}).reach(kRight, {0.27f, 1.0f + altura, 0.5f});
    return stance;
}

Stance parado(float time) {
    Stance stance = montado(1.5f * wave(time));
    stance.head.y = 10 * wave(time, 1, 0.25f);
    return stance;
}

/// Leaning into a left turn: the body low on the inside, the head looking into it, the left wrist pulled in.
Stance naCurvaEsquerda(float time) {
    Stance stance = montado(4, 14 + 1.5f * wave(time));
    stance.head.y = -18;
    stance.reach(kLeft, {-0.24f, 0.96f, 0.42f}).reach(kRight, {0.3f, 1.03f, 0.56f});
    return stance;
}

/// Tucked over the bar.
Stance rapido(float time) {
    Stance stance = montado(16 + 1.2f * wave(time, 2), 0, -0.03f);
    stance.reach(kLeft, {-0.27f, 0.97f, 0.5f}).reach(kRight, {0.27f, 0.97f, 0.5f});
    return stance;
}

/// Sitting back against the stop, arms long.
Stance freando(float time) {
    Stance stance = montado(-12);
    stance.hips.z -= 0.06f;
    stance.reach(kLeft, {-0.27f, 1.0f, 0.5f}).reach(kRight, {0.27f, 1.0f, 0.5f});
    return stance;
}

/// Off the seat over a wave, knees soaking the drop.
Stance noAr(float time) {
    Stance stance = montado(8, 0, 0.08f + 0.015f * wave(time));
    for (Leg& perna : stance.legs) perna.kneeOut = 26;
    return stance;
}

Motion loop(Stance (*pose)(float)) {
    return {.stance = pose, .recordedAxes = {0, 0, 0}};
}

} // namespace

void defineJetClips() {
    defineClip("Jet/Pose/AS_Idle_Riding", 4, Playback::Loop, [] { return loop(parado); });
    defineClip("Jet/Pose/AS_Turn_V1_Left_Loop", 1.5f, Playback::Loop, [] { return loop(naCurvaEsquerda); });
    defineMirroredClip("Jet/Pose/AS_Turn_V1_Right_Loop", "Jet/Pose/AS_Turn_V1_Left_Loop", "AS_Turn_V1_Right_Loop");
    defineClip("Jet/Pose/AS_Drive_Fast_Loop", 1, Playback::Loop, [] { return loop(rapido); });
    defineClip("Jet/Pose/AS_Brake", 1, Playback::Loop, [] { return loop(freando); });
    defineClip("Jet/Pose/AS_In_Air_Jump_Loop", 1, Playback::Loop, [] { return loop(noAr); });
}

} // namespace content::people
