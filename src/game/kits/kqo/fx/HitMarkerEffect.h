#pragma once

#include "engine/Prelude.h"

#include <string>
#include <vector>

namespace engine {
class Label;
class Picture;
class SoundClip;
class SoundSource;
} // namespace engine

namespace KqoTPS::FX {

/// Flashes a marker over the crosshair, plays a tick and shows the damage where the player's shot or blow struck one
/// of the tagged things.
class HitMarkerEffect : public Behaviour {
public:
    /// The one enabled last.
    static Ref<HitMarkerEffect>& instance();

    Ref<engine::Picture> HitImage;
    Ref<engine::SoundSource> HitSound;
    bool EnableHitEffect = true;
    Asset<engine::SoundClip> HitAudioClip;
    std::vector<std::string> HitTags;
    Color HitColor{1, 1, 1, 1};
    float Speed = 5;
    Color ClearWhite{1, 1, 1, 0};
    bool ShowDamage = false;
    Asset<engine::SoundClip> CriticalDamageAudioClip;
    Ref<engine::Label> DamageText;
    float CriticalHitMax = 50;
    float TextFadeSpeed = 3;
    Color NormalHitColor{1, 1, 1, 1};
    Color CriticalHitColor{1, 0, 0, 1};
    Vec3 HitDamagePosition;
    float CurrentDamage = 0;

    static void HitCheck(const std::string& CollidedObjectTag, Vec3 hitPosition, float Damage);
    /// What it hears of the kit's hits: only the player's go on to `HitCheck`, so that a guard's round in the zombie
    /// flashes nothing. A hit of nobody known counts as his.
    static void PlayerHitCheck(const std::string& CollidedObjectTag, Vec3 hitPosition, float Damage,
                               const Ref<SceneObject>& owner);
    void Hit();

    void onCreate();
    void onEnable();
    void onDisable();
    void onUpdate();
};

} // namespace KqoTPS::FX
