/*
 * Drives the lab's entries by id, as its panel would, and compares the result with the camera,
 * lights, audio, damage and system parts they act on. The first three tests walk whole tables:
 * counts and order, a write and restore of every value, and a reset to the captured defaults. The
 * others follow single features through their rules, such as clamping, availability and entries
 * that switch each other off. Writes that act at the car's next step need frames before they are
 * read, and settings held in statics are put back at the end of a test.
 */
#include "CarTest.h"

#include "content/cars/driving/CarCameras.h"
#include "engine/physics/PhysicsMaterial.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/addons/Vekt_FuelTank.h"
#include "game/car/audio/Vekt_Audio.h"
#include "game/car/camera/Vekt_Camera.h"
#include "game/car/camera/Vekt_CrashCamera.h"
#include "game/car/camera/Vekt_PhotoMode.h"
#include "game/car/damage/Vekt_Damage.h"
#include "game/car/damage/Vekt_DamageMechanics.h"
#include "game/car/damage/Vekt_DeformationSolver.h"
#include "game/car/damage/deformation/Vekt_DeformationBudget.h"
#include "game/car/effects/Vekt_Exhaust.h"
#include "game/car/effects/Vekt_Exhausts.h"
#include "game/car/effects/Vekt_WheelBlur.h"
#include "game/car/lab/Vekt_FeatureLab.h"
#include "game/car/lab/Vekt_FeatureLabCatalog.h"
#include "game/car/lights/Vekt_Light.h"
#include "game/car/lights/Vekt_Lights.h"
#include "game/car/replay/Vekt_Recorder.h"
#include "game/car/settings/Vekt_GroundMaterials.h"
#include "game/car/settings/Vekt_RuntimeSettings.h"
#include "game/car/ui/telemetry/Vekt_Telemetry.h"

namespace {

using Cat = Vekt_FeatureLabCategory;
using Ctx = Vekt_FeatureLabContext;

/// The test car with the town's cameras following it, and a lab.
class FeatureLabCameraToSystemsTest : public CarTest {
protected:
    void SetUp() override {
        spawn("Testes/CarroCompleto");
        content::addCarCameras(nullptr);
        // The camera may be inactive when it is added, so the search includes inactive objects and
        // the next line switches it on. It gets its target before the first frames run, and the
        // lab has two frames before a test asks for its entries.
        cam = Find::first<Vekt_Camera>(Inactive::Include);
        cam->object()->setActive(true);
        cam->SetTarget(car);
        lab = SceneObject::create("Lab")->add<Vekt_FeatureLab>();
        frame(2);
    }

    // An unknown id fails the test and gives null. The typed helpers below then throw, because the
    // cast of null is null too, while available() uses the pointer directly and so needs an id
    // that exists.
    std::shared_ptr<Vekt_FeatureLabEntry> entry(std::string_view id) const {
        for (const auto& each : lab->Entries())
            if (each->id == id) return each;
        ADD_FAILURE() << "no entry " << id;
        return nullptr;
    }
    template <class Kind> Kind& as(std::string_view id) const {
        const auto found = std::dynamic_pointer_cast<Kind>(entry(id));
        if (!found) throw std::logic_error("not of that kind: " + std::string(id));
        return *found;
    }
    bool available(std::string_view id) const { return entry(id)->IsAvailable(&ctx); }
    bool get(std::string_view id) const { return as<Vekt_FeatureLabToggle>(id).get(ctx); }
    // The write goes to the entry's setter without asking IsAvailable first. That lets a test
    // check what a write does while the entry is unavailable, as with time-scale in photo mode.
    void set(std::string_view id, bool v) const { as<Vekt_FeatureLabToggle>(id).set(ctx, v); }
    float slider(std::string_view id) const { return as<Vekt_FeatureLabSlider>(id).get(ctx); }
    void slide(std::string_view id, float v) const { as<Vekt_FeatureLabSlider>(id).set(ctx, v); }
    void choose(std::string_view id, int v) const { as<Vekt_FeatureLabEnum>(id).set(ctx, v); }
    int chosen(std::string_view id) const { return as<Vekt_FeatureLabEnum>(id).get(ctx); }
    void press(std::string_view id) const { as<Vekt_FeatureLabAction>(id).invoke(ctx); }
    std::string status(std::string_view id) const { return as<Vekt_FeatureLabAction>(id).status(ctx); }
    std::string read(std::string_view id) const { return as<Vekt_FeatureLabReadout>(id).read(ctx); }

    // Asks the context on each call. The factory reset puts another settings object in place, so a
    // pointer kept from before it no longer shows the current settings.
    Vekt_Settings* S() const { return ctx.S(); }
    // at() throws on a missing pipe rather than reading past the list, so a test that uses pipe 1
    // must first make sure that there are two.
    Vekt_Exhaust& exhaust(size_t i) const { return *car->OtherAddonsManager()->Exhausts()->Exhaust().at(i); }

    Ctx ctx;
    Ref<Vekt_Camera> cam;
    Ref<Vekt_FeatureLab> lab;
};

TEST_F(FeatureLabCameraToSystemsTest, EachCategoryHoldsItsKindsInCatalogueOrder) {
    struct Counts {
        Cat category;
        int toggles, sliders, enums, actions, readouts;
        const char *first, *last;
    };
    // The five numbers follow the order of the fields: Camera has 8 toggles, 9 sliders, 1 enum, 2
    // actions and no readouts, 20 entries in all. A new entry changes one number, and also the
    // first or last id if it goes at an end of its category.
    const Counts expected[] = {
        {Cat::Camera, 8, 9, 1, 2, 0, "cam-mode", "cam-crashcam-trigger"},
        {Cat::Lights, 6, 0, 0, 0, 1, "lights-low-beam", "lights-breakable"},
        {Cat::AudioVfx, 3, 4, 0, 1, 1, "audio-engine-volume", "fx-ground-surface"},
        {Cat::Damage, 3, 1, 1, 7, 6, "damage-enabled", "damage-deformation-state"},
        {Cat::Systems, 4, 2, 1, 10, 2, "photo-enter", "systems-deformation-budget-status"},
    };
    for (const Counts& want : expected) {
        Counts got{want.category, 0, 0, 0, 0, 0, nullptr, nullptr};
        std::vector<std::string> ids;
        for (const auto& each : lab->Entries()) {
            if (each->category != want.category) continue;
            ids.push_back(each->id);
            // The kind is found from the entry's runtime type: a cast that succeeds adds 1, one
            // that fails adds 0. An entry of none of these kinds would be in the id list but in no
            // count.
            got.toggles += bool(std::dynamic_pointer_cast<Vekt_FeatureLabToggle>(each));
            got.sliders += bool(std::dynamic_pointer_cast<Vekt_FeatureLabSlider>(each));
            got.enums += bool(std::dynamic_pointer_cast<Vekt_FeatureLabEnum>(each));
            got.actions += bool(std::dynamic_pointer_cast<Vekt_FeatureLabAction>(each));
            got.readouts += bool(std::dynamic_pointer_cast<Vekt_FeatureLabReadout>(each));
        }
        const int c = int(want.category);
        EXPECT_EQ(got.toggles, want.toggles) << c;
        EXPECT_EQ(got.sliders, want.sliders) << c;
        EXPECT_EQ(got.enums, want.enums) << c;
        EXPECT_EQ(got.actions, want.actions) << c;
        EXPECT_EQ(got.readouts, want.readouts) << c;
        // Stops here when a category is empty, since front() and back() need at least one element.
        ASSERT_FALSE(ids.empty());
        EXPECT_EQ(ids.front(), want.first);
        EXPECT_EQ(ids.back(), want.last);
    }
}

/// Every value entry of the five tables, written through the lab and read back from the part it names.
TEST_F(FeatureLabCameraToSystemsTest, EveryValueEntryWritesThePathItNames) {
    // The touch style is available only while the touch controls are on, and the loop below
    // demands that every value entry is available.
    S()->mobileControllerEnabled = true;
    const auto solver = [&] { return car->DeformationSolver(); };
    // These read the parts directly, not through the lab's getters, so a getter and setter that
    // agree on the wrong field are still caught. All values become double, with false as 0 and
    // true as 1, so one comparison serves every kind.
    const std::map<std::string, std::function<double()>> paths = {
        {"cam-mode", [&] { return double(cam->cameraMode); }},
        {"cam-tpsdistance", [&] { return cam->TPSDistance; }},
        {"cam-tpsheight", [&] { return cam->TPSHeight; }},
        {"cam-tpsautofocus", [&] { return cam->TPSAutoFocus; }},
        {"cam-tpsfovmin", [&] { return cam->TPSMinimumFOV; }},
        {"cam-tpsfovmax", [&] { return cam->TPSMaximumFOV; }},
        {"cam-hoodfov", [&] { return cam->hoodCameraFOV; }},
        {"cam-wheelfov", [&] { return cam->wheelCameraFOV; }},
        {"cam-tpsshake", [&] { return cam->TPSShake; }},
        {"cam-autochange", [&] { return cam->useAutoChangeCamera; }},
        {"cam-autochangeinterval", [&] { return cam->autoChangeCameraInterval; }},
        {"cam-muffle", [&] { return cam->useInteriorAudioMuffle; }},
        {"cam-mufflecutoff", [&] { return cam->interiorLowPassCutoff; }},
        {"cam-muffleinhood", [&] { return cam->muffleInFPSCamera; }},
        {"cam-muffleinwheel", [&] { return cam->muffleInWheelCamera; }},
        {"cam-occlusion", [&] { return cam->useOcclusion; }},
        {"cam-crashcam", [&] { return Vekt_CrashCamera::Instance()->autoTrigger; }},
        {"cam-crashcam-slowmo", [&] { return Vekt_CrashCamera::Instance()->slowMotionScale; }},
        {"lights-low-beam", [&] { return car->Lights()->lowBeamHeadlights; }},
        {"lights-high-beam", [&] { return car->Lights()->highBeamHeadlights; }},
        {"lights-indicator-left", [&] { return car->Lights()->indicatorsLeft; }},
        {"lights-indicator-right", [&] { return car->Lights()->indicatorsRight; }},
        {"lights-hazards", [&] { return car->Lights()->indicatorsAll; }},
        {"lights-breakable", [&] { return car->Lights()->lights.back()->isBreakable; }},
        {"audio-engine-volume", [&] { return car->Audio()->engineSounds.back().maxVolume; }},
        {"audio-vehicle-sound", [&] { return car->Audio()->enabled(); }},
        {"fx-exhaust-flames", [&] { return exhaust(0).flameOnCutOff; }},
        {"fx-backfire-min-rpm", [&] { return exhaust(0).backfireMinRPM; }},
        {"fx-backfire-max-rpm", [&] { return exhaust(0).backfireMaxRPM; }},
        {"fx-wheel-blur", [&] { return car->OtherAddonsManager()->WheelBlur()->enabled(); }},
        {"fx-wheel-blur-speed", [&] { return car->OtherAddonsManager()->WheelBlur()->rotationSpeed; }},
        {"damage-enabled", [&] { return car->Damage()->enabled(); }},
        {"damage-deformation-multiplier", [&] { return car->Damage()->deformationMultiplier; }},
        {"damage-mechanics-enabled", [&] { return car->DamageMechanics()->enabled(); }},
        {"damage-deformation-solver", [&] { return solver()->enabled(); }},
        {"damage-deformation-stiffness", [&] { return double(solver()->stiffnessPreset); }},
        {"telemetry-toggle",
         [&] {
             // A missing panel counts as off, the same as one that is there but hidden.
             const Ref<Vekt_Telemetry> panel = Find::first<Vekt_Telemetry>(Inactive::Include);
             return panel && panel->object()->activeInHierarchy();
         }},
        {"time-scale", [&] { return Time::scale(); }},
        {"mobile-enabled", [&] { return S()->mobileControllerEnabled; }},
        {"mobile-scheme", [&] { return double(Vekt_SceneManager::Instance()->VektSettings()->mobileController); }},
        {"engine-running", [&] { return car->Engine()->engineRunning; }},
        {"systems-deformation-budget", [&] { return Vekt_DeformationBudget::IsEnabled(); }},
        {"systems-deformation-budget-ms", [&] { return Vekt_DeformationBudget::EffectiveBudgetMs(); }},
    };
    int walked = 0;
    for (const auto& each : lab->Entries()) {
        // Relies on the order of the category enum: the five tables tested here start at Camera,
        // and whatever comes before it is skipped.
        if (each->category < Cat::Camera) continue;
        const auto value = each->CaptureValue(ctx);
        if (!value) continue; // actions and readouts
        // Catches an entry that has no path here; the count after the loop catches the opposite, a
        // path whose id no entry has.
        ASSERT_TRUE(paths.contains(each->id)) << each->id;
        ASSERT_TRUE(each->IsAvailable(&ctx)) << each->id;
        const double before = paths.at(each->id)();
        Vekt_FeatureLabValue other = *value;
        if (const auto* t = std::get_if<bool>(&*value)) other = !*t;
        if (const auto* e = std::get_if<int32_t>(&*value)) {
            // The hood view needs a mount the camera may lack; the fixed view never does.
            other = each->id == "cam-mode" ? 3 : int32_t((*e + 1) % 4);
        }
        if (std::get_if<float>(&*value)) {
            const auto& s = static_cast<const Vekt_FeatureLabSlider&>(*each);
            // Goes to the end of the range farther from the present value, so the write is sure to
            // change it. On a slider from 0 to 1, a value of 0.8 goes to 0 and a value of 0.2 goes
            // to 1.
            other = math::abs(before - s.min) > (s.max - s.min) / 2 ? s.min : s.max;
        }
        each->RestoreValue(ctx, other);
        EXPECT_NE(paths.at(each->id)(), before) << each->id;
        // The old value goes back before the next entry is tried, because some entries act on each
        // other: hazards left on, for example, would meet the indicator toggles.
        each->RestoreValue(ctx, *value);
        EXPECT_NEAR(paths.at(each->id)(), before, 1e-3) << each->id;
        ++walked;
    }
    EXPECT_EQ(walked, int(paths.size()));
}

TEST_F(FeatureLabCameraToSystemsTest, ResetAllPutsBackWhatTheCarHadWhenItArrived) {
    S()->mobileControllerEnabled = true; // so that the touch style is captured too
    run(4);                              // the camera's fit to the car ends
    // Tells the lab that the car has just arrived, so that it captures its defaults from the
    // present state. The frames that follow give it time to do so, and the map below is filled
    // from the same state to compare with later.
    lab->OnVehicleChanged(car);
    run(0.1);
    std::map<std::string, Vekt_FeatureLabValue> before;
    for (const auto& each : lab->Entries())
        if (each->category >= Cat::Camera && each->IsAvailable(&ctx))
            if (auto value = each->CaptureValue(ctx)) before.emplace(each->id, *value);
    // The value entries of the five tables: 24 toggles, 16 sliders and 3 enums. A smaller number
    // means that some entry was unavailable and would go through the reset untested.
    EXPECT_EQ(before.size(), 43u);
    for (const auto& each : lab->Entries()) {
        if (!before.contains(each->id)) continue;
        if (const auto toggle = std::dynamic_pointer_cast<Vekt_FeatureLabToggle>(each))
            toggle->set(ctx, !toggle->get(ctx));
        if (const auto slider = std::dynamic_pointer_cast<Vekt_FeatureLabSlider>(each))
            slider->set(ctx, math::lerp(slider->min, slider->max, 0.37f));
        if (const auto choice = std::dynamic_pointer_cast<Vekt_FeatureLabEnum>(each))
            choice->set(ctx, each->id == "cam-mode" ? 3 : (choice->get(ctx) + 1) % int32_t(choice->labels.size()));
    }
    run(0.1); // the engine's flag follows at the car's next step
    // At least this many, because the lab resets all its categories and the map holds only those
    // from Camera on.
    EXPECT_GE(lab->ResetAll(), int(before.size()));
    run(0.1);
    // Compares the captured values exactly, without the tolerance of the test above, so a reset
    // has to give back the very float that was captured.
    for (const auto& [id, value] : before) EXPECT_TRUE(entry(id)->CaptureValue(ctx) == value) << id;
    // These overrides are static and outlive the scene. An empty optional and -1 withdraw them, so
    // that the next test does not inherit this budget.
    Vekt_DeformationBudget::SetEnabledOverride(std::nullopt);
    Vekt_DeformationBudget::SetBudgetOverride(-1);
    takeLog(LogLevel::Warning);
}

// A second of frames flushes what a switch does on the next step (engine, views) before the next check.
TEST_F(FeatureLabCameraToSystemsTest, ChaseFramingViewsAndTheCrashCinematic) {
    set("cam-tpsautofocus", true);
    slide("cam-tpsdistance", 4);
    // Setting the distance by hand turns the automatic framing off, which would otherwise have a
    // say in the same distance.
    EXPECT_FALSE(get("cam-tpsautofocus"));
    EXPECT_EQ(cam->TPSDistance, 4);
    // This only asks for a capture, which happens in the frames that follow; the default can be
    // looked up after they have run.
    lab->ScheduleCapture();
    run(0.1);
    EXPECT_TRUE(lab->HasDefaultFor("cam-tpsautofocus"));

    // The trailer view reads as the chase view; views without a label read past the list.
    cam->cameraMode = Vekt_Camera::CameraMode::TRUCKTRAILER;
    EXPECT_EQ(chosen("cam-mode"), 0);
    EXPECT_EQ(status("cam-testcollisionshake"), "Ready");
    cam->cameraMode = Vekt_Camera::CameraMode::CRASH;
    EXPECT_EQ(chosen("cam-mode"), 7);
    EXPECT_EQ(status("cam-testcollisionshake"), "Switch to Chase view to see it");
    cam->cameraMode = Vekt_Camera::CameraMode::TPS;
    choose("cam-mode", 7); // the camera refuses the crash view from outside
    EXPECT_EQ(chosen("cam-mode"), 0);
    takeLog(LogLevel::Warning);

    // With automatic triggering off, the button still plays it.
    set("cam-crashcam", false);
    slide("cam-crashcam-slowmo", 1);
    EXPECT_EQ(Vekt_CrashCamera::Instance()->slowMotionScale, 1);
    EXPECT_EQ(status("cam-crashcam-trigger"), "Ready");
    press("cam-crashcam-trigger");
    // Whether the cinematic starts depends on the camera finding a clear view of the car, so the
    // checks that need it playing stand inside this branch and its absence is reported as a
    // failure.
    if (Vekt_CrashCamera::IsActive()) {
        EXPECT_EQ(status("cam-crashcam-trigger"), "Playing");
        EXPECT_EQ(Time::scale(), 1);   // the cut without the slow motion
        press("cam-crashcam-trigger"); // a second press while playing changes nothing
        EXPECT_TRUE(Vekt_CrashCamera::IsActive());
        // The cinematic has to end by itself, within 20 seconds, and the button must then be ready
        // again.
        EXPECT_TRUE(runUntil([] { return !Vekt_CrashCamera::IsActive(); }, 20));
        EXPECT_EQ(status("cam-crashcam-trigger"), "Ready");
    } else {
        ADD_FAILURE() << "the crash camera found no sightline on an open road";
    }
}

// The last signal written wins: left, right and hazards each clear the others. The lamp states are
// set on the lights part itself and read with no frame between, so the car's own logic cannot
// change them first.
TEST_F(FeatureLabCameraToSystemsTest, OneSignalAtATimeAndLampsReadAsTheyAre) {
    const Vekt_Lights& lights = *car->Lights();
    set("lights-indicator-left", true);
    set("lights-hazards", true);
    EXPECT_FALSE(lights.indicatorsLeft);
    EXPECT_TRUE(lights.indicatorsAll);
    set("lights-indicator-left", true);
    EXPECT_FALSE(lights.indicatorsAll);
    set("lights-indicator-right", true);
    EXPECT_FALSE(lights.indicatorsLeft);
    set("lights-hazards", true);
    set("lights-hazards", false);
    // Hazards on had already cleared the right indicator, and hazards off does not bring it back,
    // so all three end up off.
    EXPECT_FALSE(lights.indicatorsLeft || lights.indicatorsRight || lights.indicatorsAll);

    car->Lights()->brakeLights = true;
    car->Lights()->reverseLights = false;
    EXPECT_EQ(read("lights-brake-reverse-status"), "Brake: ON   Reverse: off");
    car->Lights()->brakeLights = false;
    car->Lights()->reverseLights = true;
    EXPECT_EQ(read("lights-brake-reverse-status"), "Brake: off   Reverse: ON");

    // A mixed car reads breakable, and a write makes it uniform.
    std::vector<Ref<Vekt_Light>>& all = car->Lights()->lights;
    ASSERT_GE(all.size(), 2u);
    for (const Ref<Vekt_Light>& light : all) light->isBreakable = false;
    EXPECT_FALSE(get("lights-breakable"));
    // The last lamp is the odd one out, so a getter that looked only at the first would give the
    // wrong answer here.
    all.back()->isBreakable = true;
    EXPECT_TRUE(get("lights-breakable"));
    set("lights-breakable", false);
    for (const Ref<Vekt_Light>& light : all) EXPECT_FALSE(light->isBreakable);

    // The list is emptied to show that this entry needs at least one lamp, while the low beam
    // needs only the lights part. The copy keeps the lamps referenced and is put back afterwards.
    const std::vector<Ref<Vekt_Light>> kept = all;
    all.clear();
    EXPECT_FALSE(available("lights-breakable"));
    EXPECT_TRUE(available("lights-low-beam"));
    all = kept;
}

TEST_F(FeatureLabCameraToSystemsTest, EngineVolumeScalesTheLayersByTheFirst) {
    std::vector<Vekt_Audio::EngineSound>& layers = car->Audio()->engineSounds;
    ASSERT_GE(layers.size(), 3u);
    // Cut to three layers to match the arrays of the cases; the check above makes sure that this
    // never adds a layer.
    layers.resize(3);
    struct Case {
        float before[3], value, after[3];
    };
    // Every layer is multiplied by the new value over the first layer's old one. In the first case
    // that is 0.5 / 1, so 0.8 becomes 0.4 and 0.5 becomes 0.25. In the third the first layer is 0
    // and gives no ratio, so all layers take the value itself.
    const Case cases[] = {
        {{1, 0.8f, 0.5f}, 0.5f, {0.5f, 0.4f, 0.25f}},
        {{0.5f, 0.8f, 0.5f}, 1, {1, 1, 1}}, // the second clamped from 1.6
        {{0, 0.8f, 0.5f}, 0.7f, {0.7f, 0.7f, 0.7f}},
        {{0.6f, 0.3f, 0.9f}, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i) layers[i].maxVolume = c.before[i];
        slide("audio-engine-volume", c.value);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(layers[i].maxVolume, c.after[i], 1e-5) << c.value << " " << i;
        EXPECT_NEAR(slider("audio-engine-volume"), c.value, 1e-5);
    }
    // An empty slot is skipped; an empty first slot makes the entry unavailable.
    layers[1].inUse = false;
    layers[1].maxVolume = 0.3f;
    slide("audio-engine-volume", 1);
    // The last case left the first layer at 0, so writing 1 sets the layers in use to 1, while
    // this one keeps its 0.3.
    EXPECT_EQ(layers[1].maxVolume, 0.3f);
    layers[0].inUse = false;
    EXPECT_FALSE(available("audio-engine-volume"));
}

TEST_F(FeatureLabCameraToSystemsTest, ExhaustsBlurAndTheGroundUnderTheFirstWheel) {
    const Ref<Vekt_Exhausts> pipes = car->OtherAddonsManager()->Exhausts();
    ASSERT_TRUE(pipes);
    // A car with a single pipe gets a second, and the list is gathered again so that exhaust(1)
    // finds it. Two pipes with different values show that the slider reads the first and writes to
    // all.
    if (pipes->Exhaust().size() < 2) {
        SceneObject::create("Second pipe", pipes)->add<Vekt_Exhaust>();
        pipes->GetAllExhausts();
    }
    exhaust(0).backfireMinRPM = 4000;
    exhaust(1).backfireMinRPM = 5000;
    EXPECT_EQ(slider("fx-backfire-min-rpm"), 4000);
    slide("fx-backfire-min-rpm", 4500);
    EXPECT_EQ(exhaust(1).backfireMinRPM, 4500);

    const Ref<Vekt_WheelBlur> blur = car->OtherAddonsManager()->WheelBlur();
    set("fx-wheel-blur", false);
    EXPECT_FALSE(blur->enabled());

    const Ref<Vekt_WheelCollider> wheel = car->AllWheelColliders().front();
    const Asset<Vekt_GroundMaterials> grounds = Vekt_RuntimeSettings::VektGroundMaterialsInstance();
    grounds->frictions.resize(3);
    grounds->frictions[2].groundMaterial = PhysicsMaterial::create("Areia");
    frame(); // the wheel sets its ground from the road
    // Index 7 is past the three surfaces, so the readout takes its name from the last,
    // frictions[2]. When that has no material, it shows the wheel's own index instead.
    wheel->groundIndex = 7;
    EXPECT_EQ(read("fx-ground-surface"), "Areia");
    grounds->frictions[2].groundMaterial = {};
    EXPECT_EQ(read("fx-ground-surface"), "Surface 7");
    grounds->frictions.clear();
    EXPECT_FALSE(available("fx-ground-surface"));
    takeLog(LogLevel::Error, "has no particle system"); // the bare second pipe
}

TEST_F(FeatureLabCameraToSystemsTest, ZonesRepairFuelAndTheSwitchedParts) {
    const Ref<Vekt_Damage> damage = car->Damage();
    EXPECT_EQ(status("damage-repair"), "Intact");
    EXPECT_EQ(read("damage-zone-health"), "F 100  R 100  L 100  Rt 100");
    press("damage-front-zone-test");
    // Each press takes 25 off the front zone. Four more would bring 75 down to -25, but the health
    // stops at 0.
    EXPECT_EQ(status("damage-front-zone-test"), "Front 75/100");
    EXPECT_EQ(status("damage-repair"), "Damaged");
    for (int i = 0; i < 4; ++i) press("damage-front-zone-test");
    EXPECT_EQ(status("damage-front-zone-test"), "Front 0/100");
    press("damage-repair");
    // The repair works over several frames, so the test waits for the flag, for at most 10
    // seconds.
    EXPECT_TRUE(runUntil([&] { return damage->repaired; }, 10));
    EXPECT_EQ(status("damage-repair"), "Intact");
    EXPECT_EQ(read("damage-zone-health"), "F 100  R 100  L 100  Rt 100");

    // 42.5 of 60 litres; the percentage, rounded half to even, follows the tank's own frame.
    Vekt_FuelTank& tank = *car->OtherAddonsManager()->FuelTank();
    // fuelTankCapacityDefault is the size of the full tank and fuelTankCapacity the litres now in
    // it. 42.5 / 60 is 0.708, shown as 71%.
    tank.fuelTankCapacityDefault = 60;
    tank.fuelTankCapacity = 42.5f;
    frame();
    EXPECT_EQ(read("fuel-level"), "42.5 L (71%)");
    tank.fuelTankCapacity = 42.5f;
    // No frame runs after this write, so the readout shows the fill amount as it stands instead of
    // working it out from the litres: 12.5 rounds to the even 12.
    tank.fuelTankFillAmount = 0.125f;
    EXPECT_EQ(read("fuel-level"), "42.5 L (12%)");
    press("fuel-refill");
    EXPECT_EQ(tank.fuelTankCapacity, 60);

    // Switched off the parts stay, disabled, and switching on again makes no second one.
    const auto countOf = [&](const char* name) {
        // Counts direct children of the damage part by exact name, which is how a part made twice
        // would show up.
        int n = 0;
        for (const Transform* child : damage->transform()->children()) n += child->object()->name() == name;
        return n;
    };
    set("damage-mechanics-enabled", false);
    EXPECT_EQ(read("damage-fire-status"), "Not burning (heat 0%)");
    set("damage-mechanics-enabled", true);
    EXPECT_TRUE(get("damage-mechanics-enabled"));
    set("damage-deformation-solver", false);
    // The stiffness can be set on a disabled solver, but its state and the test impacts need it
    // enabled.
    EXPECT_TRUE(available("damage-deformation-stiffness"));
    EXPECT_FALSE(available("damage-deformation-state"));
    EXPECT_FALSE(available("damage-deformation-impact-front"));
    set("damage-deformation-solver", true);
    EXPECT_TRUE(available("damage-deformation-state"));

    // Without the parts: made under the damage part, once.
    destroyNow(car->DamageMechanics()->object());
    destroyNow(car->DeformationSolver()->object());
    // The car's references are cleared along with the objects, so that the lab sees a car without
    // these parts and has to make them.
    car->SetDamageMechanics(nullptr);
    car->SetDeformationSolver(nullptr);
    EXPECT_EQ(read("damage-fire-status"), "— (turn Damage Mechanics on)");
    EXPECT_FALSE(available("damage-deformation-stiffness"));
    // The first round starts with no parts and makes them; the second finds them there and must
    // only switch them, so each count stays at 1.
    for (int i = 0; i < 2; ++i) {
        set("damage-mechanics-enabled", false);
        set("damage-mechanics-enabled", true);
        set("damage-deformation-solver", true);
    }
    EXPECT_EQ(countOf("Vekt_DamageMechanics"), 1);
    EXPECT_EQ(countOf("Vekt_DeformationSolver"), 1);
    EXPECT_TRUE(get("damage-mechanics-enabled"));
    EXPECT_TRUE(get("damage-deformation-solver"));
    EXPECT_EQ(read("damage-deformation-state"), "building...");
    EXPECT_EQ(status("damage-deformation-impact-front"), "building");
    // A new solver builds its islands over many frames. Until that is done the state reads as
    // building, and the impact test below needs it finished.
    EXPECT_TRUE(runUntil([&] { return car->DeformationSolver()->IslandsBuilt(); }, 20));
    EXPECT_TRUE(read("damage-deformation-state").ends_with(" pts"));

    // Custom keeps hand-tuned values; a preset overwrites them.
    choose("damage-deformation-stiffness", 3);
    EXPECT_EQ(chosen("damage-deformation-stiffness"), 3);
    choose("damage-deformation-stiffness", 9);
    EXPECT_EQ(chosen("damage-deformation-stiffness"), 3); // clamped
    choose("damage-deformation-stiffness", 0);
    EXPECT_EQ(chosen("damage-deformation-stiffness"), 0);

    press("damage-deformation-impact-left");
    EXPECT_FALSE(damage->repaired);
    EXPECT_TRUE(status("damage-deformation-impact-left").ends_with(" moving"));
    takeLog(LogLevel::Warning);
}

TEST_F(FeatureLabCameraToSystemsTest, GameSpeedPhotoModeRecorderAndTheAnchors) {
    slide("time-scale", 0.01f);
    // The slider's lower limit is 0.05, so asking for 0.01 does not bring the game almost to a
    // stop.
    EXPECT_EQ(Time::scale(), 0.05f);
    slide("time-scale", 0.5f);
    EXPECT_EQ(Time::scale(), 0.5f);
    // Back to normal speed before photo mode is entered, since the test expects a scale of 1 after
    // leaving it.
    slide("time-scale", 1);

    press("photo-enter");
    ASSERT_TRUE(Vekt_PhotoMode::IsActive());
    EXPECT_EQ(status("photo-enter"), "Active");
    EXPECT_FALSE(available("photo-enter"));
    EXPECT_FALSE(available("time-scale"));
    EXPECT_TRUE(available("photo-exit"));
    slide("time-scale", 0.5f);
    // Photo mode holds the time at 0 and the slider's write is ignored. The scale of 1 after
    // leaving shows that the 0.5 was not kept for later either.
    EXPECT_EQ(Time::scale(), 0);
    press("photo-exit");
    EXPECT_FALSE(Vekt_PhotoMode::IsActive());
    EXPECT_EQ(Time::scale(), 1);
    EXPECT_FALSE(available("photo-capture"));

    // Two presses save a clip; a stopped recording saves none.
    ASSERT_TRUE(available("recorder-record"));
    const Ref<Vekt_Recorder> recorder = car->OtherAddonsManager()->Recorder();
    EXPECT_FALSE(available("recorder-stop"));
    press("recorder-record");
    EXPECT_EQ(read("recorder-mode"), "Record");
    EXPECT_EQ(status("recorder-record"), "Recording");
    EXPECT_TRUE(available("recorder-stop"));
    run(0.5);
    press("recorder-record");
    EXPECT_EQ(read("recorder-mode"), "Neutral");
    // Kept to compare with after the next recording, which is ended with stop: the earlier clip
    // must still be the recorded one, and it is what the replay then plays.
    const auto saved = recorder->recorded;
    ASSERT_TRUE(saved);
    press("recorder-record");
    run(0.2);
    press("recorder-stop");
    EXPECT_EQ(recorder->recorded, saved);
    press("recorder-replay");
    EXPECT_EQ(status("recorder-replay"), "Replaying");
    EXPECT_EQ(read("recorder-mode"), "Play");
    press("recorder-stop");
    EXPECT_EQ(status("recorder-replay"), "Idle");

    // The anchors: none, then each sets the car down there, stopped.
    EXPECT_FALSE(available("respawn"));
    EXPECT_FALSE(available("teleport-trailer"));
    const Ref<Transform> spawnAt = SceneObject::create("Spawn")->transform();
    spawnAt->setPosition({40, 1, 60});
    spawnAt->setRotation(Quat::euler(0, 90, 0));
    // With an anchor set, respawn becomes usable. The car is driven for a second first, so that
    // there is a speed for the respawn to clear.
    lab->spawnAnchor = spawnAt;
    drive({.throttleInput = 1});
    run(1);
    press("respawn");
    EXPECT_TRUE(isNear(car->Rigid()->position(), {40, 1, 60}));
    EXPECT_EQ(car->Rigid()->velocity(), Vec3::zero());
    EXPECT_FALSE(available("trailer-detach"));
}

TEST_F(FeatureLabCameraToSystemsTest, TelemetryTouchControlsEngineAndSettings) {
    // The test car's own telemetry page is found, hidden and shown; none is made beside it.
    const size_t panels = Find::all<Vekt_Telemetry>(Inactive::Include).size();
    ASSERT_GE(panels, 1u);
    set("telemetry-toggle", true);
    EXPECT_TRUE(get("telemetry-toggle"));
    set("telemetry-toggle", false);
    EXPECT_FALSE(get("telemetry-toggle"));
    EXPECT_TRUE(available("telemetry-toggle")); // an inactive panel still counts
    set("telemetry-toggle", true);
    EXPECT_TRUE(get("telemetry-toggle"));
    EXPECT_EQ(Find::all<Vekt_Telemetry>(Inactive::Include).size(), panels);

    EXPECT_FALSE(available("mobile-scheme"));
    set("mobile-enabled", true);
    EXPECT_TRUE(available("mobile-scheme"));
    choose("mobile-scheme", 3);
    EXPECT_EQ(Vekt_SceneManager::Instance()->VektSettings()->mobileController,
              Vekt_Settings::MobileController::Joystick);

    // The car's copy of the flag follows at its next step.
    set("engine-running", false);
    // The toggle reads the car's own flag, which still says running until a step has passed.
    EXPECT_TRUE(get("engine-running"));
    run(0.1);
    EXPECT_FALSE(get("engine-running"));

    // A fresh copy of the settings, and a rebound two steps later.
    int rebounds = 0;
    lab->OnRebound.add(this, [&] { ++rebounds; });
    // Kept only to compare addresses: the reset must put a different settings object in place, in
    // which the touch controls switched on above are off again.
    Vekt_Settings* before = S();
    press("factory-reset");
    EXPECT_NE(S(), before);
    EXPECT_FALSE(S()->mobileControllerEnabled);
    run(0.1);
    EXPECT_EQ(rebounds, 1);

    set("systems-deformation-budget", false);
    EXPECT_EQ(read("systems-deformation-budget-status"), "disabled");
    EXPECT_FALSE(available("systems-deformation-budget-ms"));
    set("systems-deformation-budget", true);
    slide("systems-deformation-budget-ms", 4);
    // The budget is printed with one decimal, so 4 appears as 4.0. Only this part and the ending
    // are checked, since the time used before it varies from run to run.
    EXPECT_NE(read("systems-deformation-budget-status").find(" / 4.0 ms   ·   "), std::string::npos);
    EXPECT_TRUE(read("systems-deformation-budget-status").ends_with(" at full quality"));
    Vekt_DeformationBudget::SetEnabledOverride(std::nullopt);
    Vekt_DeformationBudget::SetBudgetOverride(-1);
}

} // namespace
