// A scene of the traffic alone: two lanes round a square, the cars, a camera that rides behind one of them, and the
// controls that tune the spawner while it runs.

#include "content/kit/Slab.h"
#include "content/traffic/Traffic.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Ui.h"
#include "game/vehicles/traffic/Qzt.h"
#include "game/vehicles/traffic/Qzt_Lane.h"
#include "game/vehicles/traffic/Qzt_TrafficSpawner.h"
#include "game/vehicles/traffic/Qzt_Waypoint.h"
#include "game/vehicles/traffic/demo/Qzt_Demo.h"
#include "game/vehicles/traffic/demo/Qzt_DemoCamera.h"

namespace content {
namespace {

// Metres. The spawner wakes cars 150 to 300 m from the camera, so the ring is wide enough to hold them.
constexpr float kHalfSide = 200;
// The two lanes lie half of this to either side of kHalfSide, so their squares have half sides of
// 202 and 198 m.
constexpr float kLaneGap = 4;
constexpr float kCornerRadius = 18;
constexpr float kWaypointStep = 20;
constexpr float kCornerSpeed = 30; ///< km/h.
constexpr float kStraightSpeed = 60;

constexpr Color kAsphalt{0.23f, 0.24f, 0.25f, 1};
constexpr Color kGrass{0.36f, 0.55f, 0.3f, 1};
constexpr Color kEdgeLine{0.92f, 0.92f, 0.9f, 1};
constexpr Color kCentreLine{0.95f, 0.75f, 0.15f, 1};
constexpr float kDash = 3; ///< Metres of paint, then twice as much gap.
constexpr Color kPanel{0, 0, 0, 0.55f};
constexpr Color kAccent{0.98f, 0.62f, 0.1f, 1};

/// A quarter turn about the vertical, from +x towards +z.
Vec3 quarterTurn(Vec3 v) {
    // A point (202, 0, -184) goes to (184, 0, 202), so four turns bring it back to where it began.
    return {-v.z, v.y, v.x};
}

/// Round a square with rounded corners: up the +x side, then round each corner in turn.
std::vector<Vec3> ringPoints(float halfSide, bool reversed) {
    // Where the rounded corner begins: 184 for the outer lane's 202, 180 for the inner lane's 198.
    const float straight = halfSide - kCornerRadius;
    std::vector<Vec3> side;
    // For a half side of 202 this gives z = -184, -164 and so on to 176, 19 points. The far end is
    // left out, so the last step before the arc is a shorter one.
    for (float z = -straight; z < straight; z += kWaypointStep) side.emplace_back(halfSide, 0, z);
    // The arc leaves out its 0 and 90 degree ends. The 90 degree one, (184, 0, 202), is the next
    // side's first point once turned, so adding it here would double a waypoint.
    for (const float degrees : {22.5f, 45.0f, 67.5f})
        side.push_back(Vec3(straight, 0, straight) +
                       Vec3(math::cosDeg(degrees), 0, math::sinDeg(degrees)) * kCornerRadius);
    std::vector<Vec3> points;
    for (int turn = 0; turn < 4; ++turn)
        for (Vec3& point : side) {
            // The side is turned in place after each point is copied out, so each pass writes the
            // side that follows the last. Turning before the copy would start the ring one side
            // further on.
            points.push_back(point);
            point = quarterTurn(point);
        }
    // The order of the points is the direction of travel, so reversing them sends the lane the
    // other way over the same kind of path.
    if (reversed) std::ranges::reverse(points);
    return points;
}

// Makes one closed lane from ringPoints, then slows its corners by where each waypoint stands, so
// the speeds do not depend on the order or direction of the points.
void addLane(float halfSide, bool clockwise) {
    const std::vector<Vec3> points = ringPoints(halfSide, clockwise);
    const Ref<Qzt_Lane> lane = Qzt::CreateNewLaneWithWaypoints(points);
    // ringPoints does not repeat its first point at the end, so without this the lane would stop
    // short of its start.
    Qzt::CloseCircuit(*lane);
    for (const Ref<Qzt_Waypoint>& waypoint : lane->waypoints) {
        const Vec3 at = waypoint->transform()->position();
        // Both coordinates must be past the start of the arc. For 202 the arc's first point, near
        // (200.6, 190.9), passes 184 on both and gets 30 km/h; the side's first point, at exactly
        // 184, fails the strict test and keeps 60.
        const bool corner = math::abs(at.x) > halfSide - kCornerRadius && math::abs(at.z) > halfSide - kCornerRadius;
        waypoint->targetSpeed = corner ? kCornerSpeed : kStraightSpeed;
    }
    lane->UpdateLane();
}

void addGround() {
    const Ref<SceneObject> ground = SceneObject::create("Chao do demo");
    const auto grass = Material::lit("Grama", kGrass, 0.1f);
    const auto asphalt = Material::lit("Asfalto", kAsphalt, 0.1f);
    const auto edgeLine = Material::lit("Faixa de borda", kEdgeLine, 0.2f);
    const auto centreLine = Material::lit("Faixa do meio", kCentreLine, 0.2f);
    // Centred 1 m down and 2 m thick, so its top is at height 0. It reaches 300 m from the middle,
    // well past the road's outer edge at 207.
    addSlab("Grama", {0, -1, 0}, {3 * kHalfSide, 2, 3 * kHalfSide}, grass, *ground);

    // With a gap of 4 the road is 14 m wide, from 193 to 207. Each strip is 414 m long, so that
    // crossing strips overlap and fill the corner squares, while the paint stops at 193 and leaves
    // those squares bare.
    const float width = 2 * kLaneGap + 6;
    const float length = 2 * kHalfSide + width;
    const float straight = kHalfSide - width / 2;
    // Along z at x = at, or along x at z = at.
    const auto line = [&](float at, bool alongZ, float from, float to, const Asset<Material>& paint) {
        // The asphalt's top is at 0.03, and the paint spans 0.03 to 0.04, so it rests on the road
        // and shows 1 cm above it.
        const Vec3 centre = alongZ ? Vec3(at, 0.035f, (from + to) / 2) : Vec3((from + to) / 2, 0.035f, at);
        const Vec3 size = alongZ ? Vec3(0.15f, 0.01f, to - from) : Vec3(to - from, 0.01f, 0.15f);
        addSlab("Faixa", centre, size, paint, *ground, false);
    };
    for (const float along : {-kHalfSide, kHalfSide}) {
        for (const bool alongZ : {true, false}) {
            addSlab("Pista", alongZ ? Vec3(along, 0.01f, 0) : Vec3(0, 0.01f, along),
                    alongZ ? Vec3(width, 0.04f, length) : Vec3(length, 0.04f, width), asphalt, *ground);
            // Solid edges, and a dashed line between the two ways.
            for (const float edge : {-(kLaneGap + 1), kLaneGap + 1})
                line(along + edge, alongZ, -straight, straight, edgeLine);
            // One dash every 9 m. The test is on the dash's end, so no dash is cut or runs into a
            // corner: the last goes from 185 to 188, short of 193.
            for (float dash = -straight; dash + kDash < straight; dash += 3 * kDash)
                line(along, alongZ, dash, dash + kDash, centreLine);
        }
    }
    MeshRenderer::markStatic(*ground);

    const Ref<Light> sun = SceneObject::create("Sol")->add<Light>();
    sun->type = LightType::Directional;
    sun->shadows = LightShadows::Soft;
    sun->transform()->setRotation(Quat::euler(50, 30, 0));
}

// The camera starts 60 m over the middle, looking straight down, until the follower has a car. The
// spawner is given this camera directly, since it wakes and disables cars by it.
Ref<Qzt_DemoCamera> addCamera(Qzt_TrafficSpawner& spawner) {
    const Ref<SceneObject> object = SceneObject::create("Camera do demo");
    object->setTag(Camera::kMainTag);
    object->transform()->setPose({0, 60, 0}, Quat::euler(90, 0, 0));
    const Ref<Camera> camera = object->add<Camera>();
    camera->farPlane = 1500;
    spawner.mainCamera = camera;
    const Ref<Qzt_DemoCamera> follower = object->add<Qzt_DemoCamera>();
    follower->pickRandomVehicleOnStart = true;
    return follower;
}

// The title takes the first 50 units from the top and the slider the next 50, so callers must
// place the next row at least 100 lower.
Ref<Slider> addSlider(const SceneEntity* column, std::string_view title, float top, float minimum, float maximum,
                      float value) {
    ui::label(column, std::string(title), Placement::topLeft(30, top, 520, 50), title, 34, Color::white(),
              TextAlign::Left);
    const Ref<Slider> slider =
        ui::slider(column, std::string(title) + " (controle)", Placement::topLeft(30, top + 50, 520, 50), kAccent);
    slider->setRange(minimum, maximum);
    // Set silently: this shows a starting state and is not a change made by the player.
    slider->setValueSilently(value);
    return slider;
}

Ref<Toggle> addToggle(const SceneEntity* column, std::string_view title, float top, bool on) {
    const Ref<Toggle> toggle =
        ui::toggle(column, std::string(title) + " (controle)", Placement::topLeft(30, top, 70, 70), kAccent);
    toggle->setOnSilently(on);
    ui::label(column, std::string(title), Placement::topLeft(120, top, 430, 70), title, 30, Color::white(),
              TextAlign::Left)
        ->setAutoSize(20, 30);
    return toggle;
}

// Starting values are read from the spawner here, once, so it must be fully set up before this
// call; a later change to it would not move the sliders.
void addControls(Qzt_Demo& demo, Qzt_TrafficSpawner& spawner) {
    const Ref<Canvas> canvas = ui::overlay("Controles do demo", 100);
    const Ref<Picture> counter = ui::panel(canvas, "Contador", Placement::topLeft(40, 30, 420, 80), kPanel, 16);
    demo.trafficCounter = ui::label(counter, "Texto", Placement::fill(), "", 44);

    const Ref<Picture> column =
        ui::panel(canvas, "Ajustes", Placement::at(anchor::kTopRight, {-40, -30}, {580, 1020}), kPanel, 16);
    const Ref<Slider> cars = addSlider(column, "CARROS", 20, 0, 50, float(spawner.maximumActiveVehicles));
    cars->setWholeNumbers(true);
    // The handler ignores the new value it is passed and hands the demo the slider itself.
    cars->changed.add(&demo, [&demo, cars](float) { demo.SetIntensity(*cars); });
    const Ref<Slider> radius = addSlider(column, "RAIO", 140, 200, 450, spawner.radius);
    radius->changed.add(&demo, [&demo, radius](float) { demo.SetRadius(*radius); });
    demo.timeScaleSlider = addSlider(column, "TEMPO", 260, 0, 2, 1);
    demo.timeScaleSlider->changed.add(&demo, [&demo](float) { demo.SetTimescale(*demo.timeScaleSlider); });

    // On means that no car wakes behind the camera, the reverse of what the variable's name
    // suggests.
    const Ref<Toggle> spawnBehind = addToggle(column, "NÃO NASCER ATRÁS DA CÂMERA", 390, spawner.dontSpawnBehindCamera);
    spawnBehind->changed.add(&demo, [&demo, spawnBehind](bool) { demo.SetSpawnBehindCamera(*spawnBehind); });
    const Ref<Toggle> disableBehind =
        addToggle(column, "DESLIGAR ATRÁS DA CÂMERA", 470, spawner.disableVehiclesBehindCamera);
    disableBehind->changed.add(&demo, [&demo, disableBehind](bool) { demo.SetDisableBehindCamera(*disableBehind); });
    // This one starts from a fixed value, not from the spawner as the two above do.
    const Ref<Toggle> optimize = addToggle(column, "OTIMIZAR DE LONGE", 550, true);
    optimize->changed.add(&demo, [&demo, optimize](bool) { demo.SetOptimization(*optimize); });

    // They show the pedals of the car in view.
    demo.throttle = addSlider(column, "ACELERADOR", 640, 0, 1, 0);
    demo.brake = addSlider(column, "FREIO", 740, 0, 1, 0);
    demo.clutch = addSlider(column, "EMBREAGEM", 840, 0, 1, 0);
    // The pedals have no handlers and take no input. The loop must follow the three assignments,
    // as it copies the references.
    for (const Ref<Slider>& pedal : {demo.throttle, demo.brake, demo.clutch}) pedal->setInteractable(false);

    const auto button = [&](std::string_view text, float x, Callback<> onClick) {
        return ui::button(canvas, std::string(text), Placement::at(anchor::kBottomLeft, {x, 40}, {360, 100}), text,
                          kAccent, std::move(onClick));
    };
    button("TROCAR DE CARRO", 40, {&demo, &Qzt_Demo::Change});
    button("RECOMEÇAR", 420, {&demo, &Qzt_Demo::ResetScene});
    // The demo keeps the button's object, not the button, so that it can be shown or hidden whole;
    // it starts hidden.
    demo.stressButton = button("TESTE DE CARGA", 800, {&demo, &Qzt_Demo::SetStressTest})->object();
    demo.stressButton->setActive(false);
}

// The order matters: lanes and registry exist before the update, the spawner comes after it, and
// the camera and controls need the spawner.
void buildTrafficDemo() {
    addGround();
    addLane(kHalfSide + kLaneGap / 2, false);
    addLane(kHalfSide - kLaneGap / 2, true);
    const Ref<SceneObject> systems = SceneObject::create("--- TRAFEGO ---");
    addRegistry(*systems);
    Qzt::UpdateEverything();
    const Ref<Qzt_TrafficSpawner> spawner = addSpawner(*systems);
    // Replaces addSpawner's 200 before addControls reads it. The ring's farthest waypoints, at the
    // outer corners, are some 278 m from the middle, or 285 from the camera 60 m up.
    spawner->radius = 300; // The whole ring, from the middle.
    const Ref<Qzt_Demo> demo = SceneObject::create("Demo")->add<Qzt_Demo>();
    demo->demoCamera = addCamera(*spawner);
    addControls(*demo, *spawner);
}

} // namespace

// Only registers the recipe under the scene's name; the builder is passed on, not run here.
void installTrafficDemo() {
    Scenes::define(kTrafficDemoSceneName, SceneRecipe::Build(buildTrafficDemo));
}

} // namespace content
