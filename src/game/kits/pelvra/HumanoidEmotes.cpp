/*
 * Plays one-off animations on the animator's second layer and fades that layer in and out around
 * them. PlayEmote starts the state and stores the time it ends; onUpdate watches the clock, clears
 * the flag and eases the layer's weight towards 0.9 during an emote and 0 after it.
 */
#include "game/kits/pelvra/HumanoidEmotes.h"

#include "game/kits/pelvra/HumanoidCore.h"
#include "game/kits/pelvra/KitMath.h"

namespace Pelvra::Player {

namespace {

constexpr int kEmoteLayer = 1;

} // namespace

void HumanoidEmotes::onCreate() {
    humanoidCore = get<HumanoidCore>();
}

void HumanoidEmotes::Renumber() {
    // Keeps each id equal to the list position that PlayEmote indexes by.
    for (std::size_t i = 0; i < animationList.size(); ++i) animationList[i].id = static_cast<int>(i);
}

bool HumanoidEmotes::CanPlayEmote() const {
    return Time::now() >= emoteLastPlayed && !(humanoidCore && humanoidCore->equippedWeapon) && !isEmoting;
}

void HumanoidEmotes::PlayEmote(int id) {
    if (id < 0 || id >= static_cast<int>(animationList.size()) || !CanPlayEmote()) return;
    const EmoteAnimation& emote = animationList[id];
    isEmoting = true;
    blendLayer = 0.9f;
    const Ref<Animator> animator = humanoidCore ? humanoidCore->playerAnimator : nullptr;
    if (animator && animator->layerCount() > kEmoteLayer && animator->hasState(kEmoteLayer, emote.name))
        animator->play(emote.name, kEmoteLayer);
    // Holds the end, not the start: a 2.5 s emote begun at 10 stores 12.5, and both CanPlayEmote
    // and onUpdate compare the clock with that.
    emoteLastPlayed = Time::now() + emote.animLength;
}

void HumanoidEmotes::onUpdate() {
    if (Time::now() >= emoteLastPlayed && isEmoting) {
        isEmoting = false;
        blendLayer = 0;
    }
    const Ref<Animator> animator = humanoidCore ? humanoidCore->playerAnimator : nullptr;
    if (!animator || animator->layerCount() <= kEmoteLayer) return;
    const float w = animator->layerWeight(kEmoteLayer);
    if ((isEmoting && w < 1) || (!isEmoting && w > 0)) currentBlend = approach(w, blendLayer, 2);
    animator->setLayerWeight(kEmoteLayer, currentBlend);
}

} // namespace Pelvra::Player
