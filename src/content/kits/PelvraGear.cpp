// What the humanoid kit's character carries besides his core: emotes, footsteps by floor, and hands that pick up.
#include "content/kits/PelvraContent.h"
#include "content/physics/GameLayers.h"
#include "engine/animation/Animator.h"
#include "game/kits/pelvra/HumanoidCore.h"
#include "game/kits/pelvra/HumanoidEmotes.h"
#include "game/kits/pelvra/HumanoidFootsteps.h"
#include "game/kits/pelvra/ThirdPersonControls.h"
#include "game/kits/pelvra/items/HumanoidPickup.h"

namespace content::pelvra {

using namespace Pelvra::Player;

void equipCharacter(const Ref<SceneObject>& root, const Ref<SceneObject>& model) {
    const Ref<HumanoidCore> core = root->get<HumanoidCore>();
    const Ref<Animator> animator = model->get<Animator>();
    // His floors are told apart by the marker on them.
    core->detectableLayers |= Layers::bit(GameLayer::kGround);

    const Ref<HumanoidEmotes> emotes = root->add<HumanoidEmotes>();
    emotes->animationList = {{.name = kWaveState, .animLength = kWaveSeconds},
                             {.name = kCheerState, .animLength = kCheerSeconds}};

    const Ref<HumanoidFootsteps> steps = root->add<HumanoidFootsteps>();
    steps->leftFoot = animator->bone(HumanBone::LeftFoot);
    steps->rightFoot = animator->bone(HumanBone::RightFoot);
    // At the walk his feet part about 0.7 m: the kit's 0.65 would miss half of them.
    steps->factor = 0.45f;
    const auto step = [](const char* floor) {
        return Resources::load<SoundClip>("Kits/Pelvra/Sons/Passo/" + std::string(floor));
    };
    steps->audioClips = {.defaultAudioClip = step("Padrao"),
                         .dirtAudioClip = step("Terra"),
                         .woodAudioClip = step("Madeira"),
                         .grassAudioClip = step("Grama"),
                         .stoneAudioClip = step("Pedra"),
                         .metalAudioClip = step("Metal"),
                         .snowAudioClip = step("Neve"),
                         .waterAudioClip = step("Agua")};

    // On the model, whose body is what touches the collectables.
    const Ref<HumanoidPickup> hands = model->add<HumanoidPickup>();
    hands->automaticPickup = false;

    const Ref<ThirdPersonControls> controls = root->get<ThirdPersonControls>();
    controls->humanoidEmotes = emotes;
    controls->humanoidPickup = hands;
}

} // namespace content::pelvra
