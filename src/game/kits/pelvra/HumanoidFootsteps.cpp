/*
 * Plays a footstep whenever the feet close up again after a wide enough stride. onUpdate measures
 * the gap between the feet while the character is grounded and neither climbing nor swimming, and
 * PlayStep picks the clip from the core's last ground hit.
 */
#include "game/kits/pelvra/HumanoidFootsteps.h"

#include "engine/audio/SoundSource.h"
#include "game/kits/pelvra/FloorType.h"
#include "game/kits/pelvra/HumanoidCore.h"

namespace Pelvra::Player {

using Core::FloorType;

namespace {

// Indexed by the floor's type number, so the order must match byType in PlayStep.
constexpr const char* kTypeNames[] = {"Default", "Dirt", "Grass", "Wood", "Stone", "Metal", "Snow", "Water"};

} // namespace

void HumanoidFootsteps::onCreate() {
    humanoidCore = get<HumanoidCore>();
}

void HumanoidFootsteps::onUpdate() {
    if (!humanoidCore || !leftFoot || !rightFoot) return;
    const HumanoidCore& core = *humanoidCore;
    if (!core.grounded || core.isClimbing || core.isSwimming) return;
    distance = engine::distance(leftFoot->position(), rightFoot->position());
    if (distance > factor) leftCanStep = true;
    // The flag allows one sound per stride: with factor 0.65 a gap of 0.7 arms it, 0.6 plays and
    // disarms, and 0.5 stays silent.
    if (distance < factor && leftCanStep) {
        leftCanStep = false;
        PlayStep();
    }
}

void HumanoidFootsteps::PlayStep() {
    const HumanoidCore& core = *humanoidCore;
    Asset<SoundClip> clip = audioClips.defaultAudioClip;
    groundType = kTypeNames[0];
    const Ref<SceneObject> below = core.hasDetectableHit ? core.detectableHit.object : nullptr;
    if (below && (below->layer() == Layers::find("Water") || below->layer() == Layers::find("Ground"))) {
        const Ref<FloorType> floor = below->get<FloorType>();
        if (!floor) return;
        const AudioClips& c = audioClips;
        const Asset<SoundClip>* byType[] = {&c.defaultAudioClip, &c.dirtAudioClip,  &c.grassAudioClip,
                                            &c.woodAudioClip,    &c.stoneAudioClip, &c.metalAudioClip,
                                            &c.snowAudioClip,    &c.waterAudioClip};
        // Keeps a type number outside the eight entries from reading past either table.
        const int kind = math::clamp(static_cast<int>(floor->type), 0, 7);
        clip = *byType[kind];
        groundType = kTypeNames[kind];
    }
    if (clip && core.audioSource) core.audioSource->playOnce(clip, 0.3f);
}

} // namespace Pelvra::Player
