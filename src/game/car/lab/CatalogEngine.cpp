// Nothing in this file is translated: the tuning lab is a developer's tool, in the car package's own words.
#include "game/car/Vekt_CarController.h"
#include "game/car/drivetrain/Vekt_Engine.h"
#include "game/car/lab/Vekt_FeatureLabCatalog.h"
#include "game/car/lab/Vekt_FeatureLabText.h"

namespace {

using Ctx = Vekt_FeatureLabContext;
// The other catalog sources declare a kCat too, each with its own category. The unnamed namespace
// keeps them apart, and entries here pass this one so that they land under Engine.
constexpr auto kCat = Vekt_FeatureLabCategory::Engine;

// The getters and setters below dereference the engine without a null test, so they rely on this
// check having returned true for the same car. An entry that touches the engine needs this test or
// autoGearing.
bool hasEngine(const Ctx& c) {
    return bool(c.V()->Engine());
}
// Stands in for hasEngine where auto gearing matters as well. A missing engine gives false before
// the flag is read, and the Ref is fetched once so that the test and the read concern the same
// engine.
bool autoGearing(const Ctx& c) {
    const Ref<Vekt_Engine> engine = c.V()->Engine();
    return engine && engine->autoCalculateDifferentialRatio;
}

const char* const kMayBeMissing = "Engine sub-component may be missing (lazy null-returning property).";
const char* const kAnyCar = "Any Vekt vehicle.";

} // namespace

// Appends the engine entries in the order written here and leaves whatever the list already holds.
// The lambdas capture nothing: each call finds the engine again through the context it is given,
// so no entry holds on to a car or an engine.
void Vekt_FeatureLabCatalog::BuildEngine(Vekt_FeatureLabEntries& list) {
    list.push_back(S(
        "engine-max-torque", kCat, "Max Torque",
        "Peak pulling power of the engine in newton-meters. Higher = harder acceleration; lower makes the car feel "
        "tame.",
        [](const Ctx& c) { return c.V()->Engine()->maximumTorqueAsNM; },
        [](const Ctx& c, float v) { c.V()->Engine()->maximumTorqueAsNM = v; }, "Nm", "0.##", 50, 1000, hasEngine,
        "Engine is a lazy property on Vekt_MainComponent that returns null when the vehicle has no Vekt_Engine "
        "child.",
        "Any Vekt vehicle (all have an engine)."));
    list.push_back(S(
        "engine-max-rpm", kCat, "Max Engine RPM",
        "The engine's redline. Higher lets each gear stretch further before the limiter kicks in and reshapes the "
        "power band toward the top end.",
        [](const Ctx& c) { return c.V()->Engine()->maxEngineRPM; },
        [](const Ctx& c, float v) {
            // One Ref serves all the steps, so the field write, the curve check and the gearing
            // update reach the same engine.
            const Ref<Vekt_Engine> engine = c.V()->Engine();
            // The redline has to be stored first, because the calls that follow take no arguments
            // and can only find the new value on the engine.
            engine->maxEngineRPM = v;
            engine->CheckAndCreateNMCurve();
            // Runs only under auto gearing. Moving the redline from 7000 to 8000 with the flag off
            // ends after the curve check, which leaves hand-tuned gearing out of it.
            if (engine->autoCalculateDifferentialRatio) engine->UpdateMaximumSpeed();
        },
        "RPM", "0.##", 5000, 10000, hasEngine, kMayBeMissing, kAnyCar));
    list.push_back(S(
        "engine-min-rpm", kCat, "Min Engine RPM (Idle)",
        "Idle speed of the engine. Higher keeps the engine spinning faster at rest and fattens low-end response; "
        "lower gives a lazier idle.",
        [](const Ctx& c) { return c.V()->Engine()->minEngineRPM; },
        [](const Ctx& c, float v) {
            const Ref<Vekt_Engine> engine = c.V()->Engine();
            // Written before the curve check for the same reason as the redline. The spans given
            // for the two entries, 400 to 1500 and 5000 to 10000, do not overlap, so no pair of
            // values taken from them puts idle at or above the redline.
            engine->minEngineRPM = v;
            engine->CheckAndCreateNMCurve();
        },
        "RPM", "0.##", 400, 1500, hasEngine, kMayBeMissing, kAnyCar));
    list.push_back(T(
        "engine-rev-limiter", kCat, "Rev Limiter",
        "Cuts fuel just below the redline to protect the engine — the classic stutter at max revs. Off removes the "
        "stutter and lets revs pin at the ceiling.",
        [](const Ctx& c) { return c.V()->Engine()->engineRevLimiter; },
        [](const Ctx& c, bool v) { c.V()->Engine()->engineRevLimiter = v; }, hasEngine, kMayBeMissing, kAnyCar));
    // This switch writes launchControlEnabled, while the lamp after it reads launchControlActive.
    // They are separate fields, so the switch can be on while the lamp is dark.
    list.push_back(T(
        "engine-launch-control", kCat, "Launch Control",
        "Holds engine revs at a launch-friendly RPM while you stand on the throttle at a standstill, for consistent "
        "hard launches. Arms automatically.",
        [](const Ctx& c) { return c.V()->Engine()->launchControlEnabled; },
        [](const Ctx& c, bool v) { c.V()->Engine()->launchControlEnabled = v; }, hasEngine, kMayBeMissing, ""));
    list.push_back(R(
        "engine-launch-armed-lamp", kCat, "Launch ARMED",
        "Lights while launch control is holding the revs for a launch. Stand still and hold the throttle to arm it "
        "— it engages on its own.",
        [](const Ctx& c) { return Vekt_FeatureLabText::Flag(c.V()->Engine()->launchControlActive); }, hasEngine,
        kMayBeMissing, ""));
    list.push_back(S(
        "engine-friction", kCat, "Engine Friction",
        "How much internal drag the engine has. Higher makes revs fall faster when you lift off the throttle; lower "
        "keeps the engine spinning freely.",
        [](const Ctx& c) { return c.V()->Engine()->engineFriction; },
        [](const Ctx& c, float v) { c.V()->Engine()->engineFriction = v; }, "", "0.##", 0, 1, hasEngine, kMayBeMissing,
        ""));
    // The span starts at 0.01 where friction starts at 0, so a zero inertia is not among the
    // values offered.
    list.push_back(S(
        "engine-inertia", kCat, "Engine Inertia",
        "How heavy the engine's spinning parts feel. Lower = revs jump instantly with the pedal; higher = slow, "
        "truck-like rev buildup.",
        [](const Ctx& c) { return c.V()->Engine()->engineInertia; },
        [](const Ctx& c, float v) { c.V()->Engine()->engineInertia = v; }, "", "0.##", 0.01f, 1, hasEngine,
        kMayBeMissing, ""));
    list.push_back(T(
        "engine-auto-diff-ratio", kCat, "Auto Gearing (Top Speed Match)",
        "Automatically re-gears the car so its top speed matches the Max Speed slider. Off lets you hand-tune "
        "gearing; Max Speed then becomes a label.",
        [](const Ctx& c) { return c.V()->Engine()->autoCalculateDifferentialRatio; },
        [](const Ctx& c, bool v) {
            const Ref<Vekt_Engine> engine = c.V()->Engine();
            // The flag is stored before the update call, so the engine is already in auto mode
            // when UpdateMaximumSpeed runs. Switching off only clears the flag: this setter does
            // not put back any earlier gearing.
            engine->autoCalculateDifferentialRatio = v;
            if (v) engine->UpdateMaximumSpeed();
        },
        hasEngine, kMayBeMissing, kAnyCar));
    // Tested with autoGearing, which covers the missing engine too, so flipping the auto gearing
    // switch above changes whether this entry is available.
    list.push_back(S(
        "engine-max-speed", kCat, "Max Speed",
        "Target top speed in km/h. The car re-gears itself on the fly to top out at this value. Only active while "
        "Auto Gearing is on.",
        [](const Ctx& c) { return c.V()->Engine()->maximumSpeed; },
        // The engine re-gears by itself on its next frame when the value has changed.
        [](const Ctx& c, float v) { c.V()->Engine()->maximumSpeed = v; }, "km/h", "0.##", 80, 400, autoGearing,
        "With Auto Gearing off the engine ignores this value, so the slider is greyed out rather than showing a "
        "value that does nothing; the engine part itself may also be missing.",
        ""));
    // Reads the single cutFuel flag, so the lamp tells that fuel is cut but not which of the
    // causes is behind it.
    list.push_back(R(
        "engine-rev-cut-lamp", kCat, "Rev Cut",
        "Lights whenever fuel is being cut — by the rev limiter at redline, by launch control holding revs, or by a "
        "speed limiter.",
        [](const Ctx& c) { return Vekt_FeatureLabText::Flag(c.V()->Engine()->cutFuel); }, hasEngine, kMayBeMissing,
        ""));
}
