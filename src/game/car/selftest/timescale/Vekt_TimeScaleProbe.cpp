// Nothing in this file is translated: the probe writes a developer's report, in the car package's own words.
#include "game/car/selftest/timescale/Vekt_TimeScaleProbe.h"

#include "engine/audio/SoundSource.h"
#include "engine/core/Json.h"
#include "engine/core/Text.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/audio/Vekt_AudioSource.h"
#include "game/car/damage/Vekt_Damage.h"
#include "game/car/drivetrain/Vekt_Engine.h"
#include "game/car/drivetrain/Vekt_Gearbox.h"
#include "game/car/input/Vekt_Input.h"
#include "game/car/input/Vekt_Inputs.h"
#include "game/car/selftest/Vekt_ProbeReport.h"
#include "game/car/settings/Vekt_GroundMaterials.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

namespace {

// Frames with the engine below this rpm are left out of the silence count.
constexpr float kEngineRevving = 1200;
// The same level decides both a silent engine frame and the return of sound after the freeze.
constexpr float kAudible = 0.01f;
constexpr float kSettleSeconds = 2;
constexpr float kCoastSeconds = 3;
// The wait for sound ends here, beyond the limit for passing, so a car that stays silent fails
// with about 5 s reported.
constexpr float kLongestRecovery = 5;
constexpr float kRecoveryLimit = 2;
/// Fewer light-slip frames than this say nothing either way.
constexpr int kConclusiveSlipTicks = 30;
constexpr float kHeardSkid = 0.005f;
// Slip above the ground's own threshold, both ends excluded: with a threshold of 0.25, a total
// slip between 0.27 and 0.60 counts as light.
constexpr float kLightSlipLow = 0.02f, kLightSlipHigh = 0.35f;

} // namespace

// A second run over the first would take the clocks and the car as the first had changed them, and give those back.
void Vekt_TimeScaleProbe::RunAll() {
    if (running) return;
    startRoutine(RunAllRoutine());
}

// Does not test `running` itself, so whoever starts it directly must check IsRunning() first, as
// RunAll does.
Routine Vekt_TimeScaleProbe::RunAllRoutine() {
    running = true;
    // The player's car when there is one: a scene's parked cars are not what is heard.
    const Ref<Vekt_SceneManager> manager = Vekt_SceneManager::Existing();
    car = manager && manager->activePlayerVehicle ? manager->activePlayerVehicle : Find::first<Vekt_CarController>();
    if (!car) {
        Log::error("Vekt_TimeScaleProbe: no Vekt_CarController in the scene.");
        running = false;
        co_return;
    }

    // Taken only once a car is found, so the early return above has nothing to give back, and
    // before any phase changes the scale.
    clocks.Take();
    carInput = car->getInChildren<Vekt_Input>(Inactive::Include);
    inputs.Take(carInput);
    const Ref<Vekt_Damage> damage = car->getInChildren<Vekt_Damage>(Inactive::Include);
    // Only a part that was on is remembered; one already off must stay off after the run.
    if (damage && damage->enabled()) {
        damageDisabledByUs = damage;
        damage->setEnabled(false);
    }
    if (const Ref<Vekt_Engine> engine = car->Engine()) {
        // Read before SetEngine(true) below, or the state given back would be the probe's own.
        savedEngineRunning = engine->engineRunning;
        engineTaken = true;
    }
    // The run is given back whole however it ends; only a finished run writes its report.
    const Finally leave([this] {
        RestoreAll();
        // Dropped last, so that a new run cannot start before everything is back.
        running = false;
    });
    Log::info("Vekt_TimeScaleProbe: target vehicle '{}', input={}, damage disabled={}", car->object()->name(),
              carInput ? "ok" : "MISSING", damage ? "True" : "False");

    ProbeReport building;
    building.vehicleName = car->object()->name();
    car->SetEngine(true);
    if (const Ref<Vekt_Gearbox> gearbox = car->Gearbox()) gearbox->ShiftToGear(0);
    // Holds `building` by reference, which works because this routine waits for each phase. One
    // failed phase makes allPass false for good.
    const auto append = [&building](const PhaseResult& result) {
        building.phases.push_back(result);
        building.allPass = building.allPass && result.pass;
    };
    for (const float scale : kTimeScales) {
        Routine phase = DrivePhase(scale, append);
        co_await phase;
    }
    Routine freeze = FreezePhase(append);
    co_await freeze;

    Time::setScale(1);
    // The leave block gives the inputs back again, so GiveBack must stand a second call.
    inputs.GiveBack();
    // Set only here, so LastReport() keeps the previous finished run until this one is complete.
    report = building;
    const std::string path =
        Vekt_WriteProbeReport("Vekt_TimeScaleProbe", "Vekt_TimeScaleProbe", "report_", ReportJson(report));
    // Without a path lastReportPath keeps its earlier value, though `report` already holds the new
    // results.
    if (path.empty()) co_return;
    lastReportPath = path;
    Log::info("Vekt_TimeScaleProbe: DONE allPass={} -> {}", report.allPass ? "True" : "False", path);
}

void Vekt_TimeScaleProbe::Drive(float throttle, float steer) {
    if (!record) record = std::make_shared<Vekt_Inputs>();
    record->throttleInput = throttle;
    record->brakeInput = 0;
    record->steerInput = steer;
    record->handbrakeInput = 0;
    inputs.Drive(record);
}

// Drives for driveSeconds, sampling after the settling time, then coasts and judges. With the
// default 8 s, about 6 s are sampled.
Routine Vekt_TimeScaleProbe::DrivePhase(float scale, std::function<void(const PhaseResult&)> done) {
    PhaseResult result;
    result.timescale = scale;
    Time::setScale(scale);
    record = std::make_shared<Vekt_Inputs>();
    float elapsed = 0;
    while (elapsed < driveSeconds) {
        // Real time keeps every phase equally long: at scale 0.02, 8 s here are only 0.16 s of
        // game time.
        elapsed += Time::unscaledDelta();
        Drive(1, probeSteer);
        if (elapsed > kSettleSeconds) {
            ++result.ticks;
            SampleEngineAudio(result);
            SampleOneShots(result);
            SampleSkid(result);
        }
        co_await nextFrame();
    }
    // The car coasts at full speed of time, and what it played must be gone by the end.
    Time::setScale(1);
    Drive(0, 0);
    for (float coasted = 0; coasted < kCoastSeconds;) {
        co_await nextFrame();
        coasted += Time::unscaledDelta();
    }
    // The whole count, not a gain as in the freeze phase: a single one-shot still alive fails the
    // phase.
    result.oneShotResidue = CountOneShots();
    JudgeDrive(result);
    done(result);
}

// Counts the one-shots gained while time stands still, then starts time with full throttle and
// measures how long the car takes to be heard.
Routine Vekt_TimeScaleProbe::FreezePhase(std::function<void(const PhaseResult&)> done) {
    PhaseResult result;
    result.timescale = 0;
    Time::setScale(0);
    // One-shots already there are not held against the freeze: 3 now and 5 at its end make 2
    // accumulated.
    const int atFreeze = CountOneShots();
    for (float elapsed = 0; elapsed < freezeSeconds;) {
        // The scaled delta is 0 while time is frozen, so a loop counting it would never end.
        elapsed += Time::unscaledDelta();
        ++result.ticks;
        SampleOneShots(result);
        co_await nextFrame();
    }
    // Counted before time runs again, so that one-shots started by the recovery stay out.
    const int accumulated = CountOneShots() - atFreeze;
    Time::setScale(1);
    record = std::make_shared<Vekt_Inputs>();
    record->throttleInput = 1;
    inputs.Drive(record);

    float recovery = 0;
    while (true) {
        // The current frame is added before listening, so even sound that is there at once is
        // reported with one frame's time.
        recovery += Time::unscaledDelta();
        if (MaxVehicleVolume() > kAudible || recovery >= kLongestRecovery) break;
        co_await nextFrame();
    }
    JudgeFreeze(result, accumulated, recovery);
    done(result);
}

void Vekt_TimeScaleProbe::JudgeDrive(PhaseResult& result) {
    // With no eligible frame the ratio is 0, which passes. Otherwise one silent frame is enough to
    // fail: 3 of 300 give 0.01.
    result.silentRatio = result.engineAudibleEligibleTicks > 0
                             ? float(result.engineSilentTicks) / float(result.engineAudibleEligibleTicks)
                             : 0;
    result.recoverySeconds = 0;
    // 29 light-slip frames pass whatever the skid volume was; from 30 on, the loudest skid must
    // exceed 0.005.
    const bool inconclusive = result.lightSlipTicks < kConclusiveSlipTicks;
    const bool skidOk = inconclusive || result.maxSkidVolume > kHeardSkid;
    // A one-shot residue fails the phase without a word in the note; it shows in its own field.
    result.pass = skidOk && result.silentRatio <= 0 && result.oneShotResidue == 0;
    result.note.clear();
    if (inconclusive) result.note += "skid sampler inconclusive (light-slip window too short); ";
    if (!skidOk) result.note += "SKID MUTED DURING LIGHT SLIP (TS-01); ";
    if (result.silentRatio > 0) result.note += "ENGINE SILENCE (regression); ";
}

void Vekt_TimeScaleProbe::JudgeFreeze(PhaseResult& result, int accumulated, float recovery) {
    result.recoverySeconds = recovery;
    // One-shots that ended during the freeze can make the gain negative. The field then shows 0,
    // while the note keeps the signed number.
    result.oneShotResidue = math::max(accumulated, 0);
    // A recovery of exactly 2 s still passes; a single accumulated one-shot does not.
    result.pass = accumulated < 1 && recovery <= kRecoveryLimit;
    result.note = std::string(result.pass ? "" : "freeze phase failed: ") + "recovery=" + text::number(recovery, "F2") +
                  "s, accumulatedOneShots=" + std::to_string(accumulated);
}

// Judges a frame only when the engine revs high enough. Any playing source on the car makes the
// frame audible, not just the engine's.
void Vekt_TimeScaleProbe::SampleEngineAudio(PhaseResult& result) const {
    const Ref<Vekt_Engine> engine = car ? car->Engine() : nullptr;
    if (!engine || engine->engineRPM < kEngineRevving) return;
    ++result.engineAudibleEligibleTicks;
    if (MaxVehicleVolume() < kAudible) ++result.engineSilentTicks;
}

// Compares the volumes set on the sources, not what reaches the listener. It is 0 without a car or
// when nothing with a clip plays.
float Vekt_TimeScaleProbe::MaxVehicleVolume() const {
    float loudest = 0;
    if (!car) return loudest;
    for (const Ref<SoundSource>& source : car->getAllInChildren<SoundSource>())
        if (source->isPlaying() && source->clip()) loudest = math::max(loudest, source->volume());
    return loudest;
}

// Counts across the whole scene, inactive objects included, not just below the car.
int Vekt_TimeScaleProbe::CountOneShots() {
    return int(Find::all<Vekt_AudioSourceAutoDestroy>(Inactive::Include).size());
}

void Vekt_TimeScaleProbe::SampleOneShots(PhaseResult& result) {
    result.oneShotMax = math::max(result.oneShotMax, CountOneShots());
}

void Vekt_TimeScaleProbe::SampleSkid(PhaseResult& result) const {
    const Asset<Vekt_GroundMaterials> grounds = Vekt_GroundMaterials::Instance();
    if (!car || !grounds || grounds->frictions.empty()) return;
    // The first ground's threshold serves for every wheel, whatever it stands on.
    const float threshold = grounds->frictions.front().slip;
    float excess = 0, volume = 0;
    for (const Ref<Vekt_WheelCollider>& wheel : car->getAllInChildren<Vekt_WheelCollider>()) {
        // Starts from 0, so wheels below the threshold add nothing and the one slipping most
        // decides.
        excess = math::max(excess, wheel->TotalSlip() - threshold);
        if (wheel->skidAudioSource) volume = math::max(volume, wheel->skidAudioSource->volume());
    }
    // The peak covers every sampled frame, in light slip or not. JudgeDrive compares this peak,
    // not the muted count below.
    result.maxSkidVolume = math::max(result.maxSkidVolume, volume);
    if (excess > kLightSlipLow && excess < kLightSlipHigh) {
        ++result.lightSlipTicks;
        if (volume <= 0) ++result.skidMutedDuringLightSlipTicks;
    }
}

// Can be called again without harm to the engine or damage state: each mark is cleared once used,
// so a second call does not overwrite later changes.
void Vekt_TimeScaleProbe::RestoreAll() {
    inputs.GiveBack();
    if (damageDisabledByUs) damageDisabledByUs->setEnabled(true);
    damageDisabledByUs = nullptr;
    if (std::exchange(engineTaken, false) && car) car->SetEngine(savedEngineRunning);
    clocks.GiveBack();
}

// Works from its argument alone. The phases keep the order in which they ran, with the freeze last
// in a full run.
std::string Vekt_TimeScaleProbe::ReportJson(const ProbeReport& report) {
    Json phases = Json::array();
    for (const PhaseResult& each : report.phases) {
        Json item = Json::object();
        item.add("timescale", each.timescale);
        item.add("ticks", each.ticks);
        item.add("engineAudibleEligibleTicks", each.engineAudibleEligibleTicks);
        item.add("engineSilentTicks", each.engineSilentTicks);
        item.add("silentRatio", each.silentRatio);
        item.add("oneShotMax", each.oneShotMax);
        item.add("oneShotResidue", each.oneShotResidue);
        item.add("lightSlipTicks", each.lightSlipTicks);
        item.add("skidMutedDuringLightSlipTicks", each.skidMutedDuringLightSlipTicks);
        item.add("maxSkidVolume", each.maxSkidVolume);
        item.add("recoverySeconds", each.recoverySeconds);
        item.add("pass", each.pass);
        item.add("note", each.note);
        phases.push(std::move(item));
    }
    Json root = Json::object();
    root.add("vehicleName", report.vehicleName);
    root.add("phases", std::move(phases));
    root.add("allPass", report.allPass);
    return root.write(JsonStyle::Pretty);
}
