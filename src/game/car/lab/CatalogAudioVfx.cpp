// Nothing in this file is translated: the tuning lab is a developer's tool, in the car package's own words.
#include "engine/physics/PhysicsMaterial.h"
#include "game/car/Vekt.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/addons/Vekt_OtherAddons.h"
#include "game/car/audio/Vekt_Audio.h"
#include "game/car/effects/Vekt_Exhaust.h"
#include "game/car/effects/Vekt_Exhausts.h"
#include "game/car/effects/Vekt_WheelBlur.h"
#include "game/car/lab/Vekt_FeatureLabCatalog.h"
#include "game/car/settings/Vekt_GroundMaterials.h"
#include "game/car/settings/Vekt_RuntimeSettings.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

namespace {

using Ctx = Vekt_FeatureLabContext;
constexpr auto kCat = Vekt_FeatureLabCategory::AudioVfx;

// The volume getter reads the first layer, so a later layer with sound does not help when the
// first is empty.
bool hasEngineLayers(const Ctx& c) {
    const Ref<Vekt_Audio> audio = c.V()->Audio();
    return audio && !audio->engineSounds.empty() && !audio->engineSounds.front().Empty();
}
// Weaker than hasEngineLayers on purpose of use: switching the component needs no engine layer,
// only the component.
bool hasAudio(const Ctx& c) {
    return bool(c.V()->Audio());
}

// Follows every link without a test, so it may be called only where hasExhausts has held.
const std::vector<Ref<Vekt_Exhaust>>& exhausts(const Ctx& c) {
    return c.V()->OtherAddonsManager()->Exhausts()->Exhaust();
}
// Tests each link before using it and also asks for a non-empty list, since firstExhaust takes its
// front. It does not look at whether the pipes in the list are null.
bool hasExhausts(const Ctx& c) {
    const Ref<Vekt_OtherAddons> addons = c.V()->OtherAddonsManager();
    if (!addons) return false;
    const Ref<Vekt_Exhausts> pipes = addons->Exhausts();
    return pipes && !pipes->Exhaust().empty();
}
// The first pipe speaks for all; a missing one throws, which the caller catches.
Vekt_Exhaust& firstExhaust(const Ctx& c) {
    return *exhausts(c).front();
}
// The member pointer lets one loop serve both the flame switch and the RPM limits. T is deduced
// from the field and from the value, so the two types must match exactly: an int passed for a
// float field does not compile. Null pipes are skipped.
template <class T> void setEveryExhaust(const Ctx& c, T Vekt_Exhaust::*field, T value) {
    for (const Ref<Vekt_Exhaust>& pipe : exhausts(c))
        if (pipe) (*pipe).*field = value;
}

bool hasWheelBlur(const Ctx& c) {
    const Ref<Vekt_OtherAddons> addons = c.V()->OtherAddonsManager();
    return addons && addons->WheelBlur();
}

// The readout takes the front wheel of the list and clamps its index to the last surface. An empty
// surface list would make that last index -1, so both lists must hold something.
bool hasGround(const Ctx& c) {
    if (c.V()->AllWheelColliders().empty()) return false;
    const Asset<Vekt_GroundMaterials> grounds = Vekt_RuntimeSettings::VektGroundMaterialsInstance();
    return grounds && !grounds->frictions.empty();
}

const char* const kSameExhausts =
    "Same exhaust-enumeration chain as the flames toggle; empty on exhaust-less vehicles.";

// Scales every layer by the change in the first, so their balance holds: layers at 0.8 and 0.4 set
// to 0.4 become 0.4 and 0.2. A layer louder than the first can reach the clamp: 0.5 and 0.8 set to
// 1 become 1 and 1, not 1.6.
void setEngineVolume(Vekt_Audio& audio, float volume) {
    std::vector<Vekt_Audio::EngineSound>& layers = audio.engineSounds;
    if (layers.empty() || layers.front().Empty()) return;
    // Copied before the loop, because the first pass overwrites the front layer and the later ones
    // still need its old volume.
    const float first = layers.front().maxVolume;
    for (Vekt_Audio::EngineSound& layer : layers) {
        if (layer.Empty()) continue;
        // From a silent first layer there is no ratio to keep.
        layer.maxVolume = first < 0.001f ? volume : math::clamp(volume / first * layer.maxVolume, 0.0f, 1.0f);
    }
}

// The clamp governs only the lookup. With five surfaces, index 9 reads the last one, at 4; if that
// has no material, the name still shows the number given, "Surface 9".
std::string groundSurfaceName(const Vekt_GroundMaterials& grounds, int groundIndex) {
    const int last = int(grounds.frictions.size()) - 1;
    const Asset<PhysicsMaterial>& material =
        grounds.frictions[size_t(math::clamp(groundIndex, 0, last))].groundMaterial;
    if (material) return material->name();
    return "Surface " + std::to_string(groundIndex);
}

} // namespace

void Vekt_FeatureLabCatalog::BuildAudioVfx(Vekt_FeatureLabEntries& list) {
    // The slider shows the first layer's volume, while its setter moves the others along with it.
    list.push_back(S(
        "audio-engine-volume", kCat, "Engine Volume",
        "How loud the engine sounds. Slide to zero to silence the motor while keeping every other vehicle sound "
        "playing. Other engine sound layers scale proportionally.",
        [](const Ctx& c) { return c.V()->Audio()->engineSounds.front().maxVolume; },
        [](const Ctx& c, float v) { setEngineVolume(*c.V()->Audio(), v); }, "", "0.00", 0, 1, hasEngineLayers,
        "Vekt_Audio is an optional child component (lazy TryGetComponentInChildren, null when absent) and "
        "engineSounds can be empty on custom vehicles.",
        ""));
    // Switches the component itself and leaves the layers' volumes untouched, so the engine volume
    // set above survives being turned off and on.
    list.push_back(T(
        "audio-vehicle-sound", kCat, "Vehicle Sound",
        "Master switch for this vehicle's sounds. Off silences engine, wind, brake and crash audio; on restores "
        "everything exactly as it was.",
        [](const Ctx& c) { return c.V()->Audio()->enabled(); },
        [](const Ctx& c, bool v) { c.V()->Audio()->setEnabled(v); }, hasAudio,
        "Vekt_Audio is an optional child component; null on audio-less vehicles.", ""));
    // Reads the first pipe but writes to all of them. Pipes set up differently show only the first
    // one's value, and one change here makes them agree.
    list.push_back(T(
        "fx-exhaust-flames", kCat, "Exhaust Flames",
        "Pops flames from the exhaust when you lift off the throttle at high revs. Flames are red normally and blend "
        "to blue while nitro is boosting.",
        [](const Ctx& c) { return firstExhaust(c).flameOnCutOff; },
        [](const Ctx& c, bool v) { setEveryExhaust(c, &Vekt_Exhaust::flameOnCutOff, v); }, hasExhausts,
        "Exhausts live under the optional add-ons part, and the exhausts part collects its list of exhausts once "
        "when it wakes (GetAllExhausts): a car without exhausts has no add-ons part or an empty list.",
        ""));
    list.push_back(S(
        "fx-backfire-min-rpm", kCat, "Backfire Min RPM",
        "The engine speed where lift-off flames start appearing. Lower it to get pops from gentler revs; raise it so "
        "only hard redline lifts spit fire.",
        [](const Ctx& c) { return firstExhaust(c).backfireMinRPM; },
        [](const Ctx& c, float v) { setEveryExhaust(c, &Vekt_Exhaust::backfireMinRPM, v); }, "RPM", "0", 1000, 8000,
        hasExhausts, kSameExhausts, ""));
    list.push_back(S(
        "fx-backfire-max-rpm", kCat, "Backfire Max RPM",
        "The engine speed where lift-off flames stop. Raise it toward redline so flames keep popping all the way to "
        "the limiter.",
        [](const Ctx& c) { return firstExhaust(c).backfireMaxRPM; },
        [](const Ctx& c, float v) { setEveryExhaust(c, &Vekt_Exhaust::backfireMaxRPM, v); }, "RPM", "0", 1000, 9000,
        hasExhausts, kSameExhausts, ""));
    // Ignores the context: the marks are cleared by a static call and not through the selected
    // car, so no vehicle part is required.
    list.push_back(A(
        "fx-clean-skidmarks", kCat, "Clean Skidmarks",
        "Instantly erases every tire mark drawn on the road. Handy after a burnout session to start over with clean "
        "asphalt.",
        "Clean Skidmarks", [](const Ctx&) { Vekt::CleanSkidmarks(); }, nullptr, nullptr, "", ""));
    list.push_back(T(
        "fx-wheel-blur", kCat, "Wheel Blur",
        "Shows a soft motion-blur disc over the wheels once they spin fast. Turn off for crisp wheel rims at any "
        "speed.",
        [](const Ctx& c) { return c.V()->OtherAddonsManager()->WheelBlur()->enabled(); },
        [](const Ctx& c, bool v) {
            const Ref<Vekt_WheelBlur> blur = c.V()->OtherAddonsManager()->WheelBlur();
            blur->setEnabled(v);
            // A disabled part no longer updates its discs, so none may stay frozen over the wheels.
            if (!v) blur->Reload();
        },
        hasWheelBlur,
        "Vekt_WheelBlur is an optional addon resolved lazily via OtherAddonsManager; null when the vehicle has none.",
        ""));
    // Writes the speed whether or not the blur is enabled, so it can be chosen while the discs are
    // hidden.
    list.push_back(S(
        "fx-wheel-blur-speed", kCat, "Wheel Blur Spin Speed",
        "How fast the blur texture spins compared to the real wheel. Higher looks more frantic; zero keeps the blur "
        "disc static.",
        [](const Ctx& c) { return c.V()->OtherAddonsManager()->WheelBlur()->rotationSpeed; },
        [](const Ctx& c, float v) { c.V()->OtherAddonsManager()->WheelBlur()->rotationSpeed = v; }, "", "0.00", 0, 5,
        hasWheelBlur, "Same optional Vekt_WheelBlur addon as the blur toggle.", ""));
    list.push_back(R(
        "fx-ground-surface", kCat, "Ground Surface",
        "Live readout of what the tires are rolling on right now — asphalt, grass, sand and so on. Drive across "
        "different terrain to watch it change.",
        [](const Ctx& c) {
            // Only the first wheel in the list is asked, so a car straddling asphalt and grass
            // shows the one surface under that wheel. Both dereferences rely on hasGround.
            return groundSurfaceName(*Vekt_RuntimeSettings::VektGroundMaterialsInstance(),
                                     c.V()->AllWheelColliders().front()->groundIndex);
        },
        hasGround,
        "Needs at least one Vekt_WheelCollider and the ground-materials runtime clone with a non-empty frictions "
        "array; either can be absent on malformed setups.",
        ""));
}
