// The package's optional parts that none of the game's cars or places carries, each made as a scene would place it.
#include "CarTest.h"
#include "engine/input/ActionSet.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/Queries.h"
#include "engine/platform/SimulatedDevice.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"
#include "game/car/ai/Vekt_AIBrakeZone.h"
#include "game/car/ai/Vekt_AIBrakeZonesContainer.h"
#include "game/car/camera/Vekt_Exterior_Cameras.h"
#include "game/car/camera/Vekt_ShowroomCamera.h"
#include "game/car/drivetrain/Vekt_Axle.h"
#include "game/car/input/Vekt_InputActions.h"
#include "game/car/input/rebinding/Vekt_UI_RebindInput.h"
#include "game/car/input/rebinding/Vekt_UI_RebindInputReset.h"
#include "game/car/input/touch/Vekt_UI_MobileDrag.h"
#include "game/car/input/touch/Vekt_UI_MobileSafeArea.h"
#include "game/car/input/touch/Vekt_UI_SetMobileController.h"
#include "game/car/lights/Vekt_LightSetupData.h"
#include "game/car/lights/Vekt_RainbowEmission.h"
#include "game/car/settings/Vekt_RuntimeSettings.h"
#include "game/car/ui/Vekt_UI_SteeringWheelController.h"
#include "game/car/ui/dashboard/Vekt_UI_Widgets.h"
#include "game/car/util/Vekt_ParentConst.h"
#include "game/car/wheels/Vekt_Caliper.h"
#include "game/car/zones/Vekt_TransportOnTrigger.h"

namespace {

class UnplacedPartsTest : public CarTest {
protected:
    /// Built switched off, so that its fields are set before its create hook runs, as a scene's would be.
    static void press(Key key) {
        // Two frames pass after each change, so that a listener sees the key held and then
        // released, and the key is up before another one is pressed.
        for (const bool down : {true, false}) {
            SimulatedInput::key(key, down);
            frame(2);
        }
    }

    // Makes a `T` on an object of its own under `parent`, or at the root when that is null. `set`
    // runs while the object is off and may also add children, which are then in place when it is
    // switched on.
    template <class T> Ref<T> placed(const char* name, SceneObject* parent, const std::function<void(T&)>& set) {
        const Ref<SceneObject> object = SceneObject::create(name, parent);
        object->setActive(false);
        const Ref<T> part = object->add<T>();
        set(*part);
        object->setActive(true);
        return part;
    }
};

TEST_F(UnplacedPartsTest, ACaliperFollowsItsWheelsSteeringButNotItsSpin) {
    spawn("sabre");
    const Ref<Vekt_WheelCollider> wheel = car->FrontAxle()->leftWheelCollider;
    ASSERT_TRUE(wheel && wheel->wheelModel);
    const Ref<Vekt_Caliper> caliper =
        placed<Vekt_Caliper>("Pinca", car->object().get(), [&](Vekt_Caliper& part) { part.wheelCollider = wheel; });
    // Full steering with a little throttle makes the wheel turn about both axes at once, so that
    // following the one and ignoring the other can be told apart.
    drive({.throttleInput = 0.3f, .steerInput = 1});
    run(1.5);
    const float steer = wheel->WheelCollider()->steerAngle();
    // The steering has to be well above the 1.5 degrees of tolerance used below, or a caliper that
    // never turned would pass too.
    ASSERT_GT(math::abs(steer), 5);
    // The yaw is taken relative to the car, which has itself turned by now, and deltaAngle keeps
    // the difference right where the angles wrap at 360.
    const float yaw = math::deltaAngle(car->transform()->eulerAngles().y, caliper->transform()->eulerAngles().y);
    EXPECT_NEAR(yaw, steer, 1.5f);
    // The caliper's parent is what has to sit at the wheel's centre; the caliper itself may keep
    // an offset from it.
    EXPECT_NEAR(distance(caliper->transform()->parent()->position(), wheel->wheelModel->position()), 0, 0.1f);
    // The wheel has turned many times over; the caliper stays upright.
    EXPECT_GT(caliper->transform()->up().y, 0.95f);

    // Without a wheel it says so and stays off.
    const Ref<Vekt_Caliper> loose = placed<Vekt_Caliper>("Solta", nullptr, [](Vekt_Caliper&) {});
    EXPECT_FALSE(loose->enabled());
    EXPECT_EQ(takeLog(LogLevel::Error, "WheelCollider is not selected"), 1);

    // The holder of a car's mounted cameras finds them among its own children.
    const Ref<Vekt_Exterior_Cameras> mounted =
        SceneObject::create("Cameras", car->object().get())->add<Vekt_Exterior_Cameras>();
    // The hood camera is made after its holder, so HoodCamera() has to find a child that was not
    // there when the holder was added. No wheel camera exists, and asking for it gives an empty
    // reference.
    const Ref<Vekt_HoodCamera> hood = SceneObject::create("Capo", mounted->object().get())->add<Vekt_HoodCamera>();
    EXPECT_EQ(mounted->HoodCamera(), hood);
    EXPECT_FALSE(mounted->WheelCamera());
}

TEST_F(UnplacedPartsTest, ATransportZoneMovesACarThatEntersToItsPoint) {
    spawn("sabre");
    const Ref<Transform> point = SceneObject::create("Destino")->transform();
    point->setPose({200, 1, 200}, Quat::euler(0, 90, 0));
    const Ref<Vekt_TransportOnTrigger> zone = SceneObject::create("Zona")->add<Vekt_TransportOnTrigger>();
    zone->transportToHere = point;
    const Ref<BoxCollider> sensor = SceneObject::create("Sensor", car->object().get())->add<BoxCollider>();
    sensor->setTrigger(true);

    // The trigger hook is called directly, so each collider is tried alone and without driving.
    // The sensor belongs to the car but is a trigger itself, and the road is solid but belongs to
    // no car; each must be turned away for its own reason.
    zone->onTriggerEnter(sensor);
    zone->onTriggerEnter(road);
    EXPECT_LT(position().x, 50) << "a sensor or a collider of no car moves nothing";
    zone->onTriggerEnter(car->getInChildren<Collider>());
    EXPECT_NEAR(distance(position(), {200, 1, 200}), 0, 0.01f);
    EXPECT_NEAR(math::deltaAngle(car->transform()->eulerAngles().y, 90), 0, 0.5f);
    // The car must arrive at rest, or the speed it came in with would carry it off the point.
    EXPECT_EQ(car->Rigid()->velocity(), Vec3::zero());
}

TEST_F(UnplacedPartsTest, AParentConstraintsGoBetweenHandsItsChildrenBack) {
    const Ref<SceneObject> holder = SceneObject::create("Dono");
    const Ref<Vekt_ParentConst> between = SceneObject::create("Entre", holder.get())->add<Vekt_ParentConst>();
    const Ref<SceneObject> child = SceneObject::create("Filho", between->object().get());
    // Asking twice must give the same constraint, not add a second one.
    EXPECT_EQ(between->ParentConstraint(), between->ParentConstraint());
    between->Restore();
    frame();
    EXPECT_FALSE(between);
    // Destroying an object takes its children along, so the child survives only if it was moved up
    // to the holder before `between` went.
    ASSERT_TRUE(child);
    EXPECT_EQ(child->transform()->parent(), holder->transform());
}

TEST_F(UnplacedPartsTest, ARainbowGlowCyclesItsTargetsHueAndAMissingTargetSwitchesItOff) {
    const Ref<SceneObject> plane = SceneObject::create("Plane");
    const Ref<MeshRenderer> renderer =
        MeshRenderer::addTo(*plane, primitives::cube(), {Material::lit("Vitrine", Color::white())});
    // Nothing hands the plane to the glow. With `targetName` left at its default the glow has to
    // find its target by itself, so the plane's name matters.
    const Ref<Vekt_RainbowEmission> glow = SceneObject::create("Arco-iris")->add<Vekt_RainbowEmission>();
    frame();
    const Color first = renderer->material()->color(Vekt_RainbowEmission::EmissionColorId());
    run(1);
    const Color later = renderer->material()->color(Vekt_RainbowEmission::EmissionColorId());
    EXPECT_GT(distance(Vec3(first.r, first.g, first.b), Vec3(later.r, later.g, later.b)), 0.2f);

    const Ref<Vekt_RainbowEmission> lost = SceneObject::create("Sem alvo")->add<Vekt_RainbowEmission>();
    lost->targetName = "Nada com este nome";
    // The target is looked up during the frame, which is why the name can still be set after the
    // part was added.
    frame();
    EXPECT_FALSE(lost->enabled());
    EXPECT_EQ(takeLog(LogLevel::Warning, "Nada com este nome"), 1);
    EXPECT_TRUE(glow->enabled());
}

TEST_F(UnplacedPartsTest, BrakeZonesAreKeptOutOfTheWayOfRays) {
    const Ref<Vekt_AIBrakeZonesContainer> zones =
        placed<Vekt_AIBrakeZonesContainer>("Zonas", nullptr, [](Vekt_AIBrakeZonesContainer& container) {
            // The zones are made and collected while the container is still off, so its list is
            // complete by the time its create hook runs.
            for (const char* name : {"Curva", "Lombada"})
                SceneObject::create(name, container.object().get())->add<Vekt_AIBrakeZone>();
            container.GetAllBrakeZones();
        });
    ASSERT_EQ(zones->brakeZones.size(), 2u);
    for (const Ref<Vekt_AIBrakeZone>& zone : zones->brakeZones)
        EXPECT_EQ(zone->object()->layer(), Physics::kIgnoreRaysLayer);
}

TEST_F(UnplacedPartsTest, TheScreenPiecesSteerTheirSettingsAndCamera) {
    // The control type's list: an index past the four types is ignored.
    const Ref<Vekt_UI_SetMobileController> chooser =
        SceneObject::create("Controle")->add<Vekt_UI_SetMobileController>();
    const Asset<Vekt_Settings> settings = Vekt_RuntimeSettings::VektSettingsInstance();
    chooser->SetMobileController(3);
    EXPECT_EQ(settings->mobileController, Vekt_Settings::MobileController::Joystick);
    // Sent while Joystick is chosen, so that ignoring the index can be told from falling back to
    // the first type.
    chooser->SetMobileController(7);
    EXPECT_EQ(settings->mobileController, Vekt_Settings::MobileController::Joystick);
    chooser->SetMobileController(0);
    EXPECT_EQ(settings->mobileController, Vekt_Settings::MobileController::TouchScreen);

    // A drag over the showroom's area turns its camera.
    const Ref<Vekt_ShowroomCamera> showroom = SceneObject::create("Vitrine")->add<Vekt_ShowroomCamera>();
    const Ref<Vekt_UI_MobileDrag> area = SceneObject::create("Area")->add<Vekt_UI_MobileDrag>();
    PointerEvent drag;
    // Both angles must grow, the horizontal one from +40 and the vertical one from -20, so the
    // vertical movement counts with its sign reversed.
    drag.movement = {40, -20};
    area->onDrag(drag);
    EXPECT_GT(showroom->orbitX, 0);
    EXPECT_GT(showroom->orbitY, 0);

    // A label in the world faces the camera.
    const Ref<Camera> camera = SceneObject::create("Olho")->add<Camera>();
    // The label is given no camera; the tag marks this one as the main camera for it to find.
    // Facing it means sharing its forward direction, not pointing at its position.
    camera->object()->setTag(Camera::kMainTag);
    camera->transform()->setRotation(Quat::euler(10, 130, 0));
    const Ref<Vekt_UI_3DText> label = SceneObject::create("Placa")->add<Vekt_UI_3DText>();
    frame();
    EXPECT_LT(angle(label->transform()->forward(), camera->transform()->forward()), 0.5f);

    // The marks and holders a scene would fill carry nothing of their own.
    EXPECT_EQ(SceneObject::create("Volante")->add<Vekt_UI_SteeringWheelController>()->input, 0);
    EXPECT_TRUE(SceneObject::create("Caixa do farol")->add<Vekt_LightBox>());
}

TEST_F(UnplacedPartsTest, TheResetButtonGivesEveryRowItsDefaultBinding) {
    spawn("sabre");
    InputAction& steering = *Vekt_InputActions::Instance()->inputActions->find("Vehicle", "Steering");
    const auto row = SceneObject::create("Linha")->add<Vekt_UI_RebindInput>();
    row->SetActionReference(&steering);
    row->SetBindingId(steering.bindings()[0].id);
    // The first binding is a pair shown as A/D, so the rebind waits for two keys, one after the
    // other.
    row->StartInteractiveRebind();
    press(Key::O);
    press(Key::P);
    // Without this check a rebind that never happened would let the reset pass, as the binding
    // would still be the default.
    ASSERT_NE(steering.bindingDisplayName(0), "A/D");
    const auto reset = SceneObject::create("Restaurar")->add<Vekt_UI_RebindInputReset>();
    // The empty entry stands for a row left unassigned in the list, which the reset has to step
    // over.
    reset->rebindInputs = {row, nullptr};
    reset->OnClick();
    EXPECT_EQ(steering.bindingDisplayName(0), "A/D");
}

TEST_F(UnplacedPartsTest, ASafeAreaFitterKeepsItsPanelClearOfANotchAndFollowsItsChanges) {
    Window::setSize(2200, 1080);
    const Ref<UiRect> panel = ui::node(ui::overlay("Controles").get(), "Painel");
    const Ref<Vekt_UI_MobileSafeArea> fitter = panel->object()->add<Vekt_UI_MobileSafeArea>();
    fitter->applyVertical = false;
    frame(2);
    EXPECT_NEAR(panel->screenRect().x, 0, 1);
    // The inset changes while the panel is already on screen, so the fitter must notice it by
    // itself. The left edge moves to 300 and the right one stays at 2200: the panel shrinks to
    // 1900 and is not pushed sideways.
    SimulatedDevice::current().facts.insets.left = 300;
    frame(2);
    EXPECT_NEAR(panel->screenRect().x, 300, 1);
    EXPECT_NEAR(panel->screenRect().xMax(), 2200, 1);
    SimulatedDevice::current().facts.insets.left = 0;
    frame(2);
    EXPECT_NEAR(panel->screenRect().x, 0, 1);
}

} // namespace
