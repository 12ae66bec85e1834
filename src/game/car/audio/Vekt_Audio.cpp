// Vekt_Audio: the component's life, its sources, and the engine's layers.
#include "game/car/audio/Vekt_Audio.h"

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_Events.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/addons/Vekt_OtherAddons.h"
#include "game/car/audio/Vekt_AudioSource.h"
#include "game/car/drivetrain/Vekt_Axle.h"
#include "game/car/drivetrain/Vekt_Engine.h"
#include "game/car/drivetrain/Vekt_Gearbox.h"
#include "game/car/settings/Vekt_Settings.h"

#include <numeric>

namespace {

constexpr float kHalfPi = math::kPi / 2;
/// A layer gain above this is sounding.
constexpr float kEngaged = 0.0001f;

// The share of the remaining gap to close in `dt` seconds. The exponential makes the result
// independent of frame length: two steps of half the time leave the same gap as one whole step. At
// rate 80 and dt 1/60 it is 1 - e^-1.33, about 0.74; at dt 0 it is 0 and nothing moves.
float followRate(float rate, float dt) {
    return math::clamp01(1 - std::exp(-rate * dt));
}

} // namespace

// A smaller number ranks higher, so the player's negative bias lifts a source: 128 becomes 96, and
// the peripheral 160 becomes 128.
int Vekt_Audio::EffectivePriority(int basePriority) const {
    return math::clamp(basePriority + priorityBias, 0, SoundSource::kLowestPriority);
}

// Sources that exist already carry the old bias in their priority, so they move by the difference
// between the two: 128 goes to 96 on becoming the player's car, and +32 takes it back. Without a
// car the bias is not stored, so a later call still has the change to make.
void Vekt_Audio::SetPlayerPriorityBias(bool isPlayer) {
    const int bias = isPlayer ? -playerPriorityBonus : 0;
    const Ref<Vekt_CarController> car = CarController();
    if (bias == priorityBias || !car) return;
    // Inactive sources are included because `onEnable` calls this before it switches them back on;
    // skipped, they would return with the old rank.
    for (const Ref<SoundSource>& source : car->getAllInChildren<SoundSource>(Inactive::Include))
        source->setPriority(math::clamp(source->priority() + bias - priorityBias, 0, SoundSource::kLowestPriority));
    // Stored after the loop, which still needs the old bias. From here `NewSource` gives new
    // sources the same shift through `EffectivePriority`.
    priorityBias = bias;
}

// A null car means there is no player vehicle, so this car gives up its bonus, as it does when
// another car is chosen.
void Vekt_Audio::OnVehicleChanged(Ref<Vekt_CarController> car) {
    SetPlayerPriorityBias(car && car == CarController());
}

// `sound` supplies just the distances and the position; clip and volume come separately, so a
// caller can start a source at volume 0 and fade it in. `priority` is the base value, before the
// player bias.
Ref<SoundSource> Vekt_Audio::NewSource(const std::string& name, const Sound& sound, Asset<SoundClip> clip, float volume,
                                       bool loop, bool playNow, bool destroyAfterFinished, int priority) {
    const Ref<SoundSource> source = Vekt_AudioSource::NewAudioSource(
        audioMixer, object(), name, sound.minDistance, sound.maxDistance, volume, std::move(clip), loop, playNow,
        destroyAfterFinished, EffectivePriority(priority));
    if (source) source->transform()->setLocalPosition(sound.localPosition);
    return source;
}

std::string Vekt_Audio::NameOf(const Asset<SoundClip>& clip, const char* fallback) const {
    return clip && !clip->name().empty() ? clip->name() : fallback;
}

// The engine lists take an entry for empty layers too, so that an index into `engineSounds` also
// finds its name. The pool's names don't depend on clips and are filled once.
void Vekt_Audio::NameSources() {
    engineStartName = NameOf(engineStart.Clip(), "Engine Start");
    turboSoundName = NameOf(turboSound.Clip(), "Turbo");
    blowSoundName = NameOf(blowSound.Clip(), "Blow Off");
    reverseSoundName = NameOf(reverseSound.Clip(), "Reverse");
    brakeSoundName = NameOf(brakeSound.Clip(), "Brake");
    wheelFlatSoundName = NameOf(wheelFlatSound.Clip(), "Flat Tyre");
    nosSoundName = NameOf(nosSound.Clip(), "Nitrous");
    windSoundName = NameOf(windSound.Clip(), "Wind");
    wheelDeflateSoundName = NameOf(wheelDeflateSound.Clip(), "Deflate");
    wheelInflateSoundName = NameOf(wheelInflateSound.Clip(), "Inflate");
    engineSoundOnNames.clear();
    engineSoundOffNames.clear();
    for (const EngineSound& layer : engineSounds) {
        engineSoundOnNames.push_back(NameOf(layer.audioClipOn, "Engine Sound On"));
        engineSoundOffNames.push_back(NameOf(layer.audioClipOff, "Engine Sound Off"));
    }
    exhaustFlameSoundNames.clear();
    for (const Asset<SoundClip>& clip : exhaustFlameSound.audioClips)
        exhaustFlameSoundNames.push_back(NameOf(clip, "Exhaust Flame"));
    crashSoundNames.clear();
    for (const Asset<SoundClip>& clip : crashSound.audioClips) crashSoundNames.push_back(NameOf(clip, "Crash"));
    if (oneShotPoolNames.empty())
        for (int slot = 0; slot < OneShotPoolSize; ++slot)
            oneShotPoolNames.push_back("Engine One Shot " + std::to_string(slot));
}

/// The name at `index`, or `otherwise` past the list's end.
static std::string nameAt(const std::vector<std::string>& names, size_t index, const std::string& otherwise) {
    // Layers added after `NameSources` ran have no entry yet and get the general name.
    return index < names.size() ? names[index] : otherwise;
}

Asset<SoundClip> Vekt_Audio::RandomClip(const std::vector<Asset<SoundClip>>& clips) const {
    return clips.empty() ? nullptr : clips[size_t(Random::rangeInt(0, int(clips.size())))];
}

// The parts are cached before the latches are seeded. With no car nothing is cached, and
// `UpdateEngine` then returns at once because `cachedEngine` is null.
void Vekt_Audio::onStart() {
    const Ref<Vekt_CarController> car = CarController();
    if (!car) return;
    cachedEngine = car->Engine();
    cachedGearbox = car->Gearbox();
    cachedOtherAddons = car->OtherAddonsManager();
    cachedFrontAxle = car->FrontAxle();
    NameSources();
    SeedLatches();
    ReloadBlendMode();
    const Ref<Vekt_SceneManager> manager = Vekt_SceneManager::Existing();
    SetPlayerPriorityBias(manager && manager->activePlayerVehicle == car);
    startRoutine(CollectSourcesAfterAStep());
}

// The wait leaves time for sources to be made before the first collection. Those made later are
// found when `onDisable` collects again.
Routine Vekt_Audio::CollectSourcesAfterAStep() {
    co_await physicsStep();
    CollectSources();
}

void Vekt_Audio::CollectSources() {
    allAudioSources = getAllInChildren<SoundSource>(Inactive::Include);
}

// Restores what `onDisable` switched off. The player bias is worked out afresh, since the event
// was not heard while the component was disabled and the player may have changed cars.
void Vekt_Audio::onEnable() {
    Vekt_Events::OnVehicleChangedToVehicle.add(this, &Vekt_Audio::OnVehicleChanged);
    const Ref<Vekt_SceneManager> manager = Vekt_SceneManager::Existing();
    if (CarController()) SetPlayerPriorityBias(manager && manager->activePlayerVehicle == CarController());
    // Events queued before the component was disabled are dropped, not played late.
    pendingEventCount = 0;
    lastCutFuel = false;
    audioEventLatchesSeeded = false;
    // Before `onStart` there is no cached gearbox; `onStart` then seeds the latches itself.
    if (cachedGearbox) SeedLatches();
    // The two lists are matched by index, so they must be equally long. If the sources have been
    // collected but never disabled, the list of states is empty and there is nothing to restore.
    if (allAudioSources.empty() || audioStatesBeforeDisabling.size() != allAudioSources.size()) return;
    for (size_t i = 0; i < allAudioSources.size(); ++i)
        if (allAudioSources[i]) allAudioSources[i]->object()->setActive(audioStatesBeforeDisabling[i]);
}

// Collects afresh, so sources made since the last collection are silenced too, and notes the state
// of each before switching it off. One that was already inactive therefore stays so after
// `onEnable`.
void Vekt_Audio::onDisable() {
    Vekt_Events::OnVehicleChangedToVehicle.remove(this, &Vekt_Audio::OnVehicleChanged);
    CollectSources();
    audioStatesBeforeDisabling.clear();
    for (const Ref<SoundSource>& source : allAudioSources) {
        audioStatesBeforeDisabling.push_back(source->object()->activeSelf());
        source->object()->setActive(false);
    }
}

// Load is latched at the physics rate and read at the frame rate: frames between two steps see the
// same torque load and overrun.
void Vekt_Audio::onPhysicsStep() {
    SampleLoad();
    DetectEvents();
}

void Vekt_Audio::onUpdate() {
    DrainEvents();
    UpdateEngine();
    UpdateEffects();
}

// The first of equals wins. With no usable layer the result is -1, which matches no index, so no
// layer is treated as the highest.
int Vekt_Audio::HighestLayerIndex(const std::vector<EngineSound>& layers) {
    int highest = -1;
    for (int i = 0; i < int(layers.size()); ++i) {
        if (layers[size_t(i)].Empty()) continue;
        if (highest < 0 || layers[size_t(i)].maxRPM > layers[size_t(highest)].maxRPM) highest = i;
    }
    return highest;
}

// `refs` must ascend, as `ReloadBlendMode` ensures. The 2% margins stop the pair from flickering
// around a reference: with 1008, 2000 and 4000, slot 0 is held until rpm passes 2040, and slot 1
// until it falls below 1960. Inside the margin `PairWeights` clamps, so the layer at 2000 sounds
// alone. Both loops can cross several slots in one call.
int Vekt_Audio::PickPair(float rpm, const std::vector<float>& refs, int& held) {
    const int n = int(refs.size());
    if (n < 2) return held = 0;
    // The held slot may come from a longer list, so it is first brought into range.
    int lo = math::clamp(held, 0, n - 2);
    while (lo < n - 2 && rpm > 1.02f * refs[size_t(lo + 1)]) ++lo;
    while (lo >= 1 && rpm < 0.98f * refs[size_t(lo)]) --lo;
    return held = lo;
}

// Equal-power crossfade: the squares of the two gains sum to 1, so loudness holds through the
// blend. The position is logarithmic, as pitch is heard: between 2000 and 4000 the middle is 2828,
// where both gains are 0.707.
void Vekt_Audio::PairWeights(float rpm, float refLo, float refHi, float& gLo, float& gHi) {
    // Keeping `a` at 1 or more and `b` just above it keeps the logarithms finite and the divisor
    // above zero.
    const float a = math::max(refLo, 1);
    const float b = math::max(refHi, 1.0001f * a);
    const float t = math::clamp01(std::log(math::max(rpm, 1) / a) / std::log(b / a));
    gLo = std::cos(t * kHalfPi);
    gHi = std::sin(t * kHalfPi);
}

// Square roots keep the summed power constant: load 0.25 gives 0.5 on and 0.866 off, whose squares
// add up to 1.
void Vekt_Audio::LoadWeights(float load, float& wOn, float& wOff) {
    load = math::clamp01(load);
    wOn = std::sqrt(load);
    wOff = std::sqrt(1 - load);
}

// A parabola over the layer's band, zero at both ends and full in the middle. For 1000 to 3000
// rpm, 1500 gives t = 0.25, a = -0.5 and a gain of 0.75. The highest layer stays full from its
// middle upwards, even past `maxRPM`, because no other layer takes over there.
float Vekt_Audio::EvaluateLayerGain(const EngineSound* layer, float rpm, bool isHighest) {
    if (!layer) return 0;
    if (layer->minRPM <= rpm && rpm <= layer->maxRPM) {
        // A band of no width sampled at its one rpm gives 0/0: not a number, or full volume for the highest layer,
        // as the layer maths always gave. The player's sources never take it (UpdateLegacy).
        const float t = (rpm - layer->minRPM) / (layer->maxRPM - layer->minRPM);
        const float a = (t + t) - 1;
        // Written as "not below" because a t that is not a number must pass this test for the
        // highest layer; `t >= 0.5f` would let it through to the gain.
        const float gain = isHighest && !(t < 0.5f) ? 1 : 1 - a * a;
        return gain * layer->maxVolume;
    }
    if (rpm > layer->maxRPM) return isHighest ? layer->maxVolume : 0;
    return 0;
}

// Runs straight from `minPitch` to `maxPitch` across the band and holds the end values outside it.
// A pitch of 0.5 to 2 over 1008 to 4000 rpm gives 1.25 at 2504. A band of no width gives
// `minPitch` up to its rpm and `maxPitch` above.
float Vekt_Audio::EvaluateLayerPitch(const EngineSound* layer, float rpm) {
    if (!layer) return 0;
    if (rpm > layer->maxRPM) return layer->maxPitch;
    const float span = layer->maxRPM - layer->minRPM;
    const float t = span == 0 ? 0 : math::clamp01((rpm - layer->minRPM) / span);
    return layer->minPitch + t * (layer->maxPitch - layer->minPitch);
}

// Plays the recording at the ratio of the current speed to the recorded one, so layers blended
// together agree in pitch. The ratio is held to the layer's own band: with reference 2000 and band
// 1008 to 4000, 3000 rpm gives 1.5 and 5000 gives 2. Without a reference it falls back on
// `EvaluateLayerPitch`.
float Vekt_Audio::EvaluateProportionalPitch(const EngineSound* layer, float rpm) {
    if (!layer) return 0;
    if (layer->referenceRPM <= 0) return EvaluateLayerPitch(layer, rpm);
    const float lo = math::clamp(layer->minRPM > 0 ? layer->minRPM / layer->referenceRPM : 0.05f, 0.05f, 3);
    // The outer `max` keeps `hi` from falling below `lo` when the band is given upside down.
    const float hi = math::max(math::clamp(layer->maxRPM > 0 ? layer->maxRPM / layer->referenceRPM : 3, 0.05f, 3), lo);
    return math::clamp(rpm / layer->referenceRPM, lo, hi);
}

// Checks the layers and turns the proportional blend on as the last step, so an early return
// leaves the legacy blend in use. Call it again after changing the mode or the layers: the sorted
// lists hold indexes into `engineSounds`.
void Vekt_Audio::ReloadBlendMode() {
    useProportionalBlend = false;
    if (engineBlendMode != EngineBlendMode::EqualPower) return;
    sortedLayerIndexes.clear();
    for (int i = 0; i < int(engineSounds.size()); ++i)
        if (!engineSounds[size_t(i)].Empty()) sortedLayerIndexes.push_back(i);
    if (sortedLayerIndexes.empty()) return;
    // Sorts the indexes, not the layers. The default ladder, stored as low, mid, high, idle, gives
    // 3, 0, 1, 2 with references 1008, 2000, 4000 and 8731. Below, a reference of 1 or less, or
    // two equal ones, rejects the blend, since `PairWeights` needs a rising pair.
    std::ranges::stable_sort(sortedLayerIndexes, {}, [&](int i) { return engineSounds[size_t(i)].referenceRPM; });
    sortedRefs.clear();
    for (const int i : sortedLayerIndexes) sortedRefs.push_back(engineSounds[size_t(i)].referenceRPM);
    for (size_t i = 0; i < sortedRefs.size(); ++i)
        if (sortedRefs[i] <= 1 || (i > 0 && sortedRefs[i] <= sortedRefs[i - 1])) return;
    heldPairLo = 0;
    // Indexed by sorted slot, not by layer, and reset because the slots may now stand for other
    // layers.
    savedTimeSamplesOn.assign(sortedRefs.size(), 0);
    savedTimeSamplesOff.assign(sortedRefs.size(), 0);
    useProportionalBlend = true;
}

// Fills in the layers and the mode but does not start the blend; that takes a `ReloadBlendMode`,
// such as the one in `onStart`.
void Vekt_Audio::ApplyDefaultEngineLayers() {
    struct Rung {
        float minPitch, maxPitch, minRPM, maxRPM, referenceRPM;
        Asset<SoundClip> Vekt_Settings::*on;
        Asset<SoundClip> Vekt_Settings::*off;
    };
    // The inner band limits are the neighbours' references: low is recorded at 2000 and runs from
    // idle's 1008 to mid's 4000. That is just the range in which `PickPair` lets the layer sound,
    // so the pitch clamp doesn't bite inside a pair. Change a reference and the neighbours' limits
    // must follow.
    const Rung ladder[] = {
        {0.5f, 2.0f, 1008, 4000, 2000, &Vekt_Settings::engineLowClipOn, &Vekt_Settings::engineLowClipOff},
        {0.5f, 2.18f, 2000, 8731, 4000, &Vekt_Settings::engineMedClipOn, &Vekt_Settings::engineMedClipOff},
        {0.46f, 1.03f, 4000, 9000, 8731, &Vekt_Settings::engineHighClipOn, &Vekt_Settings::engineHighClipOff},
        {0.35f, 1.98f, 350, 2000, 1008, &Vekt_Settings::engineIdleClipOn, &Vekt_Settings::engineIdleClipOff},
    };
    const Asset<Vekt_Settings> settings = Vekt_Settings::Instance();
    engineSounds.clear();
    for (const Rung& rung : ladder) {
        EngineSound& layer = engineSounds.emplace_back();
        layer.minDistance = 10;
        layer.maxDistance = 120;
        layer.maxVolume = 0.7f;
        layer.minPitch = rung.minPitch;
        layer.maxPitch = rung.maxPitch;
        layer.minRPM = rung.minRPM;
        layer.maxRPM = rung.maxRPM;
        layer.referenceRPM = rung.referenceRPM;
        // Without settings the layers keep their ranges but have no clips, and `UpdateEngine`
        // makes no sources for them.
        if (settings) {
            layer.audioClipOn = (*settings).*rung.on;
            layer.audioClipOff = (*settings).*rung.off;
        }
    }
    engineBlendMode = EngineBlendMode::EqualPower;
}

// Destroys the sources' objects before the layers that refer to them are dropped. The blend is
// switched off too, as its sorted indexes no longer point at anything.
void Vekt_Audio::DisableEngineSounds() {
    for (EngineSound& layer : engineSounds)
        for (const Ref<SoundSource>& source : {layer.audioSourceOn, layer.audioSourceOff})
            if (source) destroy(source->object());
    engineSounds.clear();
    useProportionalBlend = false;
}

// The torque load comes from the last physics step, while the throttle is read live. Which
// throttle value counts depends on whether the car has a powered axle.
float Vekt_Audio::CurrentEngineLoad() {
    if (engineLoadSource == EngineLoadSource::TorqueRatio) return latchedTorqueLoad;
    const Ref<Vekt_CarController> car = CarController();
    if (!car) return 0;
    return hasPoweredAxles ? car->throttleInput_V : car->throttleInput_P;
}

// Overrun is a product, so any factor at zero silences it. With a cutoff of 0.1 and throttle at
// 0.025, lift is 0.75; with maximum 8000 and threshold 2000, 5000 rpm gives a share of 0.5. Clutch
// 0 and a coefficient of 0.15 or more then leave 0.375.
void Vekt_Audio::SampleLoad() {
    const Ref<Vekt_CarController> car = CarController();
    if (!cachedEngine || !car) {
        // Neutral values, so nothing stale from an earlier step is read while the engine or car is
        // absent.
        engineOverrun01 = latchedTorqueLoad = 0;
        hasPoweredAxles = true;
        return;
    }
    const Vekt_Engine& engine = *cachedEngine;
    hasPoweredAxles = !car->PoweredAxles().empty();
    // With a cutoff of 0 there is no range to divide by, so lift is all or nothing.
    const float lift = engine.engineBrakingThrottleCutoff > 0
                           ? math::clamp01(1 - car->throttleInput_P / engine.engineBrakingThrottleCutoff)
                           : (car->throttleInput_P <= 0 ? 1 : 0);
    const float threshold = engine.engineBrakingMinRPMFactor * engine.maxEngineRPM;
    const float rpmShare = engine.maxEngineRPM > threshold
                               ? math::clamp01((engine.engineRPM - threshold) / (engine.maxEngineRPM - threshold))
                               : 0;
    const float clutch = cachedEngine->GetEffectiveClutchInput();
    float overrun = 0;
    // Engine braking needs a running engine joined to the wheels, so a gear ratio of 0 or
    // infinity, or a clutch input of 0.9 or more, counts as no overrun.
    if (engine.engineBraking && engine.engineRunning && car->gearInput_V > 0 && clutch < 0.9f &&
        car->currentGearRatio != 0 && std::isfinite(car->currentGearRatio))
        overrun = lift * rpmShare * (1 - clutch) * math::clamp01(engine.engineBrakingCoefficient / 0.15f);
    engineOverrun01 = overrun;

    const float torque = math::clamp01(engine.producedTorqueAsNM / math::max(engine.maximumTorqueAsNM, 0.001f));
    // Idle enrichment is stripped, so a parked idling engine reads a load near 0.
    const float fuel = math::max(engine.fuelInput - engine.idleInput, 0) / math::max(1 - engine.idleInput, 0.0001f);
    const float pedal = car->throttleInput_V;
    // Moves from the pedal towards torque times fuel by `engineLoadBlend`. Pedal 0.8, torque 0.5
    // and fuel 0.6 give 0.8 at blend 0, 0.3 at 1 and 0.55 at 0.5.
    latchedTorqueLoad = math::clamp01(pedal + (torque * fuel - pedal) * math::clamp01(engineLoadBlend));
}

// Eases both values towards their targets, volume a little faster than pitch. Targets inside the
// dead zone count as 0.
void Vekt_Audio::LerpSource(const Ref<SoundSource>& source, float volume, float pitch) {
    if (!source || !source->clip()) return;
    const float dt = Time::delta();
    if (volume < AUDIO_DEADZONE) volume = 0;
    if (pitch < PITCH_DEADZONE) pitch = 0;
    float v = source->volume(), p = source->pitch();
    v += (volume - v) * followRate(80, dt);
    p += (pitch - p) * followRate(60, dt);
    // An exponential approach gets close to 0 without landing there in good time. The snap brings
    // it to exactly 0, which `StartOrStop` waits for before it stops a source.
    if (volume == 0 && v < AUDIO_DEADZONE) v = 0;
    if (pitch == 0 && p < PITCH_DEADZONE) p = 0;
    source->setVolume(v);
    source->setPitch(p);
}

// A rate of 0 or less sets the volume at once, though the dead zone still applies. Unlike
// `LerpSource`, it doesn't ask for a clip.
void Vekt_Audio::LerpVolume(const Ref<SoundSource>& source, float volume, float rate) {
    if (!source) return;
    if (volume < AUDIO_DEADZONE) volume = 0;
    if (rate <= 0) return source->setVolume(volume);
    float v = source->volume() + (volume - source->volume()) * followRate(rate, Time::delta());
    if (volume == 0 && v < AUDIO_DEADZONE) v = 0;
    source->setVolume(v);
}

void Vekt_Audio::LerpPitch(const Ref<SoundSource>& source, float pitch, float rate) {
    if (!source) return;
    if (pitch < PITCH_DEADZONE) pitch = 0;
    if (rate <= 0) return source->setPitch(pitch);
    float p = source->pitch() + (pitch - source->pitch()) * followRate(rate, Time::delta());
    if (pitch == 0 && p < PITCH_DEADZONE) p = 0;
    source->setPitch(p);
}

// Makes sources on the first frame that finds a clip without one, so clips assigned later are
// picked up too. Creation comes before the blend, which merely plays and fades what exists.
void Vekt_Audio::UpdateEngine() {
    if (!cachedEngine) return;
    const Vekt_Engine& engine = *cachedEngine;
    if (engineStart.Clip() && !engineStart.audioSource)
        engineStart.audioSource = NewSource(engineStartName, engineStart, engineStart.Clip(), engineStart.maxVolume,
                                            false, false, false, defaultPriority);
    // The `isPlaying` test keeps the clip from restarting on each frame of the start. A clip
    // shorter than the start plays again.
    if (engineStart.audioSource && !engineStart.audioSource->isPlaying() && engine.engineStarting)
        engineStart.audioSource->play();

    if (!engineSounds.empty()) {
        for (size_t i = 0; i < engineSounds.size(); ++i) {
            EngineSound& layer = engineSounds[i];
            if (layer.Empty()) continue;
            // Made silent and not playing; the blend chosen below starts it and brings up its
            // volume.
            if (!layer.audioSourceOn && layer.audioClipOn)
                layer.audioSourceOn = NewSource(nameAt(engineSoundOnNames, i, "Engine Sound On"),
                                                {.localPosition = layer.localPosition,
                                                 .minDistance = layer.minDistance,
                                                 .maxDistance = layer.maxDistance},
                                                layer.audioClipOn, 0, true, false, false, defaultPriority);
            // In the proportional blend, one clip for both sides needs one source at the full
            // gain, since splitting it by load would play the same loop twice. The legacy blend
            // still makes both.
            const bool singleClip =
                useProportionalBlend && layer.audioClipOn && layer.audioClipOn == layer.audioClipOff;
            if (!layer.audioSourceOff && layer.audioClipOff && !singleClip)
                layer.audioSourceOff = NewSource(nameAt(engineSoundOffNames, i, "Engine Sound Off"),
                                                 {.localPosition = layer.localPosition,
                                                  .minDistance = layer.minDistance,
                                                  .maxDistance = layer.maxDistance},
                                                 layer.audioClipOff, 0, true, false, false, defaultPriority);
        }
        useProportionalBlend ? UpdateEqualPower() : UpdateLegacy();
    }

    // The first frame just makes the loop, playing at volume 0; later frames drive it by boost.
    if (turboSound.Clip() && engine.turboCharged) {
        if (!turboSound.audioSource) {
            turboSound.audioSource =
                NewSource(turboSoundName, turboSound, turboSound.Clip(), 0, true, true, false, PeripheralPriority);
        } else {
            const float t =
                engine.maxTurboChargePsi > 0 ? math::clamp01(engine.turboChargePsi / engine.maxTurboChargePsi) : 0;
            // The dead zone mutes low boost: with the default maximum of 0.2, a t of 0.15 asks for
            // 0.03 and gets 0.
            LerpVolume(turboSound.audioSource, t * turboSound.maxVolume, effectVolumeSmoothing);
            turboSound.audioSource->setPitch(turboSound.minPitch + t * (turboSound.maxPitch - turboSound.minPitch));
        }
    }
    // Only prepares the source; nothing here plays it.
    if (!blowSound.audioClips.empty() && engine.turboCharged && !blowSound.audioSource)
        blowSound.audioSource = NewSource(blowSoundName, blowSound, blowSound.Clip(), blowSound.maxVolume, false, false,
                                          false, defaultPriority);
}

// A layer that drops out keeps playing until its fade reaches 0, which avoids a click, and its
// position is saved so that it resumes there instead of at the loop's start. `slot` is the sorted
// slot, not the layer's index.
void Vekt_Audio::StartOrStop(size_t slot, EngineSound& layer, bool engaged) {
    const auto each = [&](const Ref<SoundSource>& source, int& saved) {
        if (!source) return;
        if (engaged && !source->isPlaying()) {
            source->play();
            // The remainder keeps the position inside a clip that is now shorter, and the `max`
            // avoids dividing by a length of 0.
            if (saved > 0 && source->clip()) source->setFrame(saved % math::max(source->clip()->frames(), 1));
        } else if (!engaged && source->isPlaying() && source->volume() <= 0) {
            saved = source->frame();
            source->stop();
        }
    };
    each(layer.audioSourceOn, savedTimeSamplesOn[slot]);
    each(layer.audioSourceOff, savedTimeSamplesOff[slot]);
}

// Gives weight to the two layers around the current rpm and lets the rest fade out. With the
// default ladder at 3000 rpm, low gets 0.61 at pitch 1.5 and mid 0.79 at pitch 0.75, both sounding
// at 3000.
void Vekt_Audio::UpdateEqualPower() {
    if (sortedRefs.empty() || savedTimeSamplesOn.empty()) return UpdateLegacy();
    const Ref<Vekt_CarController> car = CarController();
    const float rpm = car->engineRPM;
    const float load = math::clamp01(CurrentEngineLoad());
    const size_t n = sortedRefs.size();
    // Pair weights are reused from frame to frame; the ladder has at most a handful of rungs.
    std::array<float, 16> weights{};
    if (n >= 2) {
        const int lo = math::clamp(PickPair(rpm, sortedRefs, heldPairLo), 0, int(n) - 2);
        PairWeights(rpm, sortedRefs[size_t(lo)], sortedRefs[size_t(lo + 1)], weights[size_t(lo)],
                    weights[size_t(lo + 1)]);
    } else {
        weights[0] = 1;
    }
    const Vekt_Engine& engine = *cachedEngine;
    // A stopped engine fades with its speed as it runs down: 200 rpm against a minimum of 800
    // leaves a quarter of the gain, and standstill leaves none.
    float alive = 1;
    if (!engine.engineRunning)
        alive = engine.engineRPM > 0 ? math::clamp01(engine.engineRPM / math::max(engine.minEngineRPM, 1)) : 0;

    for (size_t slot = 0; slot < n && slot < weights.size(); ++slot) {
        const int index = sortedLayerIndexes[slot];
        // `engineSounds` is public and may have changed since the indexes were sorted, so each is
        // checked before use.
        if (index < 0 || index >= int(engineSounds.size()) || engineSounds[size_t(index)].Empty()) continue;
        EngineSound& layer = engineSounds[size_t(index)];
        const float gain = alive * weights[slot];
        const bool engaged = gain > kEngaged;
        const float pitch = EvaluateProportionalPitch(&layer, rpm);
        StartOrStop(slot, layer, engaged);
        if (layer.audioClipOn && layer.audioClipOn == layer.audioClipOff) {
            LerpSource(layer.audioSourceOn, gain * layer.maxVolume, pitch);
            // A second source can be left over from the legacy blend, which makes one for either
            // side even when the clips match.
            if (layer.audioSourceOff) {
                destroy(layer.audioSourceOff->object());
                layer.audioSourceOff = nullptr;
            }
        } else {
            // The split of `LoadWeights`: low at 3000 rpm with load 0.25 and maximum volume 0.7
            // targets about 0.21 on and 0.37 off.
            LerpSource(layer.audioSourceOn, std::sqrt(load) * gain * layer.maxVolume, pitch);
            LerpSource(layer.audioSourceOff, std::sqrt(1 - load) * gain * layer.maxVolume, pitch);
        }
    }
}

// Every layer's loops are kept playing, silent or not, and only volume and pitch change.
void Vekt_Audio::UpdateLegacy() {
    for (const EngineSound& layer : engineSounds)
        for (const Ref<SoundSource>& source : {layer.audioSourceOn, layer.audioSourceOff})
            if (source && !source->isPlaying()) source->play();
    const int highest = HighestLayerIndex(engineSounds);
    const float load = CurrentEngineLoad();
    const float rpm = CarController()->engineRPM;
    for (int i = 0; i < int(engineSounds.size()); ++i) {
        const EngineSound& layer = engineSounds[size_t(i)];
        if (layer.Empty()) continue;
        float gain = EvaluateLayerGain(&layer, rpm, i == highest);
        // A gain that is not a number would pass the dead-zone test and stay in the source's
        // volume, because `LerpSource` builds each value on the last.
        if (std::isnan(gain)) gain = 0;
        const float pitch = EvaluateLayerPitch(&layer, rpm);
        // The shares are linear here: load 0.25 gives a quarter of the gain to the on loop and
        // three quarters to the off loop.
        LerpSource(layer.audioSourceOn, load * gain, pitch);
        LerpSource(layer.audioSourceOff, (1 - load) * gain, pitch);
    }
}
