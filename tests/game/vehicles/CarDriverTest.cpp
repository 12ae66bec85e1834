/*
 * Puts a player and a car on a flat, empty road and follows the ride from the door handle to the
 * seat, through starting, steering, shifting and engine sound, and out again. The helpers build on
 * one another: park makes the car and fills in the members that walkUp, getIn and getOut read, so
 * it comes first, and getOut needs him seated. Simulated time moves only through the run and frame
 * helpers, and results are read from bones, the car's parts, the banner, the camera and logged
 * warnings. The last test needs no car and hands contacts to a body directly.
 */
#include "support/GameTest.h"

#include "content/cars/CarDimensions.h"
#include "content/cars/driving/CarAssets.h"
#include "content/jobs/Jobs.h"
#include "content/player/Player.h"
#include "engine/animation/Animator.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Picture.h"
#include "framework/onfoot/ApproachPoint.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/DriveAbility.h"
#include "framework/onfoot/model/CharacterIk.h"
#include "game/bike/engine/granular/BancoGranular.h"
#include "game/bike/engine/granular/RoncoGranular.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/camera/Vekt_Camera.h"
#include "game/car/drivetrain/Vekt_Engine.h"
#include "game/car/drivetrain/Vekt_Gearbox.h"
#include "game/car/input/Vekt_Input.h"
#include "game/car/util/Vekt_GetBounds.h"
#include "game/controls/AcharNaUI.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/vehicles/car_bridge/VektDriveSource.h"
#include "game/vehicles/car_bridge/dents/DanoDaLataria.h"
#include "game/vehicles/car_bridge/dents/PecaDanificavel.h"
#include "game/vehicles/car_bridge/sound/RoncoGranularDoCarro.h"

namespace KelsaCarIntegration {
namespace {

using onfoot::DriveState;

// The car faces along z, so its left is negative x. One sign both picks the door and mirrors the x
// coordinates.
constexpr float kLeft = -1, kRight = 1;

/// The player and a car that stands at the origin of a flat road, facing along z.
class CarDriverTest : public GameTest {
protected:
    CarDriverTest() {
        startInEmptyCity([this] {
            // Centred at y = -1 and 2 m thick, so the road's surface lies at y = 0 and heights can
            // be compared with zero. It reaches 2 km each way, enough for the long drives.
            block({0, -1, 0}, {4000, 2, 4000});
            content::addCarServices(nullptr);
            content::addActionBanner();
            player = content::addPlayer(nullptr, {{10, 0, 0}, {}})->get<onfoot::CharacterMotor>();
        });
        drive = player->get<onfoot::DriveAbility>();
    }

    static Ref<SceneObject> block(Vec3 centre, Vec3 size) {
        const Ref<BoxCollider> box = SceneObject::create("Block")->add<BoxCollider>();
        box->transform()->setPosition(centre);
        box->setSize(size);
        return box->object();
    }
    // 1 m thick and centred 1.6 m out, so it fills from 1.1 to 2.1 m beside the centre line, where
    // he would stand to use that door. It runs 4 m to the front and to the rear.
    static Ref<SceneObject> wall(float side) { return block({side * 1.6f, 1, 0}, {1, 2, 8}); }
    // Leaves the fixture's members alone, so a test can set a second car beside the parked one.
    // The ground point is raised by the model's origin height, as the template's origin is not at
    // its wheels' feet.
    static Ref<VektDriveSource> create(std::string_view id, Vec3 ground) {
        const Vec3 origin = ground + Vec3::up() * content::carDimensions(id).originHeight;
        return clone(Resources::loadTemplate("Veiculos/" + std::string(id)), origin, {})->get<VektDriveSource>();
    }
    static void tap(Key key) {
        SimulatedInput::key(key, true);
        frame(2);
        SimulatedInput::key(key, false);
        frame();
    }

    // The former car goes at once, before the new one is made, as both stand at the origin. The
    // size points into the shared table of cars and is not owned. The second that follows lets the
    // car settle.
    void park(std::string_view id) {
        if (source) destroyNow(source->object());
        size = &content::carDimensions(id);
        source = create(id, {});
        car = source->Carro();
        run(1);
    }
    // He is put 0.9 m outside the flank and 0.3 m ahead of the door's rear edge: with a half width
    // of 0.85, the left side gives x = -1.75. The tap only begins the entry, so a test can watch
    // it happen.
    void walkUp(float side) {
        player->place({side * (size->halfWidth + 0.9f), 0, size->doorRearZ + 0.3f}, {});
        run(0.3);
        tap(Key::F);
    }
    // Driving is reported before he has come to rest, so 1.6 s more are run for the slide and the
    // seated pose. A failed ASSERT leaves only this helper; the calling test goes on.
    void getIn(float side = kLeft) {
        walkUp(side);
        ASSERT_TRUE(runUntil([&] { return source->Dirigindo(); }, 6));
        run(1.6);
    }
    void getOut() {
        tap(Key::F);
        ASSERT_TRUE(runUntil([&] { return !drive->isActive(); }, 5));
        run(0.5);
    }
    Vec3 bone(HumanBone which) const { return player->animator()->bone(which)->position(); }
    // The side is compared exactly, so pass one of the two constants: whatever is not kLeft means
    // the passenger's door.
    Ref<Transform> door(float side) const {
        return side == kLeft ? source->m_PivoDaPorta : source->m_PivoDaPortaDoPassageiro;
    }
    // Degrees away from no rotation, which is how a shut door's pivot stands.
    float opening(float side) const { return angle(door(side)->localRotation(), Quat()); }

    Ref<onfoot::CharacterMotor> player;
    Ref<onfoot::DriveAbility> drive;
    const content::CarDimensions* size = nullptr;
    Ref<VektDriveSource> source;
    Ref<Vekt_CarController> car;
};

TEST_F(CarDriverTest, EveryCarIsEnteredFromEitherSideAndLeftAsItWas) {
    const Ref<Camera> onFoot = Camera::main();
    for (const content::CarDimensions& each : content::allCars()) {
        for (const float side : {kLeft, kRight}) {
            SCOPED_TRACE(fmt::format("{} from {}", each.id, side));
            park(each.id);
            walkUp(side);
            const Ref<Transform> handle = door(side)->find("Macaneta");
            // Extremes are gathered at every step, because the hand meets the handle only for a
            // moment and the door has swung back by the end.
            float nearest = math::kInfinity, widest = 0;
            ASSERT_TRUE(runUntil(
                [&] {
                    const Vec3 knuckles = bone(onSide(HumanBone::LeftMiddleProximal, side == kRight));
                    nearest = math::min(nearest, distance(knuckles, handle->position()));
                    widest = math::max(widest, opening(side));
                    return source->Dirigindo();
                },
                6));
            EXPECT_LT(nearest, 0.12f);
            EXPECT_NEAR(widest, 55, 0.5f);
            // He first sits on the side he came in by. With a seat at x = -0.4, the left door
            // gives -0.4 and the right door 0.4, the passenger's place.
            EXPECT_LT(math::abs(player->position().x - side * -each.seat.x), 0.1f);
            // From the right he still has to cross to the wheel, which must take more than 0.45 s
            // and less than 2 s.
            if (side == kRight) {
                const float from = Time::now();
                EXPECT_TRUE(runUntil([&] { return math::abs(player->position().x - each.seat.x) < 0.05f; }, 2));
                EXPECT_GT(Time::now() - from, 0.45f) << "he slides across, rather than jumping to the wheel";
            }

            run(1.6);
            EXPECT_TRUE(isNear(bone(HumanBone::Hips), car->transform()->transformPoint(each.driverHips()), 0.04f));
            EXPECT_TRUE(isNear(bone(HumanBone::LeftHand), source->m_AlvoDaMaoEsquerda->position(), 0.03f));
            EXPECT_TRUE(isNear(bone(HumanBone::RightFoot), source->m_AlvoDoPeDireito->position(), 0.05f));
            // The head bone sits below the crown, so 0.2 m is added for the rest of the head.
            // World height serves because the road is at zero.
            EXPECT_LT(bone(HumanBone::Head).y + 0.2f, each.roof);
            EXPECT_NE(Camera::main(), onFoot);

            getOut();
            EXPECT_NEAR(player->position().y, 0, 0.03f);
            // He leaves by the left door whichever side he came in by, as nothing stands in its
            // way.
            EXPECT_LT(player->position().x, -each.halfWidth - 0.3f);
            EXPECT_TRUE(drive->isAvailable()) << "he may get back in from where he got out";
            // The sum is near zero only if both doors are shut.
            EXPECT_LT(opening(kLeft) + opening(kRight), 0.5f);
            EXPECT_EQ(Camera::main(), onFoot);
            EXPECT_EQ(takeLog(LogLevel::Warning, "[KelsaCar]"), 0);
        }
    }
}

TEST_F(CarDriverTest, AWallOrAnObstacleRefusesTheDoorWithItsReason) {
    park("vizoduvo");
    std::string reason;
    // A null entry point and a reason must come together, and an empty reason means the door is
    // open to him. The short run lets a block that was just added take effect.
    const auto refusal = [&] {
        run(0.2);
        // Asked first: the arguments of a comparison have no order of their own.
        const bool refused = source->PontoDeEntradaPara(player->object(), reason) == nullptr;
        EXPECT_EQ(refused, !reason.empty());
        return reason;
    };
    player->place({-6, 0, 0}, {});
    EXPECT_EQ(refusal(), "");
    // Thin and well away from the car: there is room beside the door, but the straight way from x
    // = -6 is cut at x = -4.
    block({-4, 1, 0}, {0.2f, 2, 8});
    EXPECT_EQ(refusal(), "Caminho até a porta bloqueado.");
    // The first obstacle still stands, so this also shows that lack of room is told ahead of a
    // blocked way.
    wall(kLeft);
    EXPECT_EQ(refusal(), "Sem espaço para entrar por este lado.");
}

TEST_F(CarDriverTest, ARefusedDoorIsToldOncePerPressAndForItsTime) {
    using KelsaTrabalhos::AvisoDeAcao;
    park("vizoduvo");
    const onfoot::ApproachPoint& door = *car->transform()->findDeep("Driver Door")->get<onfoot::ApproachPoint>();
    const Vec3 point = door.targetPosition();
    const BoxCollider& notice = *door.get<BoxCollider>();
    // A thin wall just past where he would stand, and he inside the door's trigger.
    block(point + Vec3(-0.3f, 1.25f, 0), {0.1f, 2.5f, 6});
    // The middle of the door's trigger, brought down to the road, so the door has noticed him
    // before a key is pressed.
    player->place(notice.transform()->transformPoint(notice.center()).withY(0), {});
    run(4);
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "") << "standing by the door is no press";

    tap(Key::F);
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "Sem espaço para entrar por este lado.");
    // 3.3 s falls just short of the 3.5 s for which the notice is held; the further 0.6 s makes
    // 3.9 s and passes it.
    run(3.3);
    EXPECT_TRUE(AvisoDeAcao::Aparecendo());
    run(0.6);
    EXPECT_FALSE(AvisoDeAcao::Aparecendo()) << "held 3.5 s, then given up";
    run(4);
    EXPECT_FALSE(AvisoDeAcao::Aparecendo()) << "told again without a press";
    EXPECT_FALSE(drive->isActive());
}

TEST_F(CarDriverTest, TheKeyOrAFreshThrottleStartsItAndHeCannotLeaveAtSpeed) {
    park("vizoduvo");
    getIn();
    // False only when both are: sitting down neither starts the engine nor hands him the controls.
    EXPECT_FALSE(car->Engine()->engineRunning || car->canControl);
    // Pressed only once he is seated, so it counts as fresh and starts the engine. It stays down
    // for the rest of the test.
    SimulatedInput::key(Key::W, true);
    ASSERT_TRUE(runUntil([&] { return car->speed > 20; }, 8));
    tap(Key::F);
    EXPECT_EQ(drive->state(), DriveState::Driving);

    // The throttle is still held here. It must not start the engine again after the key has
    // stopped it, while the controls stay his.
    tap(Key::R);
    run(2);
    EXPECT_FALSE(car->Engine()->engineRunning) << "the held throttle undid the key";
    EXPECT_TRUE(car->canControl);
    tap(Key::R);
    EXPECT_TRUE(runUntil([&] { return source->Ligada(); }, 2));
}

TEST_F(CarDriverTest, TheEngineSwitchIsGreenOnlyWhileTheEngineRuns) {
    park("vizoduvo");
    getIn();
    const Ref<UiRect> botao = KelsaControles::AcharNaUI::PorNome("Botao Ligar Carro");
    ASSERT_TRUE(botao);
    const Ref<Picture> chave = botao->object()->get<Picture>();
    ASSERT_TRUE(chave);
    // Green has to lead red by more than 0.2, so white or any grey, whose channels are equal, does
    // not count.
    const auto verde = [&] { return chave->color().g > chave->color().r + 0.2f; };
    // The button is repainted as frames pass, so its colour is read a little after the engine's
    // state changes.
    frame(2);
    EXPECT_FALSE(verde());

    tap(Key::R);
    ASSERT_TRUE(runUntil([&] { return source->Ligada(); }, 4));
    frame(2);
    EXPECT_TRUE(verde());

    tap(Key::R);
    ASSERT_TRUE(runUntil([&] { return !source->Ligada(); }, 4));
    frame(2);
    EXPECT_FALSE(verde());
}

TEST_F(CarDriverTest, TheSteeringIsBlamedOnlyWhenHeSteersAndTheWheelsDoNot) {
    park("vizoduvo");
    getIn();
    tap(Key::R);
    SimulatedInput::key(Key::W, true);
    // Longer than the 6 s over which the steering is judged, so a wrong complaint would have had
    // time to appear.
    run(8);
    SimulatedInput::key(Key::W, false);
    EXPECT_EQ(takeLog(LogLevel::Warning, "VOLANTE"), 0) << "driving straight on is no fault";

    // Braked almost to a stop first, because he is not let out at speed and getOut would fail.
    SimulatedInput::key(Key::S, true);
    ASSERT_TRUE(runUntil([&] { return car->absoluteSpeed() < 3; }, 10));
    SimulatedInput::key(Key::S, false);
    getOut();
    park("vizoduvo");
    getIn();
    car->Inputs()->setEnabled(false); // The stick no longer reaches the wheels.
    tap(Key::R);
    SimulatedInput::key(Key::A, true);
    // Eight seconds hold one full span of six but not two, hence exactly one warning.
    run(8);
    SimulatedInput::key(Key::A, false);
    EXPECT_EQ(takeLog(LogLevel::Warning, "VOLANTE MEDIDO -- em 6 s"), 1);
}

TEST_F(CarDriverTest, ABlockedDriverCrossesToTheOtherDoorOrStaysIn) {
    park("sabre");
    getIn();
    // Both walls go up only after he is inside, as the left one would have refused him the door.
    wall(kLeft);
    const Ref<SceneObject> right = wall(kRight);
    tap(Key::F);
    run(1.5);
    EXPECT_TRUE(source->Dirigindo());
    EXPECT_LT(player->position().x, 0);
    EXPECT_EQ(KelsaTrabalhos::AvisoDeAcao::MensagemAtual(),
              "Saída bloqueada dos dois lados. Afaste o carro e tente de novo.");

    // Removed at once, so that its collider is gone before the key is pressed. With the left still
    // walled he must come out past the right flank.
    destroyNow(right);
    getOut();
    EXPECT_GT(player->position().x, size->halfWidth + 0.3f);
    EXPECT_LT(opening(kRight), 0.5f);
}

TEST_F(CarDriverTest, AnotherCarLeavesTheCameraAloneAndARideCutShortRestoresEverything) {
    const Ref<Camera> onFoot = Camera::main();
    park("journey");
    getIn();
    // The car camera is shared, so a car that is merely made while another is driven must not
    // switch it off.
    create("sabre", {30, 0, 0});
    frame(2);
    EXPECT_TRUE(Find::first<Vekt_Camera>(Inactive::Include)->IsCameraActive());

    // Moving him away in mid-drive ends the ride without the exit sequence, so whatever the seat
    // took hold of has to be let go by another way.
    player->place({20, 0, 0}, {});
    frame(2);
    const onfoot::CharacterIk& ik = *player->animator()->get<onfoot::CharacterIk>();
    EXPECT_FALSE(source->Dirigindo());
    EXPECT_EQ(Camera::main(), onFoot);
    // An override below zero and a hand without a target show that the seated pose no longer holds
    // him.
    EXPECT_LT(ik.footWeightOverride, 0);
    EXPECT_FALSE(ik.target(onfoot::IkSlot::LeftHand));
}

TEST_F(CarDriverTest, TheCarCameraIsFramedByTheBodyAndGivenBackAsItWas) {
    park("SW4NQ");
    Vekt_Camera& camera = *Find::first<Vekt_Camera>(Inactive::Include);
    const float distanceOnFoot = camera.TPSDistance, heightOnFoot = camera.TPSHeight;
    camera.cameraMode = Vekt_Camera::CameraMode::FPS; // Left in the hood view by an earlier drive.
    getIn();
    // Measured as the car was made, before its lamps and effects joined the body's renderers.
    const float extent = Vekt_GetBounds::MaxBoundsExtent(*car->transform());
    // Taken into the car's own space, so y is the height of the body's middle above the car's
    // origin and not above the road.
    const float middle = car->transform()->inverseTransformPoint(Vekt_GetBounds::GetBoundsCenter(*car->transform())).y;
    // The distance is 2.75 times the body's extent, so dividing gives back the extent used: 6.6 m
    // means 2.4 m, and a height of 1.56 m plus the middle. The tenth allowed covers parts that
    // joined the body after it was measured.
    const float framing = camera.TPSDistance / 2.75f;
    EXPECT_NEAR(framing, extent, 0.1f * extent);
    EXPECT_NEAR(camera.TPSHeight, 0.65f * framing + middle, 0.15f);
    EXPECT_EQ(camera.cameraMode, Vekt_Camera::CameraMode::TPS);
    EXPECT_FALSE(camera.useHoodCameraMode || camera.useOcclusion || camera.TPSAutoFocus);

    getOut();
    // Compared exactly, since the values from before the ride must come back unchanged.
    EXPECT_EQ(camera.TPSDistance, distanceOnFoot);
    EXPECT_EQ(camera.TPSHeight, heightOnFoot);
    EXPECT_FALSE(camera.object()->activeSelf());
}

TEST_F(CarDriverTest, TheHandLeavesTheHandleAsItFoundItUnlessTheCarTakesItAway) {
    park("vizoduvo");
    const onfoot::CharacterIk& ik = *player->animator()->get<onfoot::CharacterIk>();
    const float speed = ik.handAdjustSpeed;
    // The target may be null between grips, so it is tested before its name is read.
    const auto onHandle = [&] {
        const Ref<Transform> hand = ik.target(onfoot::IkSlot::LeftHand);
        return hand && hand->name() == "Mao na Macaneta";
    };
    walkUp(kLeft);
    ASSERT_TRUE(runUntil(onHandle, 3));
    // The first entry is left to run, so the grip ends by itself and the speed it changed is put
    // back.
    ASSERT_TRUE(runUntil([&] { return !onHandle(); }, 2));
    EXPECT_EQ(ik.handAdjustSpeed, speed) << "the grip's own end gives the speed back";
    ASSERT_TRUE(runUntil([&] { return source->Dirigindo(); }, 6));
    getOut();

    walkUp(kLeft);
    ASSERT_TRUE(runUntil(onHandle, 3));
    // The second entry is cut off while the hand is on the handle. The target is dropped, but the
    // speed stays at the grip's own 30.
    source->setEnabled(false);
    EXPECT_FALSE(ik.target(onfoot::IkSlot::LeftHand));
    EXPECT_EQ(ik.handAdjustSpeed, 30) << "whatever takes the hand next sets its own speed";
}

TEST_F(CarDriverTest, ADualClutchShiftsQuicklyAndNeverCracksTheSameTwice) {
    park("sabre");
    getIn();
    const RoncoGranularDoCarro& sound = *source->get<RoncoGranularDoCarro>();
    ASSERT_TRUE(sound.Pronto());
    SimulatedInput::key(Key::W, true);
    for (int gear = 1; gear <= 3; ++gear) {
        // Read before the shift, as the shift itself replaces it with the next crack chosen.
        const int lastCrack = sound.UltimoDsg();
        // The speed keeps a gear engaged at standstill from being taken for a shift.
        ASSERT_TRUE(runUntil([&] { return car->speed > 5 && car->Gearbox()->shiftingNow; }, 20));
        EXPECT_NE(sound.UltimoDsg(), lastCrack);
        EXPECT_LT(sound.GiroDoSom(), 5500);
        // Waiting for the end both bounds the shift at 0.13 s and makes the next round catch a new
        // one. The three shifts must land on 1, 2 and 3 in turn.
        EXPECT_TRUE(runUntil([&] { return !car->Gearbox()->shiftingNow; }, 0.13));
        EXPECT_EQ(car->Gearbox()->currentGear, gear);
    }
}

TEST_F(CarDriverTest, AParkedCarMakesItsEngineSoundOnlyOnceSomeoneGetsIn) {
    park("yankee");
    const auto& grains = *source->get<KelsaBikeIntegration::RoncoGranular>();
    const RoncoGranularDoCarro& sound = *source->get<RoncoGranularDoCarro>();
    EXPECT_TRUE(grains.Adormecido());
    EXPECT_FALSE(sound.Pronto());
    getIn();
    // The sound is awake before the key is turned: climbing in wakes it, not the engine.
    EXPECT_FALSE(grains.Adormecido());
    ASSERT_TRUE(sound.Pronto());
    tap(Key::R);
    EXPECT_TRUE(runUntil([&] { return grains.Estado() && car->Engine()->engineRunning; }, 5));
}

// As a customer's car is driven in: its engine runs with nobody having climbed in, and its bank, not yet made, is made
// on a worker before the sound wakes, so that no frame waits for it.
TEST_F(CarDriverTest, AnEngineRunWithNobodyClimbingInWakesItsSoundOnceItsBankIsMade) {
    park("yankee");
    auto& grains = *source->get<KelsaBikeIntegration::RoncoGranular>();
    run(0.5);
    ASSERT_TRUE(grains.pacote && grains.pacote->PorFazer());
    // Kept running, as the customer's driver keeps it.
    const auto running = [&] { car->Engine()->engineRunning = true; };
    running();
    frame();
    // After one frame the work has been handed over but the sound still sleeps, so the frame did
    // not wait for the bank.
    EXPECT_TRUE(grains.Adormecido());
    EXPECT_FALSE(grains.pacote->PorFazer()) << "its bank is being made";
    // The comma sets the engine running again at each step and then gives the condition its value.
    EXPECT_TRUE(runUntil([&] { return running(), !grains.Adormecido(); }, 0.5));
    EXPECT_TRUE(source->get<RoncoGranularDoCarro>()->Pronto());
}

// Two customers' cars of one model play one bank: it outlives the first to go, goes once the last is silent, and is
// made again on a worker for the next engine run; the player climbing in then hears his car at once.
TEST_F(CarDriverTest, ACarsEngineBankGoesWithTheLastCarPlayingItAndIsMadeAgainForTheNext) {
    using KelsaBikeIntegration::BancoGranular;
    using KelsaBikeIntegration::RoncoGranular;
    park("yankee");
    const Ref<VektDriveSource> other = create("yankee", {8, 0, 0});
    run(0.5);
    RoncoGranular& grains = *source->get<RoncoGranular>();
    // The test holds the pack and so keeps it past either car, but holding the pack does not hold
    // the bank inside it.
    const Asset<KelsaBikeIntegration::PacoteDeRonco> pack = grains.pacote;
    ASSERT_TRUE(pack && pack->PorFazer());
    ASSERT_EQ(other->get<RoncoGranular>()->pacote, pack);
    // Two flags, so that either engine can be let go while the other is still kept running by the
    // same lambda.
    bool keepOtherRunning = true, keepRunning = true;
    const auto running = [&] {
        if (keepRunning) car->Engine()->engineRunning = true;
        if (keepOtherRunning && other) other->Carro()->Engine()->engineRunning = true;
    };
    // The condition is never met, so the whole time passes, with the engines kept running at each
    // step.
    const auto runFor = [&](double seconds) { runUntil([&] { return running(), false; }, seconds); };
    runFor(1);
    ASSERT_TRUE(grains.Tocando() && other->get<RoncoGranular>()->Tocando());
    // A weak pointer watches the bank without keeping it alive. A shared one would count as a
    // player and the bank would never go.
    const std::weak_ptr<const BancoGranular> bank = pack->Banco();
    ASSERT_FALSE(bank.expired());

    keepOtherRunning = false;
    destroy(other->object().get());
    runFor(0.5);
    EXPECT_FALSE(bank.expired()) << "the car still running plays it";
    EXPECT_TRUE(grains.Estado());

    keepRunning = false;
    car->KillEngine();
    EXPECT_TRUE(runUntil([&] { return grains.Adormecido(); }, 4)) << "silent once the shut-off has played";
    EXPECT_TRUE(bank.expired());
    EXPECT_TRUE(pack->PorFazer());

    keepRunning = true;
    running();
    frame();
    EXPECT_TRUE(grains.Adormecido());
    EXPECT_FALSE(pack->PorFazer()) << "made again, on a worker";
    EXPECT_TRUE(runUntil([&] { return running(), !grains.Adormecido(); }, 0.5));
    EXPECT_TRUE(source->get<RoncoGranularDoCarro>()->Pronto());

    keepRunning = false;
    car->KillEngine();
    // Asleep and with its bank gone, so that making it again can only begin once he climbs in.
    ASSERT_TRUE(runUntil([&] { return grains.Adormecido() && pack->PorFazer(); }, 4));
    getIn();
    EXPECT_TRUE(source->get<RoncoGranularDoCarro>()->Pronto()) << "made while he climbed in";
    tap(Key::R);
    EXPECT_TRUE(runUntil([&] { return car->Engine()->engineRunning && grains.Tocando(); }, 5));
}

TEST_F(CarDriverTest, PanelsDentOnlyWhenAllowedAndFromHardSideHits) {
    const Ref<SceneObject> body = SceneObject::create("Body");
    const Ref<BoxCollider> shell = body->add<BoxCollider>();
    const Ref<PecaDanificavel> panel = SceneObject::create("Panel", body)->add<PecaDanificavel>();
    const Ref<Renderer> dented = panel->add<MeshRenderer>();
    panel->Preencher({}, {dented}, {shell});
    const Ref<DanoDaLataria> damage = body->add<DanoDaLataria>();
    // Calls the contact handler directly with one point and an impulse of 1500 along the normal,
    // then tells whether the dented mesh is showing. The span refers to a local point, which lives
    // as long as the call.
    const auto hit = [&](Vec3 normal, int times) {
        run(0.1);
        const ContactPoint point{{}, normal};
        for (int i = 0; i < times; ++i)
            damage->onContactBegin({.ownCollider = shell, .impulse = normal * 1500, .points = {&point, 1}});
        return dented->enabled();
    };
    // With the flag at its starting value even two hard side hits leave the panel whole.
    EXPECT_FALSE(hit(Vec3::right(), 2));
    DanoDaLataria::k_NaoAmassaMais = false;
    // One side hit is too few and two vertical ones do not count; only the two side hits that
    // follow bring out the dent.
    EXPECT_FALSE(hit(Vec3::right(), 1));
    EXPECT_FALSE(hit(Vec3::up(), 2));
    EXPECT_TRUE(hit(Vec3::right(), 2));
    damage->Reparar();
    EXPECT_FALSE(dented->enabled());
}

} // namespace
} // namespace KelsaCarIntegration
