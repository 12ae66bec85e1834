#pragma once

#include "engine/physics/Queries.h"
#include "game/kits/kqo/ai/KqoCharacterAIBase.h"
#include "game/kits/kqo/core/KqoTag.h"

#include <map>

namespace engine {
class SoundSource;
}
namespace KqoTPS::FX {
class KqoFootstep;
}
namespace KqoTPS::WeaponSystem {
class Weapon;
}

namespace Kqo::CharacterSystem::AI {

class Kqo_AIHearManager;

/// An AI's hearing of the scene's abstract sounds: a position, a reach, an owner and a tag, checked by one hidden
/// manager against a group of sensors a frame.
class HearSensor {
public:
    struct SoundData {
        Vec3 Position;
        float Distance = 0;
        Ref<SceneObject> Owner;
        Asset<Kqo::KqoTag> Tag;
    };

    /// The one manager, shared by all sensors.
    inline static Static<Ref<Kqo_AIHearManager>> _hearManager;
    bool Enabled = true;
    std::vector<Asset<Kqo::KqoTag>> SoundsToIgnore;
    KqoCharacterAIBase* AI = nullptr;
    Event<Vec3, Ref<SceneObject>> OnHear;

    /// The one way to make a sound; a reach of exactly 0 is dropped.
    static void AddSoundSource(Vec3 position, float distance, const Ref<SceneObject>& owner,
                               const Asset<Kqo::KqoTag>& soundTag);
    static void CreateManagerIfNotHave();
    static Ref<Kqo_AIHearManager> Manager();

    void Setup(KqoCharacterAIBase& ai);
    void Alert(const SoundData& sound) { OnHear.raise(sound.Position, sound.Owner); }
};

/// Collects the sounds of a frame and hands them to one group of up to ten sensors a frame.
class Kqo_AIHearManager : public Behaviour {
public:
    static constexpr int MAX_SENSORS_PER_GROUP = 10;

    /// A sensor and the AI that owns it: the AI is asked first, so that a destroyed one's sensor is never read.
    struct Member {
        HearSensor* Sensor = nullptr;
        Ref<KqoCharacterAIBase> Ai;
    };

    int _currentGroupToUpdateIndex = 0;
    std::vector<Member>* _currentGroupToUpdate = nullptr;
    std::vector<HearSensor::SoundData> _sounds;
    std::map<int, std::vector<Member>> _sensorsGroups;

    void AddSensor(HearSensor& sensor);
    void AddSoundSource(Vec3 position, float distance, const Ref<SceneObject>& owner,
                        const Asset<Kqo::KqoTag>& soundTag);

    void onCreate() { _sounds.reserve(64); }
    void onUpdate();
};

/// A thing that makes a sound for the AIs: on spawn, enable, disable, destruction, a trigger or a contact, or on
/// repeat.
class Kqo_AI_SoundSource : public Behaviour {
public:
    float _timer = 0;
    float _playedTime = 0;
    bool _played = false;
    float SoundDistance = 10;
    Asset<Kqo::KqoTag> SoundTag;
    bool PlayOnSpawn = false;
    bool PlayOnDestroy = false;
    bool PlayOnEnable = false;
    bool PlayOnDisable = false;
    float RepeatRate = 0;
    float MinRepeatTime = 1;
    bool PlayOnTriggerEnter = false;
    bool PlayOnTriggerExit = false;
    bool PlayOnCollisionEnter = false;
    bool PlayOnCollisionExit = false;
    std::vector<std::string> IgnoreCollisionTags;
    /// Cloned where it plays, when set, and gone after `SfxLifeTime`.
    Ref<SceneObject> SfxSource;
    float SfxLifeTime = 10;

    void Play();

    void onStart();
    void onEnable();
    void onDisable();
    void onDestroy();
    void onUpdate();
    void onTriggerEnter(Ref<Collider> other);
    void onTriggerExit(Ref<Collider> other);
    void onContactBegin(const Contact& contact);
    void onContactEnd(const Contact& contact);

private:
    bool Valid(const Ref<Collider>& other) const;
};

/// A character's steps, as loud as his gait.
class Kqo_AI_CharacterSoundSource : public Behaviour {
public:
    struct SoundSettings {
        float WalkingSoundDistance = 0;
        float RunningSoundDistance = 0;
        float WalkingCrouchedSoundDistance = 0;
    };

    Ref<KqoTPS::FX::KqoFootstep> _footstep;
    Ref<KqoTPS::KqoCharacterController> _character;
    Asset<Kqo::KqoTag> SoundTag;
    /// All 0, and his steps are silent, until the scene sets them.
    SoundSettings Sound;

    void onStart();
    void onDestroy();

private:
    void OnFootHit(const RayHit& hit);
};

/// A gun's shots, heard by the AIs as far as `MaxSoundDistance`.
class Kqo_AI_WeaponSoundSource : public Behaviour {
public:
    Ref<KqoTPS::WeaponSystem::Weapon> _weapon;
    float MaxSoundDistance = 20;
    Asset<Kqo::KqoTag> SoundTag;

    void onStart();
    void onDestroy();

private:
    void OnShot();
};

} // namespace Kqo::CharacterSystem::AI
