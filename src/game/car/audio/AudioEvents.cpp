// Vekt_Audio: gear, limiter and blow-off events, crashes, tyres and the effect loops.
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/WheelCollider.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/addons/Vekt_Nos.h"
#include "game/car/addons/Vekt_OtherAddons.h"
#include "game/car/audio/Vekt_Audio.h"
#include "game/car/audio/Vekt_AudioSource.h"
#include "game/car/drivetrain/Vekt_Axle.h"
#include "game/car/drivetrain/Vekt_Engine.h"
#include "game/car/drivetrain/Vekt_Gearbox.h"
#include "game/car/effects/Vekt_Exhaust.h"
#include "game/car/effects/Vekt_Exhausts.h"
#include "game/car/settings/Vekt_Settings.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

namespace {

using AudioEvent = Vekt_Audio::EngineAudioEvent;
using GearState = Vekt_Gearbox::GearState;

constexpr int kMostCrashSounds = 5;
constexpr float kCrashFadeSeconds = 0.06f;
// An impact at or below this volume creates no source, so light scraping does not push louder
// crashes out of the limited queue.
constexpr float kLeastCrashVolume = 0.04f;

} // namespace

// Takes the present engine and gearbox state as already reported, so that the next DetectEvents
// queues changes and not the starting state. Events still waiting are discarded.
void Vekt_Audio::SeedLatches() {
    pendingEventCount = 0;
    lastCutFuel = cachedEngine && cachedEngine->cutFuel;
    if (cachedGearbox) {
        lastGearState = int(cachedGearbox->currentGearState.gearState);
        lastGearForAudio = cachedGearbox->currentGear;
    }
    audioEventLatchesSeeded = true;
}

// A full queue drops the new event and keeps the older ones. Event and value share an index, which
// DrainEvents relies on.
void Vekt_Audio::Enqueue(EngineAudioEvent event, float value) {
    if (pendingEventCount >= kEventCapacity) return;
    pendingEvents[size_t(pendingEventCount)] = event;
    pendingEventData[size_t(pendingEventCount)] = value;
    ++pendingEventCount;
}

// Compares engine and gearbox with the latches of the previous call and queues what changed, for
// DrainEvents to play. The first call seeds the latches and reports nothing, otherwise the
// starting gear could sound like a shift.
void Vekt_Audio::DetectEvents() {
    if (!audioEventLatchesSeeded) return SeedLatches();
    // There is no latch here: a blow-off is queued on call after call while the flag is set, and
    // DrainEvents skips it as long as the sound still plays.
    if (cachedEngine && cachedEngine->turboCharged && cachedEngine->turboBlowOut) {
        const float boost = cachedEngine->maxTurboChargePsi > 0
                                ? math::clamp01(cachedEngine->turboChargePsi / cachedEngine->maxTurboChargePsi)
                                : 0;
        Enqueue(AudioEvent::TurboBlowOff, boost);
    }
    if (cachedEngine) {
        if (cachedEngine->cutFuel) {
            // The floor of 1 avoids a division by zero and holds the period to one second at most.
            // At a frequency of 10 the period is 0.1 s, so a cut that persists sounds about every
            // 0.2 s.
            const float period = 1 / math::max(cachedEngine->revLimiterCutFrequency, 1);
            const float elapsed = Time::physicsNow() - lastLimiterFireTime;
            // A fresh cut sounds at most once a period, a continuous one at most once every two.
            if ((!lastCutFuel || elapsed >= 2 * period) && elapsed >= period) {
                lastLimiterFireTime = Time::physicsNow();
                Enqueue(AudioEvent::LimiterCut, 0);
            }
        }
        // Updated even when nothing was queued, so that a cut following a release counts as fresh
        // again.
        lastCutFuel = cachedEngine->cutFuel;
    }
    if (cachedGearbox) {
        const int state = int(cachedGearbox->currentGearState.gearState);
        const int gear = cachedGearbox->currentGear;
        // The neutral that a shift passes through is never reported.
        if (!cachedGearbox->shiftingNow) {
            // The gear is compared just when the state is unchanged, so a move from neutral into a
            // gear yields one event instead of two.
            if (state != lastGearState) {
                const GearState now = GearState(state);
                Enqueue(now == GearState::InReverseGear ? AudioEvent::GearEngageReverse
                        : now == GearState::Neutral     ? AudioEvent::GearEngageNeutral
                                                        : AudioEvent::GearShift,
                        0);
            } else if (gear != lastGearForAudio) {
                Enqueue(AudioEvent::GearShift, 0);
            }
        }
        // The latches follow during a shift as well, so a change that comes and goes while
        // shiftingNow is set leaves no event behind.
        lastGearState = state;
        lastGearForAudio = gear;
    }
}

// Plays the queued events in order and empties the queue. Gear and limiter sounds go through the
// shared pool and can overlap; the blow-off has one source of its own.
void Vekt_Audio::DrainEvents() {
    for (int i = 0; i < pendingEventCount; ++i) {
        switch (pendingEvents[size_t(i)]) {
        case AudioEvent::GearShift:
        case AudioEvent::GearEngageReverse:
        case AudioEvent::GearEngageNeutral:
            if (!gearboxSound.audioClips.empty()) {
                gearboxSound.audioSource =
                    PlayPooledOneShot(RandomClip(gearboxSound.audioClips), gearboxSound.maxVolume, 1,
                                      gearboxSound.localPosition, gearboxSound.minDistance, gearboxSound.maxDistance);
            }
            break;
        case AudioEvent::LimiterCut:
            // Lets two limiter shots overlap. A cut beyond that is dropped, not delayed.
            if (!limiterSound.audioClips.empty() && CountPoolPlaying(limiterSound.audioClips) <= 1) {
                const Ref<SoundSource> used =
                    PlayPooledOneShot(RandomClip(limiterSound.audioClips), limiterSound.maxVolume, 1,
                                      limiterSound.localPosition, limiterSound.minDistance, limiterSound.maxDistance);
                if (used) {
                    limiterSound.audioSource = used;
                    ++LimiterOneShotCount;
                }
            }
            break;
        case AudioEvent::TurboBlowOff:
            if (blowSound.audioSource && !blowSound.audioSource->isPlaying() && !blowSound.audioClips.empty()) {
                const float value = pendingEventData[size_t(i)];
                blowSound.audioSource->setClip(RandomClip(blowSound.audioClips));
                // Boost scales the volume from 60% to 100% of maxVolume: a value of 0.5 gives 80%.
                blowSound.audioSource->setVolume(blowSound.maxVolume * (0.6f + 0.4f * math::clamp01(value)));
                blowSound.audioSource->play();
            }
            break;
        case AudioEvent::None: break;
        }
    }
    pendingEventCount = 0;
}

// Fills empty slots and leaves the others alone, so a call before a shot also replaces sources
// that have gone.
void Vekt_Audio::EnsureOneShotPool() {
    for (int slot = 0; slot < OneShotPoolSize; ++slot) {
        if (oneShotPool[size_t(slot)]) continue;
        oneShotPool[size_t(slot)] =
            Vekt_AudioSource::NewAudioSource(audioMixer, object(), "Engine One Shot " + std::to_string(slot), 1, 10, 0,
                                             nullptr, false, false, false, EffectivePriority(defaultPriority));
    }
}

// Looks for an idle source, beginning at the slot after the one used last, and sets clip, volume,
// pitch, distances and position anew because the previous sound left its own there. The returned
// source is on loan: a later shot may take it over, so a caller can't count on it still playing
// the same clip.
Ref<SoundSource> Vekt_Audio::PlayPooledOneShot(Asset<SoundClip> clip, float volume, float pitch, Vec3 localPosition,
                                               float minDistance, float maxDistance) {
    if (!clip) return nullptr;
    EnsureOneShotPool();
    int chosen = -1;
    for (int i = 0; i < OneShotPoolSize; ++i) {
        const int slot = (oneShotPoolIndex + i) % OneShotPoolSize;
        if (oneShotPool[size_t(slot)] && !oneShotPool[size_t(slot)]->isPlaying()) {
            chosen = slot;
            break;
        }
    }
    // All busy: the next one in turn is cut off.
    if (chosen < 0) chosen = oneShotPoolIndex;
    oneShotPoolIndex = (chosen + 1) % OneShotPoolSize;
    const Ref<SoundSource> source = oneShotPool[size_t(chosen)];
    if (!source) return nullptr;
    source->stop();
    source->setClip(std::move(clip));
    source->setVolume(volume);
    // A randomness of 0.08 at pitch 1 gives a pitch between 0.92 and 1.08.
    source->setPitch(pitchRandomness > 0 ? pitch * (1 + Random::range(-pitchRandomness, pitchRandomness)) : pitch);
    source->setMinDistance(minDistance);
    source->setMaxDistance(maxDistance);
    // Two zero distances mark a sound without a place in the world, which is played flat.
    source->setSpatialBlend(minDistance == 0 && maxDistance == 0 ? 0 : 1);
    source->transform()->setLocalPosition(localPosition);
    source->play();
    ++PooledOneShotCount;
    return source;
}

// Matches by clip, so a clip used by two sounds is counted for both.
int Vekt_Audio::CountPoolPlaying(const std::vector<Asset<SoundClip>>& clips) const {
    if (clips.empty()) return 0;
    int playing = 0;
    for (const Ref<SoundSource>& source : oneShotPool)
        if (source && source->isPlaying() && source->clip() && std::ranges::count(clips, source->clip()) > 0) ++playing;
    return playing;
}

// Plays a crash whose volume follows the impulse, divided by the car's mass if
// normalizeCrashByMass is set. An impulse of 7150 on a mass of 1000 gives 7.15, which against a
// reference of 14.3 is half of maxVolume. Sources that have gone are first taken off the front of
// the queue, up to the first that still exists.
void Vekt_Audio::OnCollision(const Contact& contact) {
    while (!crashAudioSources.empty() && !crashAudioSources.front()) crashAudioSources.pop_front();
    if (crashSound.audioClips.empty()) return;
    float impulse = contact.impulse.length();
    const Ref<Vekt_CarController> car = CarController();
    if (normalizeCrashByMass && car && car->Rigid()) impulse /= math::max(car->Rigid()->mass(), 1);
    const float volume = crashSound.maxVolume * math::clamp01(impulse / math::max(crashMaxVolumeReference, 0.01f));
    if (volume <= kLeastCrashVolume) return;

    // Makes room before the new source is created. The oldest is faded out briefly if it has the
    // component for it, which is less abrupt than a cut, and destroyed at once otherwise.
    if (int(crashAudioSources.size()) >= kMostCrashSounds) {
        const Ref<SoundSource> oldest = crashAudioSources.front();
        crashAudioSources.pop_front();
        if (oldest) {
            if (const Ref<Vekt_AudioSourceAutoDestroy> fade = oldest->get<Vekt_AudioSourceAutoDestroy>())
                fade->FadeOutAndDestroy(kCrashFadeSeconds);
            else
                destroyNow(oldest->object());
        }
    }
    // One index serves clips and names, so that they match; where the name list is shorter, NameOf
    // supplies the name.
    const size_t pick = size_t(Random::rangeInt(0, int(crashSound.audioClips.size())));
    const Asset<SoundClip> clip = crashSound.audioClips[pick];
    const Ref<SoundSource> source =
        NewSource(pick < crashSoundNames.size() ? crashSoundNames[pick] : NameOf(clip, "Crash"), crashSound, clip,
                  volume, false, true, true, defaultPriority);
    if (!source) return;
    if (!contact.points.empty()) source->transform()->setPosition(contact.points.front().point);
    if (pitchRandomness > 0) source->setPitch(1 + Random::range(-pitchRandomness, pitchRandomness));
    crashAudioSources.push_back(source);
    crashSound.audioSource = source;
}

// Keeps the newest source in audioSource; without a clip the former one stays there.
void Vekt_Audio::DeflateWheel() {
    if (const Asset<SoundClip> clip = wheelDeflateSound.Clip())
        wheelDeflateSound.audioSource = NewSource(wheelDeflateSoundName, wheelDeflateSound, clip,
                                                  wheelDeflateSound.maxVolume, false, true, true, defaultPriority);
}

void Vekt_Audio::InflateWheel() {
    if (const Asset<SoundClip> clip = wheelInflateSound.Clip())
        wheelInflateSound.audioSource = NewSource(wheelInflateSoundName, wheelInflateSound, clip,
                                                  wheelInflateSound.maxVolume, false, true, true, defaultPriority);
}

// Drives the continuous sounds by moving volume, and for reversing also pitch, towards targets
// taken from the car's state. A sound without a clip is passed over, so no source is created for
// it.
void Vekt_Audio::UpdateEffects() {
    const Ref<Vekt_CarController> car = CarController();
    if (!car) return;
    const float rate = effectVolumeSmoothing;
    // Creates the source on first use, at volume 0, and hands back the same one afterwards.
    const auto loop = [&](Sound& sound, const std::string& name, bool playing) {
        if (!sound.audioSource)
            sound.audioSource = NewSource(name, sound, sound.Clip(), 0, true, playing, false, PeripheralPriority);
        return sound.audioSource;
    };

    if (cachedGearbox && reverseSound.Clip()) {
        const Ref<SoundSource> source = loop(reverseSound, reverseSoundName, true);
        // Forward speed is cut to 0, so t is 0 unless the car rolls backwards: a speed of -20
        // gives 0.5, and from -40 on it is 1.
        const float t = math::min(math::abs(math::min(car->speed, 0)) / 40, 1);
        LerpVolume(source, reverseSound.maxVolume * t, rate);
        LerpPitch(source, reverseSound.minPitch + t * (reverseSound.maxPitch - reverseSound.minPitch), rate);
    }

    const std::vector<Ref<Vekt_WheelCollider>>& wheels = car->AllWheelColliders();
    if (!wheels.empty() && brakeSound.Clip()) {
        const Ref<SoundSource> source = loop(brakeSound, brakeSoundName, true);
        const Ref<Vekt_Axle> front = cachedFrontAxle;
        if (front && front->leftWheelCollider && front->rightWheelCollider) {
            const float left = front->leftWheelCollider->WheelCollider()->brakeTorque();
            const float right = front->rightWheelCollider->WheelCollider()->brakeTorque();
            const float spin = (math::abs(front->leftWheelCollider->WheelCollider()->rpm()) +
                                math::abs(front->rightWheelCollider->WheelCollider()->rpm())) /
                               2;
            // The target is maxVolume when both front wheels brake with maxBrakeTorque at an
            // average of 50 rpm or more. At 25 rpm and half the torque it is a quarter of that. A
            // maxBrakeTorque of 0 gives silence instead of a division by zero.
            const float most = 2 * front->maxBrakeTorque;
            const float pressed = most > 0 ? math::clamp01((left + right) / most) : 0;
            LerpVolume(source, brakeSound.maxVolume * math::clamp01(spin / 50) * pressed, rate);
        }
    }

    if (!wheels.empty() && wheelFlatSound.Clip()) {
        const bool flat = std::ranges::any_of(wheels, [](const auto& wheel) { return wheel && wheel->deflated; });
        if (!flat) {
            if (wheelFlatSound.audioSource && wheelFlatSound.audioSource->isPlaying())
                wheelFlatSound.audioSource->stop();
        } else if (!wheelFlatSound.audioSource) {
            // The first call with a flat tyre just creates the source; the next one starts it and
            // sets its volume.
            loop(wheelFlatSound, wheelFlatSoundName, false);
        } else {
            if (!wheelFlatSound.audioSource->isPlaying()) wheelFlatSound.audioSource->play();
            // The factor reaches 1 at 1000 in either direction of turning, and the target drops to
            // 0 while the car is off the ground.
            const float flap = math::clamp01(math::abs(car->tractionWheelRPM2EngineRPM) * 0.001f);
            LerpVolume(wheelFlatSound.audioSource, wheelFlatSound.maxVolume * flap * (car->IsGrounded() ? 1 : 0), rate);
        }
    }

    const Ref<Vekt_Nos> nos = cachedOtherAddons ? cachedOtherAddons->Nos() : nullptr;
    // Switching nosInUse changes just the target volume, so the sound fades in and out instead of
    // starting and stopping.
    if (nos && nosSound.Clip())
        LerpVolume(loop(nosSound, nosSoundName, true), nos->nosInUse ? nosSound.maxVolume : 0, rate);
    UpdateExhaustPops();
    // The sign of the speed is ignored: 100 gives half of maxVolume, and from 200 on the target no
    // longer grows.
    if (windSound.Clip())
        LerpVolume(loop(windSound, windSoundName, true),
                   windSound.maxVolume * math::min(math::abs(car->speed) / 200, 1), rate);
}

// Plays one flame sound for the whole car, driven by the popping flag of the first pipe.
void Vekt_Audio::UpdateExhaustPops() {
    const Ref<Vekt_Exhausts> pipes = cachedOtherAddons ? cachedOtherAddons->Exhausts() : nullptr;
    if (!pipes || pipes->Exhaust().empty() || !pipes->Exhaust().front() || exhaustFlameSound.audioClips.empty()) return;
    Ref<SoundSource>& source = exhaustFlameSound.audioSource;
    // The first call creates the source at volume 0 and returns; starting and stopping begin with
    // the next call.
    if (!source) {
        const size_t pick = size_t(Random::rangeInt(0, int(exhaustFlameSound.audioClips.size())));
        source =
            NewSource(pick < exhaustFlameSoundNames.size() ? exhaustFlameSoundNames[pick] : "Exhaust Flame",
                      exhaustFlameSound, exhaustFlameSound.audioClips[pick], 0, true, true, false, PeripheralPriority);
        return;
    }
    // Pipes with their own bangs leave this loop silent.
    const bool own =
        std::ranges::any_of(pipes->Exhaust(), [](const auto& pipe) { return pipe && pipe->playBackfireSound; });
    if (own) {
        if (source->isPlaying()) source->stop();
        return;
    }
    const bool popping = pipes->Exhaust().front()->popping;
    if (popping && !source->isPlaying()) {
        // A clip is drawn at the start of a burst and kept while that burst plays.
        source->setClip(RandomClip(exhaustFlameSound.audioClips));
        source->setVolume(exhaustFlameSound.maxVolume);
        source->play();
    } else if (!popping && source->isPlaying()) {
        source->stop();
    }
}

// Overwrites the sound setup with defaults. The numbers up to crashMaxVolumeReference are set even
// when no settings asset is found; the clip lists assigned below then keep what they had.
void Vekt_Audio::ApplySetupDefaults() {
    const Asset<Vekt_Settings> settings = Vekt_Settings::Instance();
    if (settings) audioMixer = settings->audioMixer;
    normalizeCrashByMass = true;
    effectVolumeSmoothing = 25;
    pitchRandomness = 0.08f;
    crashMaxVolumeReference = 14.3f;
    ApplyDefaultEngineLayers();
    if (!settings) return;
    // Turns a missing clip into an empty list instead of a list holding null, because the playing
    // code tests audioClips.empty() before it draws a clip.
    const auto one = [](const Asset<SoundClip>& clip) {
        return clip ? std::vector<Asset<SoundClip>>{clip} : std::vector<Asset<SoundClip>>{};
    };
    engineStart.audioClips = one(settings->engineStartClip);
    gearboxSound.audioClips = settings->gearClips;
    crashSound.audioClips = settings->crashClips;
    reverseSound.audioClips = one(settings->reversingClip);
    windSound.audioClips = one(settings->windClip);
    brakeSound.audioClips = one(settings->brakeClip);
    nosSound.audioClips = one(settings->NOSClip);
    exhaustFlameSound.audioClips = settings->exhaustFlameClips;
    turboSound.audioClips = one(settings->turboClip);
    turboSound.minPitch = 0.9f;
    turboSound.maxPitch = 1.35f;
    blowSound.audioClips = settings->blowoutClip;
    wheelDeflateSound.audioClips = one(settings->wheelDeflateClip);
    wheelInflateSound.audioClips = one(settings->wheelInflateClip);
    wheelFlatSound.audioClips = one(settings->wheelFlatClip);
}
