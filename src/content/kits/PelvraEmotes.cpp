// The humanoid kit's emotes: a wave and a cheer, laid over the upper body by the emote layer.
#include "content/kits/PelvraContent.h"
#include "content/people/clips/Clips.h"
#include "engine/animation/AnimatorGraph.h"
#include "engine/scene/Resources.h"

namespace content::pelvra {
namespace {

using namespace people;

/// The right hand raised beside the head, swinging from the elbow three times.
Motion wave() {
    const auto at = [](float swing, float lift) {
        Stance stance{.hipsTurn = {0, -6, 0}, .back = {-2, 8, 2}, .head = {-4, 10, 0}};
        stance.arms[kRight] = {.elbow = {1, -0.6f, 0.1f}, .twist = -80, .fingers = 0.05f, .thumb = 0.1f};
        // Lift 1 puts the hand 1.2 + 0.52 = 1.72 high and lift 0.6 about 1.51; swing 1 carries it
        // out to x 0.44 and swing -0.2 back in to about 0.27.
        return stance.reach(kRight, {0.3f + 0.14f * swing, 1.2f + 0.52f * lift, 0.12f});
    };
    Keyframes keys;
    keys.add(0, {}).add(0.16f, at(0, 1));
    // Each beat swings out, then in 0.08 later: 0.24 and 0.32, 0.40 and 0.48, 0.56 and 0.64. A
    // fifth beat would start at 0.88, past the lowering key at 0.84.
    for (int beat = 0; beat < 3; ++beat)
        keys.add(0.24f + 0.16f * float(beat), at(1, 1)).add(0.32f + 0.16f * float(beat), at(-0.2f, 1));
    keys.add(0.84f, at(0, 0.6f)).add(1, {});
    return keyed(std::move(keys));
}

/// Both fists pumped over the head twice, chin up.
Motion cheer() {
    const auto at = [](float up) {
        // The hips dip as the fists drop: at 0.3 they are 0.956 high with the fists at 1.6, at 1
        // they are 0.977 with the fists at 1.95.
        Stance stance{.hips = {0, 0.977f - 0.03f * (1 - up), 0}, .back = {-8 * up, 0, 0}, .head = {-14 * up, 0, 0}};
        stance.arms.fill({.elbow = {1, -0.3f, 0}, .twist = 20, .fingers = 1, .thumb = 0.9f});
        const float y = 1.45f + 0.5f * up;
        return stance.reach(kLeft, {-0.26f, y, 0.08f}).reach(kRight, {0.26f, y, 0.08f});
    };
    return keyed(Keyframes()
                     .add(0, {})
                     .add(0.18f, at(0.3f))
                     .add(0.32f, at(1))
                     .add(0.46f, at(0.45f))
                     .add(0.6f, at(1))
                     .add(0.82f, at(0.3f))
                     .add(1, {}));
}

} // namespace

void defineEmoteClips() {
    // The names and folder must match the paths emoteStates() loads, and the lengths are the ones
    // equipCharacter() gives the emote list.
    defineClip(kClipFolder + std::string("Wave"), kWaveSeconds, Playback::Once, wave);
    defineClip(kClipFolder + std::string("Cheer"), kCheerSeconds, Playback::Once, cheer);
}

std::vector<AnimatorState> emoteStates() {
    std::vector<AnimatorState> states{{.name = "Nothing"}};
    for (const auto& [state, clip, seconds] :
         {std::tuple{kWaveState, "Wave", kWaveSeconds}, std::tuple{kCheerState, "Cheer", kCheerSeconds}}) {
        const Asset<AnimationClip> played = Resources::load<AnimationClip>(kClipFolder + std::string(clip));
        AnimatorState emote{.name = state, .transitions = {{"Nothing", {}, 0.2f, 0.95f}}};
        // An emote whose clip fails to load still gets its state, without a clip, so the name in
        // the emote list still has a state.
        if (played) emote.clips = {{played}};
        states.push_back(std::move(emote));
    }
    return states;
}

} // namespace content::pelvra
