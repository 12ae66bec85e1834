/*
 * Listens to bullet hits, lets through those that concern the player and carry a listed tag, and
 * shows them as a coloured picture, a sound and a damage number. The static handlers reach the
 * marker through the shared instance, store the hit's position and damage in it and call Hit,
 * after which onUpdate fades the colours towards ClearWhite.
 */
#include "game/kits/kqo/fx/HitMarkerEffect.h"

#include "engine/audio/SoundSource.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "game/kits/kqo/core/KqoCharacterController.h"
#include "game/kits/kqo/core/Weapon.h"
#include "game/kits/kqo/input/KqoGameManager.h"
#include "game/kits/kqo/ui/UIElementToWorldPosition.h"

#include <cmath>

namespace KqoTPS::FX {

namespace {
float distanceSquared(Color a, Color b) {
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al;
}
} // namespace

Ref<HitMarkerEffect>& HitMarkerEffect::instance() {
    static Static<Ref<HitMarkerEffect>> last;
    return *last;
}

void HitMarkerEffect::HitCheck(const std::string& CollidedObjectTag, Vec3 hitPosition, float Damage) {
    const Ref<HitMarkerEffect>& marker = instance();
    if (!marker) return;
    for (const std::string& tag : marker->HitTags) {
        // Exact match; a tag listed twice triggers Hit twice.
        if (tag != CollidedObjectTag) continue;
        marker->HitDamagePosition = hitPosition;
        marker->CurrentDamage = Damage;
        marker->Hit();
    }
}

void HitMarkerEffect::PlayerHitCheck(const std::string& CollidedObjectTag, Vec3 hitPosition, float Damage,
                                     const Ref<SceneObject>& owner) {
    const Ref<KqoCharacterController> player = KqoGameManager::PlayerController();
    // With no player controller found, the hit goes through whoever its owner is.
    if (owner && player && owner != player->object()) return;
    HitCheck(CollidedObjectTag, hitPosition, Damage);
}

void HitMarkerEffect::onCreate() {
    if (!HitImage) HitImage = get<Picture>();
    if (!HitSound) HitSound = get<SoundSource>();
    if (DamageText) DamageText->setColor({0, 0, 0, 0});
}

void HitMarkerEffect::onEnable() {
    instance() = Ref<HitMarkerEffect>(this);
    // Removing first keeps the static handler subscribed once, even when a second marker is
    // enabled while the first still is.
    WeaponSystem::KqoBullet::OnAnyHit().remove(&HitMarkerEffect::PlayerHitCheck);
    WeaponSystem::KqoBullet::OnAnyHit().add(&HitMarkerEffect::PlayerHitCheck);
}

void HitMarkerEffect::onDisable() {
    // An older marker being disabled must not unsubscribe the handler that now serves the newer
    // one.
    if (instance() == Ref<HitMarkerEffect>(this)) {
        instance() = nullptr;
        WeaponSystem::KqoBullet::OnAnyHit().remove(&HitMarkerEffect::PlayerHitCheck);
    }
}

void HitMarkerEffect::Hit() {
    if (HitImage) {
        HitImage->setColor(HitColor);
        if (HitSound && HitAudioClip) HitSound->playOnce(HitAudioClip);
    }
    if (!DamageText || !ShowDamage) return;
    DamageText->setText(std::to_string(int(std::trunc(CurrentDamage))));
    // The limit itself is not critical: with 50, a damage of 50.5 is critical although the text
    // reads 50.
    const bool critical = CurrentDamage > CriticalHitMax;
    DamageText->setColor(critical ? CriticalHitColor : NormalHitColor);
    if (critical && CriticalDamageAudioClip && HitSound) {
        // Cuts off the ordinary tick started above, so that the critical clip is heard alone.
        HitSound->stop();
        HitSound->playOnce(CriticalDamageAudioClip);
    }
}

void HitMarkerEffect::onUpdate() {
    const float dt = Time::delta();
    // Covers a share of the remaining distance per frame, so the fade starts fast and slows. The
    // clamp stops a long frame, say 5 * 0.3 = 1.5, from overshooting.
    if (HitImage && EnableHitEffect) HitImage->setColor(lerp(HitImage->color(), ClearWhite, math::clamp01(Speed * dt)));
    // The fade only approaches its goal, so the text counts as gone once within 1e-5 of it; until
    // then it is put back at the hit's world position each frame.
    if (ShowDamage && DamageText && distanceSquared(DamageText->color(), ClearWhite) >= 1e-10f) {
        UI::UIElementToWorldPosition::SetUIWorldPosition(*DamageText->object(), HitDamagePosition, {});
        DamageText->setColor(lerp(DamageText->color(), ClearWhite, math::clamp01(TextFadeSpeed * dt)));
    }
}

} // namespace KqoTPS::FX
