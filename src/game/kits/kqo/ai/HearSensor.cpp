/*
 * Queues abstract sounds and lets the AIs' sensors hear them, one sensor group per frame.
 * Footsteps, gun shots and general sound sources all go through the static
 * HearSensor::AddSoundSource, which puts them in the list of the one shared manager. The manager's
 * onUpdate tests the listed sounds against the group whose turn it is, and a match reaches the AI
 * through Alert and OnHear. The list is emptied only when the last group has had its turn, so
 * hearing may lag a sound by as many frames as there are groups. Setup must run on a sensor before
 * it can hear.
 */
#include "game/kits/kqo/ai/HearSensor.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "game/kits/kqo/core/KqoCharacterController.h"
#include "game/kits/kqo/core/KqoFootstep.h"
#include "game/kits/kqo/core/Weapon.h"

#include <algorithm>

namespace Kqo::CharacterSystem::AI {

// The sensor.

Ref<Kqo_AIHearManager> HearSensor::Manager() {
    return *HearSensor::_hearManager;
}

void HearSensor::CreateManagerIfNotHave() {
    if (*HearSensor::_hearManager) return;
    const Ref<SceneObject> holder = SceneObject::create("Kqo AI Hear Manager");
    *HearSensor::_hearManager = holder->add<Kqo_AIHearManager>();
}

void HearSensor::AddSoundSource(Vec3 position, float distance, const Ref<SceneObject>& owner,
                                const Asset<Kqo::KqoTag>& soundTag) {
    // Leaves before the manager is created, so a gait whose reach is 0 costs nothing.
    if (distance == 0) return;
    CreateManagerIfNotHave();
    (*HearSensor::_hearManager)->AddSoundSource(position, distance, owner, soundTag);
}

// AI must be set before AddSensor, which copies it into the group entry as the sign that the
// sensor is still alive. The manager keeps the sensor's address, so the sensor must stay where it
// is for as long as its AI lives.
void HearSensor::Setup(KqoCharacterAIBase& ai) {
    CreateManagerIfNotHave();
    AI = &ai;
    (*HearSensor::_hearManager)->AddSensor(*this);
}

// The manager.

void Kqo_AIHearManager::AddSensor(HearSensor& sensor) {
    if (_sensorsGroups.empty()) {
        _sensorsGroups[0].reserve(MAX_SENSORS_PER_GROUP);
        _currentGroupToUpdateIndex = 0;
        // Growing a std::map doesn't move its existing values, so this pointer stays good when
        // later groups are added.
        _currentGroupToUpdate = &_sensorsGroups[0];
    }
    std::vector<Member>* group = &_sensorsGroups.rbegin()->second;
    if (int(group->size()) >= MAX_SENSORS_PER_GROUP) {
        // Groups are numbered from 0 without gaps and are not removed when they empty, so the
        // count is the next free number: the 11th sensor finds group 0 full and opens group 1.
        const int number = int(_sensorsGroups.size());
        group = &_sensorsGroups[number];
        group->reserve(MAX_SENSORS_PER_GROUP);
    }
    group->push_back({&sensor, Ref<KqoCharacterAIBase>(sensor.AI)});
}

void Kqo_AIHearManager::AddSoundSource(Vec3 position, float distance, const Ref<SceneObject>& owner,
                                       const Asset<Kqo::KqoTag>& soundTag) {
    _sounds.push_back({position, distance, owner, soundTag});
}

void Kqo_AIHearManager::onUpdate() {
    // With no sounds waiting the turn does not advance, so the rotation resumes at the group where
    // it stopped.
    if (_sensorsGroups.empty() || _sounds.empty() || !_currentGroupToUpdate) return;
    std::vector<Member>& group = *_currentGroupToUpdate;
    for (size_t i = 0; i < group.size(); ++i) {
        const Member member = group[i];
        if (!member.Ai) {
            group.erase(group.begin() + std::ptrdiff_t(i));
            // The erase shifts the later entries down, so the pass ends here instead of going on
            // with a stale index; one dead entry at most is dropped per turn.
            break;
        }
        const HearSensor& sensor = *member.Sensor;
        if (!sensor.Enabled || !member.Ai->enabled()) continue;
        const Ref<SceneObject> own = member.Ai->object();
        const Vec3 center = member.Ai->Center();
        for (const HearSensor::SoundData& sound : _sounds) {
            // A sound without an owner skips this test and can be heard by any AI within reach.
            if (sound.Owner && sound.Owner == own) continue;
            if (distance(center, sound.Position) > sound.Distance) continue;
            if (sound.Tag && std::find(sensor.SoundsToIgnore.begin(), sensor.SoundsToIgnore.end(), sound.Tag) !=
                                 sensor.SoundsToIgnore.end())
                continue;
            member.Sensor->Alert(sound);
            // One alert per sensor and turn: the earliest listed sound that passes the tests wins,
            // even if a later one is nearer.
            break;
        }
    }
    // With 25 sensors the groups hold 10, 10 and 5, and the sounds are kept until the third has
    // been served. With a single group they are cleared on each pass.
    if (_currentGroupToUpdateIndex >= int(_sensorsGroups.size()) - 1) {
        _currentGroupToUpdateIndex = 0;
        _sounds.clear();
    } else {
        ++_currentGroupToUpdateIndex;
    }
    _currentGroupToUpdate = &_sensorsGroups[_currentGroupToUpdateIndex];
}

// The sound source.

bool Kqo_AI_SoundSource::Valid(const Ref<Collider>& other) const {
    if (!other) return false;
    const std::string& tag = other->object()->tag();
    return std::find(IgnoreCollisionTags.begin(), IgnoreCollisionTags.end(), tag) == IgnoreCollisionTags.end();
}

void Kqo_AI_SoundSource::Play() {
    // The first call passes whatever the time. After that, with MinRepeatTime 1, a call 0.4
    // seconds later is dropped without restarting the clock.
    if (_played && _playedTime < MinRepeatTime) return;
    _played = true;
    _playedTime = 0;
    HearSensor::AddSoundSource(transform()->position(), SoundDistance, object(), SoundTag);
    if (SfxSource) {
        const Ref<SceneObject> copy = clone(SfxSource.get(), transform()->position(), transform()->rotation());
        if (copy) {
            // Without a parent the copy stays where the sound was made and does not go away with
            // some other object.
            copy->transform()->setParent(nullptr);
            destroy(copy.get(), SfxLifeTime);
        }
    }
}

void Kqo_AI_SoundSource::onStart() {
    if (PlayOnSpawn) Play();
}

void Kqo_AI_SoundSource::onEnable() {
    if (PlayOnEnable) Play();
}

void Kqo_AI_SoundSource::onDisable() {
    if (PlayOnDisable) Play();
}

void Kqo_AI_SoundSource::onDestroy() {
    if (PlayOnDestroy) Play();
}

void Kqo_AI_SoundSource::onUpdate() {
    if (_played) _playedTime += Time::delta();
    if (RepeatRate > 0) {
        _timer += Time::delta();
        if (_timer > RepeatRate) {
            // The timer restarts even if Play declines: with RepeatRate 0.5 and MinRepeatTime 1,
            // about every other attempt is heard.
            _timer = 0;
            Play();
        }
    }
}

void Kqo_AI_SoundSource::onTriggerEnter(Ref<Collider> other) {
    if (PlayOnTriggerEnter && Valid(other)) Play();
}

void Kqo_AI_SoundSource::onTriggerExit(Ref<Collider> other) {
    if (PlayOnTriggerExit && Valid(other)) Play();
}

void Kqo_AI_SoundSource::onContactBegin(const Contact& contact) {
    if (PlayOnCollisionEnter && Valid(contact.otherCollider)) Play();
}

void Kqo_AI_SoundSource::onContactEnd(const Contact& contact) {
    if (PlayOnCollisionExit && Valid(contact.otherCollider)) Play();
}

// The character's steps.

void Kqo_AI_CharacterSoundSource::onStart() {
    _character = get<KqoTPS::KqoCharacterController>();
    _footstep = get<KqoTPS::FX::KqoFootstep>();
    if (!_footstep) {
        Log::warning("{} has no footsteps for the AI to hear.", object()->name());
        return;
    }
    _footstep->OnLeftFootHit.add(this, &Kqo_AI_CharacterSoundSource::OnFootHit);
    _footstep->OnRightFootHit.add(this, &Kqo_AI_CharacterSoundSource::OnFootHit);
}

void Kqo_AI_CharacterSoundSource::onDestroy() {
    if (!_footstep || !_character) return;
    _footstep->OnLeftFootHit.remove(this, &Kqo_AI_CharacterSoundSource::OnFootHit);
    _footstep->OnRightFootHit.remove(this, &Kqo_AI_CharacterSoundSource::OnFootHit);
}

void Kqo_AI_CharacterSoundSource::OnFootHit(const RayHit& hit) {
    float reach = Sound.WalkingSoundDistance;
    // Running is tested first, so a character flagged as both running and crouched is as loud as a
    // runner.
    if (_character && _character->IsRunning)
        reach = Sound.RunningSoundDistance;
    else if (_character && _character->IsCrouched)
        reach = Sound.WalkingCrouchedSoundDistance;
    // Naming the character's object as owner keeps his own AI from reacting to his steps, since
    // the manager skips sounds owned by the listener.
    HearSensor::AddSoundSource(hit.point, reach, _character ? _character->object() : object(), SoundTag);
}

// The gun's shots.

void Kqo_AI_WeaponSoundSource::onStart() {
    _weapon = get<KqoTPS::WeaponSystem::Weapon>();
    if (_weapon) _weapon->OnShot.add(this, &Kqo_AI_WeaponSoundSource::OnShot);
}

void Kqo_AI_WeaponSoundSource::onDestroy() {
    if (_weapon) _weapon->OnShot.remove(this, &Kqo_AI_WeaponSoundSource::OnShot);
}

void Kqo_AI_WeaponSoundSource::OnShot() {
    if (!_weapon) return;
    Ref<SceneObject> owner;
    // The owner is whoever holds the gun, not the gun, so the shooter's AI ignores its own shots.
    // A gun without a holder makes an ownerless sound.
    if (_weapon->TPSOwner) owner = _weapon->TPSOwner->object();
    HearSensor::AddSoundSource(_weapon->transform()->position(), MaxSoundDistance, owner, SoundTag);
}

} // namespace Kqo::CharacterSystem::AI
