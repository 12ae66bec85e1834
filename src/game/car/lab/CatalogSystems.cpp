// Nothing in this file is translated: the tuning lab is a developer's tool, in the car package's own words.
#include "engine/core/Text.h"
#include "game/car/Vekt.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_Events.h"
#include "game/car/addons/Vekt_OtherAddons.h"
#include "game/car/camera/Vekt_CrashCamera.h"
#include "game/car/camera/Vekt_PhotoMode.h"
#include "game/car/damage/deformation/Vekt_DeformationBudget.h"
#include "game/car/drivetrain/Vekt_Engine.h"
#include "game/car/lab/Vekt_FeatureLab.h"
#include "game/car/lab/Vekt_FeatureLabCatalog.h"
#include "game/car/replay/Vekt_Recorder.h"
#include "game/car/settings/Vekt_RuntimeSettings.h"
#include "game/car/settings/Vekt_Settings.h"
#include "game/car/trailer/Vekt_TrailerController.h"
#include "game/car/ui/telemetry/Vekt_Telemetry.h"

namespace {

using Ctx = Vekt_FeatureLabContext;
using Mode = Vekt_Recorder::RecorderMode;
constexpr auto kCat = Vekt_FeatureLabCategory::Systems;

// Photo mode is global, so the context is not used. The parameter stays so that the function fits
// where the other availability tests go.
bool photoModeOn(const Ctx&) {
    return Vekt_PhotoMode::IsActive();
}

// Walks from the car to its addons to the recorder and tests each link, so a missing car, addon
// manager or recorder all come out as null. That lets status readers call it at any time.
Ref<Vekt_Recorder> recorderOf(const Ctx& c) {
    const Ref<Vekt_CarController> car = c.V();
    const Ref<Vekt_OtherAddons> addons = car ? car->OtherAddonsManager() : nullptr;
    return addons ? addons->Recorder() : nullptr;
}
bool hasRecorder(const Ctx& c) {
    return bool(recorderOf(c));
}
// "Idle" also when the car has no recorder: the status is read without the availability test.
std::string recorderStatus(const Ctx& c, Mode busy, const char* busyText) {
    const Ref<Vekt_Recorder> recorder = recorderOf(c);
    // Each button compares with its own mode, so while recording the record button shows
    // "Recording" and the replay button shows "Idle".
    return recorder && recorder->mode == busy ? busyText : "Idle";
}
// Returns string literals, so the pointer stays valid for good. Neutral leaves the switch and
// meets the same return as a value that has no case, so the result is never null.
const char* modeName(Mode mode) {
    switch (mode) {
    case Mode::Play: return "Play";
    case Mode::Record: return "Record";
    case Mode::Neutral: break;
    }
    return "Neutral";
}

// Hidden panels have to be included: showTelemetry hides a panel by deactivating its object, and a
// search of active objects alone would miss it and lead to a second copy. The scene is searched on
// every call and nothing is cached.
Ref<Vekt_Telemetry> telemetryPanel() {
    return Find::first<Vekt_Telemetry>(Inactive::Include);
}
// Reuses a panel that is in the scene, makes one from the settings' template only when it has to
// be shown, and then sets its active state.
void showTelemetry(const Ctx& c, bool on) {
    Ref<Vekt_Telemetry> panel = telemetryPanel();
    // Switching off with no panel present creates nothing and ends without effect. Later switches
    // find the copy made here and do not clone again.
    if (!panel && on) {
        const Vekt_Settings* settings = c.S();
        if (settings && settings->VektTelemetry) {
            const Ref<SceneObject> made = clone(settings->VektTelemetry.get(), Vec3::zero(), Quat::identity());
            // Looks among inactive children too, so the panel is found even if the template is
            // stored switched off.
            panel = made->getInChildren<Vekt_Telemetry>(Inactive::Include);
        }
    }
    // Still null when there was no template or the template holds no panel, and then nothing
    // happens. The state is set on the panel's own object, which need not be the root of the
    // clone.
    if (panel) panel->object()->setActive(on);
}

// Picks one of the lab's anchors by pointer to member, so the spawn and trailer buttons share the
// code. Null means either that there is no lab or that this anchor is not set, and the callers
// treat both alike.
Ref<Transform> anchor(Ref<Transform> Vekt_FeatureLab::*which) {
    const Ref<Vekt_FeatureLab> lab = *Vekt_FeatureLab::Instance;
    return lab ? (*lab).*which : nullptr;
}
// Does nothing without an anchor. The car is passed on untested here, so both teleport buttons ask
// for a car as well as an anchor in their availability test.
void moveTo(const Ctx& c, Ref<Transform> Vekt_FeatureLab::*which) {
    const Ref<Transform> target = anchor(which);
    if (target) Vekt::Transport(c.V(), target->position(), target->rotation());
}

std::string budgetStatus() {
    using Budget = Vekt_DeformationBudget;
    // Answers before any figure is read, which is why the status entry needs no availability test
    // of its own.
    if (!Budget::IsEnabled()) return "disabled";
    // A solve of 1.234 ms against a budget of 4 ms, with 3 of 5 vehicles at the full tier, reads
    // "1.23 / 4.0 ms   ·   3 of 5 at full quality". The fixed culture keeps the decimal point the
    // same on every system.
    std::string status = text::number(Budget::LastMeasuredSolveMs(), "F2", text::Culture::English) + " / " +
                         text::number(Budget::EffectiveBudgetMs(), "F1", text::Culture::English) + " ms   ·   " +
                         std::to_string(Budget::TierCount(int(Vekt_DeformationTier::Full))) + " of " +
                         std::to_string(Budget::RegisteredCount()) + " at full quality";
    // Added only when the budget is exceeded and there is nothing left to demote, so a load that
    // demotion can still bring down does not show it.
    if (Budget::OverBudgetWithNothingToDemote()) status += "   ·   OVER BUDGET";
    return status;
}

const char* const kNeedsRecorder =
    "Requires the Recorder addon under OtherAddons; the facade warn-and-noops without it, so hide the button instead.";

} // namespace

// Appends the entries for photo mode, the recorder, telemetry, teleports, time, touch controls and
// the deformation budget. Most actions go through the Vekt facade, and the availability tests
// repeat its conditions so that a button is not offered when the call would do nothing.
void Vekt_FeatureLabCatalog::BuildSystems(Vekt_FeatureLabEntries& list) {
    // Available only while photo mode is off and there is a car. Capture and exit ask for photo
    // mode to be on, so enter and exit are never available together.
    list.push_back(A(
        "photo-enter", kCat, "Enter Photo Mode",
        "Pause the action and fly a free camera around your car to line up the perfect shot. The regular driving UI "
        "hides while photo mode is on.",
        "Enter Photo Mode", [](const Ctx&) { Vekt::EnterPhotoMode(); },
        [](const Ctx&) -> std::string { return Vekt_PhotoMode::IsActive() ? "Active" : "Off"; },
        [](const Ctx& c) { return !Vekt_PhotoMode::IsActive() && c.V(); },
        "Photo mode is a no-op while already active, and EnterPhotoMode warn-aborts when no active player vehicle "
        "exists.",
        ""));
    list.push_back(A(
        "photo-capture", kCat, "Capture Photo",
        "Save a high-resolution screenshot of the current photo-mode view. Photos are written to the game's data "
        "folder.",
        "Capture Photo", [](const Ctx&) { Vekt::CapturePhoto(); }, nullptr, photoModeOn,
        "Capture only makes sense from the photo camera; outside photo mode it would shoot the normal gameplay view "
        "with HUD.",
        ""));
    list.push_back(A(
        "photo-exit", kCat, "Exit Photo Mode",
        "Leave photo mode and resume driving. Game speed and audio return to exactly how they were before.",
        "Exit Photo Mode", [](const Ctx&) { Vekt::ExitPhotoMode(); }, nullptr, photoModeOn,
        "Nothing to exit when photo mode is not active.", ""));
    // The same call starts and stops a recording, so what a press does depends on the recorder's
    // mode at that moment. The status text beside it shows which it will be.
    list.push_back(A(
        "recorder-record", kCat, "Record Drive",
        "Start recording your driving; press again to stop and save the clip. Saved clips can be replayed as a ghost "
        "of your run.",
        "Record Drive", [](const Ctx& c) { Vekt::StartStopRecord(c.V()); },
        [](const Ctx& c) { return recorderStatus(c, Mode::Record, "Recording"); }, hasRecorder, kNeedsRecorder, ""));
    list.push_back(A(
        "recorder-replay", kCat, "Replay Last Clip",
        "Play back the last recorded clip; press again to stop. The car drives itself from your recorded inputs and "
        "control returns when the replay ends.",
        "Replay Last Clip", [](const Ctx& c) { Vekt::StartStopReplay(c.V()); },
        [](const Ctx& c) { return recorderStatus(c, Mode::Play, "Replaying"); }, hasRecorder,
        "Requires the Recorder addon under OtherAddons (facade warn-and-noops without it).", ""));
    list.push_back(A(
        "recorder-stop", kCat, "Stop Record / Replay",
        "Stop any recording or replay that is currently running and hand control back to you.", "Stop Record / Replay",
        [](const Ctx& c) { Vekt::StopRecordReplay(c.V()); }, nullptr,
        [](const Ctx& c) {
            const Ref<Vekt_Recorder> recorder = recorderOf(c);
            // Narrower than hasRecorder: a recorder in Neutral has nothing to stop, so the button
            // is available only during recording or replay.
            return recorder && recorder->mode != Mode::Neutral;
        },
        "Only useful while the recorder is actually in Record or Play; also requires the Recorder addon.", ""));
    // Dereferences the recorder directly and so depends on hasRecorder, unlike recorderStatus,
    // which tests for itself.
    list.push_back(R(
        "recorder-mode", kCat, "Recorder State",
        "Shows what the recorder is doing right now: Neutral (idle), Record, or Play.",
        [](const Ctx& c) -> std::string { return modeName(recorderOf(c)->mode); }, hasRecorder,
        "The lamp reads Vekt_Recorder.mode, which only exists when the Recorder addon is present on the vehicle.", ""));
    list.push_back(T(
        "telemetry-toggle", kCat, "Telemetry Panel",
        "Show or hide the on-screen telemetry panel with live wheel, engine, and input numbers. Handy for seeing how "
        "your tweaks change the physics.",
        [](const Ctx&) {
            const Ref<Vekt_Telemetry> panel = telemetryPanel();
            // Looks at the whole parent chain, so a panel that is switched on under a hidden
            // parent still reads as off.
            return panel && panel->object()->activeInHierarchy();
        },
        showTelemetry,
        [](const Ctx& c) {
            const Vekt_Settings* settings = c.S();
            // Either source is enough: a template from which to make a panel, or a panel already
            // in the scene. The scene is searched only if the template is missing.
            return (settings && settings->VektTelemetry) || telemetryPanel();
        },
        "Needs the telemetry panel template on the settings copy (Vekt_Settings.VektTelemetry), to create a panel, "
        "or a panel already in the scene, which the scene manager makes when it wakes while useTelemetry is on.",
        ""));
    list.push_back(A(
        "trailer-detach", kCat, "Detach Trailer",
        "Unhook the trailer currently attached to your vehicle. To hook it back up, just reverse slowly into the "
        "trailer's coupling.",
        "Detach Trailer",
        [](const Ctx& c) {
            // The trailer is fetched and tested again at the press, because it may have come loose
            // since the button was shown.
            if (const Ref<Vekt_TrailerController> trailer = c.V()->ConnectedTrailer()) trailer->DetachTrailer();
        },
        [](const Ctx& c) -> std::string { return c.V()->ConnectedTrailer() ? "Attached" : "None"; },
        [](const Ctx& c) { return c.V() && c.V()->ConnectedTrailer(); },
        "ConnectedTrailer is null unless a trailer is trigger-attached right now; there is no attach API, so the "
        "button only appears while towing.",
        ""));
    // Shares moveTo with the respawn entry and differs only in the anchor. The availability test
    // asks for the same anchor that the action uses, so the two must be changed together.
    list.push_back(A(
        "teleport-trailer", kCat, "Teleport To Trailer",
        "Instantly move your vehicle to the trailer parking spot so you can try towing. The car arrives stopped, "
        "lined up with the marker.",
        "Teleport To Trailer", [](const Ctx& c) { moveTo(c, &Vekt_FeatureLab::trailerAnchor); }, nullptr,
        [](const Ctx& c) { return anchor(&Vekt_FeatureLab::trailerAnchor) && c.V(); },
        "Needs the trailerAnchor set on the lab in this scene; hidden where the scene has no trailer area.", ""));
    list.push_back(A(
        "respawn", kCat, "Respawn Vehicle",
        "Teleport your vehicle back to the starting point and stop it there. Useful if you get stuck or flip over.",
        "Respawn Vehicle", [](const Ctx& c) { moveTo(c, &Vekt_FeatureLab::spawnAnchor); }, nullptr,
        [](const Ctx& c) { return anchor(&Vekt_FeatureLab::spawnAnchor) && c.V(); },
        "Needs the spawnAnchor set on the lab in this scene.", ""));
    // The availability test looks at photo mode alone, while the setter also turns back during the
    // crash cinematic. In that case the slider stays available, but the value is dropped and the
    // reader goes on showing the real time scale.
    list.push_back(S(
        "time-scale", kCat, "Slow Motion",
        "Slow the whole game down for a closer look at the physics. 1 is normal speed; lower values are slow motion.",
        [](const Ctx&) { return Time::scale(); },
        [](const Ctx&, float v) {
            // Photo mode and the crash cinematic own the game speed while they run.
            if (Vekt_PhotoMode::IsActive() || Vekt_CrashCamera::IsActive()) return;
            // Keeps the scale between 0.05 and 1 whatever arrives: 0 becomes 0.05, so this slider
            // cannot stop time, and 2 becomes 1.
            Time::setScale(math::clamp(v, 0.05f, 1.0f));
        },
        "x", "0.##", 0.05f, 1, [](const Ctx&) { return !Vekt_PhotoMode::IsActive(); },
        "Photo mode owns the game speed while it is on (it stops time and puts back its remembered value on exit), "
        "and the slider must not fight it.",
        ""));
    // Writes the settings field directly. The touch control style entry tests the same field, so
    // it becomes available or not with this switch.
    list.push_back(T(
        "mobile-enabled", kCat, "Touch Controls",
        "Switch between keyboard/gamepad input and on-screen touch controls. The touch UI appears as soon as this is "
        "on.",
        [](const Ctx& c) { return c.S()->mobileControllerEnabled; },
        [](const Ctx& c, bool v) { c.S()->mobileControllerEnabled = v; }, nullptr, "", ""));
    // The labels must follow the order of the MobileController enum, since the index is cast to it
    // and back: "Steering Wheel" is index 2. The value is read from the settings but set through
    // the facade.
    list.push_back(E(
        "mobile-scheme", kCat, "Touch Control Style",
        "Choose how the touch controls steer the car: buttons, phone tilt, an on-screen wheel, or a joystick.",
        {"Touch Screen", "Gyro / Tilt", "Steering Wheel", "Joystick"},
        [](const Ctx& c) { return int32_t(c.S()->mobileController); },
        [](const Ctx&, int32_t v) { Vekt::SetMobileController(Vekt_Settings::MobileController(v)); },
        [](const Ctx& c) { return c.S()->mobileControllerEnabled; },
        "The scheme only has a visible effect while touch controls are enabled; hiding it avoids a dead dropdown.",
        ""));
    // Reads the state from the car but changes it through Vekt::SetEngine and not by writing the
    // field. The test asks for the engine part too, since the switch has nothing to act on without
    // it.
    list.push_back(T(
        "engine-running", kCat, "Engine",
        "Start or stop the engine. With the engine off the car ignores the throttle but still steers and brakes.",
        [](const Ctx& c) { return c.V()->engineRunning; }, [](const Ctx& c, bool v) { Vekt::SetEngine(c.V(), v); },
        [](const Ctx& c) { return c.V() && c.V()->Engine(); },
        "SetEngine routes to Engine.engineRunning; without an Vekt_Engine the facade warn-and-noops, so hide the "
        "toggle.",
        ""));
    list.push_back(A(
        "factory-reset", kCat, "Reset All Settings",
        "Reset every setting in this lab back to its shipped default and re-apply to all vehicles. Your car's "
        "position and damage stay as they are.",
        "Reset All Settings",
        [](const Ctx&) {
            // Clearing has to come before the event. Listeners that read the settings when it is
            // raised then find the state after the reset; the other way round they would apply the
            // old values again.
            Vekt_RuntimeSettings::Clear();
            Vekt_Events::Event_OnBehaviorChanged();
        },
        nullptr, nullptr, "", ""));
    // Writes an override and reads back IsEnabled, so the switch shows the state in force. That
    // state also decides whether the millisecond slider below is available.
    list.push_back(T(
        "systems-deformation-budget", kCat, "Deformation Budget",
        "Caps the total cost of soft-body deformation across every vehicle in the scene. Over budget, lower-priority "
        "vehicles soften and then fall back to classic denting. Your vehicle is never degraded.",
        [](const Ctx&) { return Vekt_DeformationBudget::IsEnabled(); },
        [](const Ctx&, bool v) { Vekt_DeformationBudget::SetEnabledOverride(v); }, nullptr, "", ""));
    // Shows the effective budget and not the override just written, which is the same figure that
    // budgetStatus prints after the slash. The span starts at 0.25, so a budget of zero is not
    // offered.
    list.push_back(S(
        "systems-deformation-budget-ms", kCat, "Deformation Budget (ms)",
        "Milliseconds per physics step allowed for soft-body deformation across all vehicles combined. Lower it to "
        "see vehicles degrade; raise it for full quality everywhere.",
        [](const Ctx&) { return Vekt_DeformationBudget::EffectiveBudgetMs(); },
        [](const Ctx&, float v) { Vekt_DeformationBudget::SetBudgetOverride(v); }, "ms", "0.##", 0.25f, 20,
        [](const Ctx&) { return Vekt_DeformationBudget::IsEnabled(); }, "Needs the Deformation Budget enabled.", ""));
    list.push_back(R(
        "systems-deformation-budget-status", kCat, "Budget Status",
        "Live scene-wide deformation load and how many vehicles are currently degraded.",
        [](const Ctx&) { return budgetStatus(); }, nullptr, "", ""));
}
