// Nothing in this file is translated: the tuning lab is a developer's tool, in the car package's own words.
#include "game/car/Vekt.h"
#include "game/car/camera/Vekt_Camera.h"
#include "game/car/camera/Vekt_CrashCamera.h"
#include "game/car/lab/Vekt_FeatureLabCatalog.h"

namespace {

using Ctx = Vekt_FeatureLabContext;
using Mode = Vekt_Camera::CameraMode;
constexpr auto kCat = Vekt_FeatureLabCategory::Camera;

// The bool cast turns the camera handle into a yes or no. All the entries in BuildCamera pass this
// as their availability test, paired with kNoCamera as the reason, and their lambdas follow
// c.Cam() without a null check of their own. A new entry that touches the camera needs the same
// guard, or its getter would go through a null handle in a scene without a camera.
bool hasCamera(const Ctx& c) {
    return bool(c.Cam());
}

const char* const kNoCamera = "No Vekt camera in the scene (Vekt_SceneManager.activePlayerCamera is null).";

// Reading or writing these makes a crash camera in a scene that has none.
Vekt_CrashCamera& crashCamera() {
    // Instance() is followed without a null check because asking for it makes the crash camera
    // when there is none. That also means a plain read of an entry's value is enough to add one to
    // the scene.
    return *Vekt_CrashCamera::Instance();
}

} // namespace

// Appends the camera tuning entries to the caller's list, in the order written here, and leaves
// what the list already holds. Each entry bundles its texts with small lambdas that take the
// context and look the camera up again on every call, so no camera pointer is kept between calls
// and a changed active camera is picked up. Values are read from and written to the camera's own
// fields, with no copy held here. The crash cinematic entries at the end ignore the context and
// work on the shared crash camera instead.
void Vekt_FeatureLabCatalog::BuildCamera(Vekt_FeatureLabEntries& list) {
    // The label list has six names, and the chosen index is cast straight to and from CameraMode,
    // so the labels have to stay in the same order as the enum's first values. Inserting a view in
    // one place only would make each later label pick the wrong camera. The trailer mode has no
    // label of its own, which is why the getter has to translate it.
    list.push_back(E(
        "cam-mode", kCat, "Camera View",
        "Which view the camera uses to follow the car. Hood and Wheel need camera mounts on the vehicle; towing a "
        "trailer switches to a special trailer view automatically.",
        {"Chase (TPS)", "Hood", "Wheel", "Fixed", "Cinematic", "Top"},
        [](const Ctx& c) {
            // The trailer view is the chase view while towing.
            const Mode mode = c.Cam()->cameraMode;
            // Without this case the trailer mode's own number would be returned, and no label
            // stands for it. A truck towing a trailer therefore reads as index 0, Chase, while
            // Hood and the other views return their enum value unchanged.
            return mode == Mode::TRUCKTRAILER ? 0 : int32_t(mode);
        },
        [](const Ctx& c, int32_t v) { c.Cam()->ChangeCamera(Mode(v)); }, hasCamera, kNoCamera, ""));
    // The range runs from 0 to 20 meters. The setter changes two fields, so moving this slider
    // also flips what the Auto-Fit entry shows.
    list.push_back(S(
        "cam-tpsdistance", kCat, "Chase Distance",
        "How far the chase camera sits behind the car, in meters. Lower = closer and more intense, higher = wider "
        "view. Turns off auto-fit so your value sticks.",
        [](const Ctx& c) { return c.Cam()->TPSDistance; },
        [](const Ctx& c, float v) {
            // Auto-fit would size the framing to the car again and overwrite the value.
            c.Cam()->TPSAutoFocus = false;
            c.Cam()->TPSDistance = v;
        },
        "m", "0.##", 0, 20, hasCamera, kNoCamera, ""));
    list.push_back(S(
        "cam-tpsheight", kCat, "Chase Height",
        "How high the chase camera sits above the car, in meters. Higher gives a more top-down feel. Turns off "
        "auto-fit so your value sticks.",
        [](const Ctx& c) { return c.Cam()->TPSHeight; },
        [](const Ctx& c, float v) {
            // One flag covers both distance and height, so it has to be cleared here as well.
            // Setting only the height also stops the fitting of the distance, which then stays at
            // the value it last had.
            c.Cam()->TPSAutoFocus = false;
            c.Cam()->TPSHeight = v;
        },
        "m", "0.##", 0, 10, hasCamera, kNoCamera, ""));
    // This is the flag that the distance and height setters clear, so it reads as off after either
    // of them is used. Turning it on again gives both values back to the automatic fit, and
    // nothing here remembers the hand-set numbers.
    list.push_back(T(
        "cam-tpsautofocus", kCat, "Auto-Fit Chase Camera",
        "Automatically sizes the chase camera's distance and height to fit the car. Turn off to keep your own "
        "distance and height settings.",
        [](const Ctx& c) { return c.Cam()->TPSAutoFocus; }, [](const Ctx& c, bool v) { c.Cam()->TPSAutoFocus = v; },
        hasCamera, kNoCamera, ""));
    // The two chase zoom entries write their field and nothing more, unlike the hood and wheel
    // zooms, because the camera blends between them as the speed changes. This one is the low end
    // of that blend and its range stops at 90 degrees, while the top-speed value may go up to 160.
    list.push_back(S(
        "cam-tpsfovmin", kCat, "Chase Zoom (Standing)",
        "Chase camera field of view when the car is standing still. Lower = more zoomed in. The view widens toward "
        "the top-speed value as you accelerate.",
        [](const Ctx& c) { return c.Cam()->TPSMinimumFOV; }, [](const Ctx& c, float v) { c.Cam()->TPSMinimumFOV = v; },
        "deg", "0.##", 10, 90, hasCamera, kNoCamera, ""));
    list.push_back(S(
        "cam-tpsfovmax", kCat, "Chase Zoom (Top Speed)",
        "Chase camera field of view at very high speed. Higher = wider, faster-feeling view. The camera blends from "
        "the standing value to this as speed rises.",
        [](const Ctx& c) { return c.Cam()->TPSMaximumFOV; }, [](const Ctx& c, float v) { c.Cam()->TPSMaximumFOV = v; },
        "deg", "0.##", 10, 160, hasCamera, kNoCamera, ""));
    list.push_back(S(
        "cam-hoodfov", kCat, "Hood View Zoom",
        "Field of view of the hood (driver) camera. Lower = more zoomed in, higher = wider. Applies immediately, even "
        "while already in the hood view.",
        [](const Ctx& c) { return c.Cam()->hoodCameraFOV; },
        [](const Ctx& c, float v) {
            c.Cam()->hoodCameraFOV = v;
            // The new field of view is stored first and the camera reset after it, so the reset
            // works with the new number. Without the reset, a change made while already in the
            // hood view would not show at once, as the description promises.
            c.Cam()->ResetCamera();
        },
        "deg", "0.##", 10, 160, hasCamera, kNoCamera, ""));
    list.push_back(S(
        "cam-wheelfov", kCat, "Wheel View Zoom",
        "Field of view of the wheel close-up camera. Lower = more zoomed in, higher = wider. Applies immediately, "
        "even while already in the wheel view.",
        [](const Ctx& c) { return c.Cam()->wheelCameraFOV; },
        [](const Ctx& c, float v) {
            c.Cam()->wheelCameraFOV = v;
            // Same order as for the hood view: store the value, then reset, so that an open wheel
            // view takes it up.
            c.Cam()->ResetCamera();
        },
        "deg", "0.##", 10, 160, hasCamera, kNoCamera, ""));
    list.push_back(T(
        "cam-tpsshake", kCat, "Speed Shake",
        "Adds a subtle handheld shake to the chase camera that grows with speed, for a stronger sense of velocity. "
        "Off = perfectly steady camera.",
        [](const Ctx& c) { return c.Cam()->TPSShake; }, [](const Ctx& c, bool v) { c.Cam()->TPSShake = v; }, hasCamera,
        kNoCamera, ""));
    // The button sends its jolt in whatever view is active. The status lambda only tells the user
    // whether the jolt can be seen, and does not block the action.
    list.push_back(A(
        "cam-testcollisionshake", kCat, "Test Collision Shake",
        "Gives the camera a quick crash-style jolt so you can preview impact feedback without hitting anything. Only "
        "visible in the chase (or trailer) view.",
        "Test Collision Shake", [](const Ctx& c) { c.Cam()->TriggerCollisionShake(0.5f); },
        [](const Ctx& c) -> std::string {
            const Mode mode = c.Cam()->cameraMode;
            // Both chase-like modes count as ready, because the trailer view is the chase view
            // while towing. In Hood, for example, both comparisons are true and the hint to switch
            // views appears; in TRUCKTRAILER the second one is false and the text is "Ready".
            return mode != Mode::TPS && mode != Mode::TRUCKTRAILER ? "Switch to Chase view to see it" : "Ready";
        },
        hasCamera, kNoCamera, ""));
    list.push_back(T(
        "cam-autochange", kCat, "Auto-Cycle Views",
        "Automatically cycles through the camera views every few seconds, like a replay director. Set the pace with "
        "the interval slider.",
        [](const Ctx& c) { return c.Cam()->useAutoChangeCamera; },
        [](const Ctx& c, bool v) { c.Cam()->useAutoChangeCamera = v; }, hasCamera, kNoCamera, ""));
    // The interval can be set while auto-cycling is off and is simply stored for later. The range
    // starts at 1 second rather than 0, so the slider never asks for a switch with no time between
    // views.
    list.push_back(S(
        "cam-autochangeinterval", kCat, "Auto-Cycle Interval",
        "Seconds between automatic view switches when auto-cycle is on. Lower = faster cuts between cameras.",
        [](const Ctx& c) { return c.Cam()->autoChangeCameraInterval; },
        [](const Ctx& c, float v) { c.Cam()->autoChangeCameraInterval = v; }, "s", "0.##", 1, 30, hasCamera, kNoCamera,
        ""));
    // The setter leaves the two per-view flags and the cutoff as they are, so switching the muffle
    // off and on again brings back the same per-view choices.
    list.push_back(T(
        "cam-muffle", kCat, "Interior Audio Muffle",
        "Muffles outside sounds while in the hood or wheel view, as if you're sitting inside the car. Off = full "
        "outside audio in every view.",
        [](const Ctx& c) { return c.Cam()->useInteriorAudioMuffle; },
        [](const Ctx& c, bool v) { c.Cam()->useInteriorAudioMuffle = v; }, hasCamera, kNoCamera, ""));
    // The value is a low-pass cutoff in hertz, so the scale runs against the word "strength" in
    // the title: 500 is the heaviest muffling and 22000, above the range of human hearing, leaves
    // the sound practically untouched.
    list.push_back(S(
        "cam-mufflecutoff", kCat, "Muffle Strength (Cutoff)",
        "How muffled interior audio sounds, as a frequency cutoff. Lower = heavier, more closed-in muffling; higher "
        "= brighter, closer to normal.",
        [](const Ctx& c) { return c.Cam()->interiorLowPassCutoff; },
        [](const Ctx& c, float v) { c.Cam()->interiorLowPassCutoff = v; }, "Hz", "0.##", 500, 22000, hasCamera,
        kNoCamera, ""));
    list.push_back(T(
        "cam-muffleinhood", kCat, "Muffle in Hood View",
        "Applies the interior muffle while in the hood (driver) view. Turn off if you want full outside audio from "
        "behind the windshield.",
        [](const Ctx& c) { return c.Cam()->muffleInFPSCamera; },
        [](const Ctx& c, bool v) { c.Cam()->muffleInFPSCamera = v; }, hasCamera, kNoCamera, ""));
    list.push_back(T(
        "cam-muffleinwheel", kCat, "Muffle in Wheel View",
        "Applies the interior muffle while in the wheel close-up view.",
        [](const Ctx& c) { return c.Cam()->muffleInWheelCamera; },
        [](const Ctx& c, bool v) { c.Cam()->muffleInWheelCamera = v; }, hasCamera, kNoCamera, ""));
    list.push_back(T(
        "cam-occlusion", kCat, "Camera Obstacle Avoidance",
        "Keeps the car visible when something blocks the camera by moving the camera in front of the obstacle. Off = "
        "the camera can end up hidden behind walls.",
        [](const Ctx& c) { return c.Cam()->useOcclusion; }, [](const Ctx& c, bool v) { c.Cam()->useOcclusion = v; },
        hasCamera, kNoCamera, ""));
    // The lambdas use crashCamera() and not the context, yet the entry is still tied to hasCamera.
    // The toggle covers only the automatic start after an impact; the test button further down
    // calls the trigger directly and does not look at this flag.
    list.push_back(T(
        "cam-crashcam", kCat, "Crash Cinematic",
        "Drops into slow motion on a big crash and cuts to a camera framed on the point of impact, so you can watch "
        "the panels crumple. Only fires on genuinely heavy impacts, not scrapes.",
        [](const Ctx&) { return crashCamera().autoTrigger; }, [](const Ctx&, bool v) { crashCamera().autoTrigger = v; },
        hasCamera, kNoCamera, ""));
    // The slowdown factor is one divided by this value: 0.15 gives about 6.7 times, 0.5 gives 2
    // times, and the lower limit of 0.05 gives 20 times. The limit stays above zero so that the
    // slider cannot ask for time to stand still.
    list.push_back(S(
        "cam-crashcam-slowmo", kCat, "Crash Slow Motion",
        "How far time slows during a crash cinematic. 0.15 is about a 6.7x slowdown; 1 keeps the camera cut but "
        "removes the slow motion entirely.",
        [](const Ctx&) { return crashCamera().slowMotionScale; },
        [](const Ctx&, float v) { crashCamera().slowMotionScale = v; }, "x", "0.##", 0.05f, 1, hasCamera, kNoCamera,
        ""));
    // The status asks the static IsActive and does not go through crashCamera(), so refreshing the
    // text does not itself request the instance. Pressing the button goes through
    // Vekt::TriggerCrashCam and ignores the auto-trigger toggle.
    list.push_back(A(
        "cam-crashcam-trigger", kCat, "Test Crash Cinematic",
        "Plays the crash cinematic right now without needing to crash, so you can preview the camera move and the "
        "slow motion.",
        "Play Crash Cinematic", [](const Ctx&) { Vekt::TriggerCrashCam(); },
        [](const Ctx&) -> std::string { return Vekt_CrashCamera::IsActive() ? "Playing" : "Ready"; }, hasCamera,
        kNoCamera, ""));
}
