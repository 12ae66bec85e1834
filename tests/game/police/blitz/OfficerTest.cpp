/*
 * Drives one officer at a time, or a few, through simulated frames and checks how he walks, steers
 * round obstacles, takes a hit, fades his gestures, hides and sleeps. The fixture starts a flat
 * scene with a player, builds the shared templates, and officer() copies a body from them and
 * initialises the behaviour on it; the tests then give orders and advance time with frame() or
 * run(). The probe test needs only the bare engine, and the whistle test needs no scene at all.
 * The template tests also cover the car and the cone.
 */
#include "game/police/blitz/policial/DesvioNoCaminho.h"
#include "game/police/blitz/policial/MoldesDaBlitz.h"
#include "game/police/blitz/policial/PolicialDaBlitz.h"
#include "game/police/blitz/policial/PolicialEmRepouso.h"

#include "content/player/Player.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/vehicles/services/SonoPorDistancia.h"
#include "support/GameTest.h"

namespace {

using KelsaBlitz::DesvioNoCaminho;
using KelsaBlitz::MoldesDaBlitz;
using KelsaBlitz::PolicialDaBlitz;
using Papel = PolicialDaBlitz::Papel;

// Without moving the box has a collider and no rigid body, so it counts as static. With moving it
// gets a body with gravity off, so it stays where it was put yet is no longer static.
Ref<SceneObject> block(Vec3 centre, Vec3 size, bool moving = false) {
    const Ref<SceneObject> object = SceneObject::create("Bloco");
    object->transform()->setPosition(centre);
    object->add<BoxCollider>()->setSize(size);
    if (moving) object->add<RigidBody>()->setUsesGravity(false);
    return object;
}

/// A flat yard with the real player, so that the officer finds the player's clips.
class OfficerTest : public GameTest {
protected:
    // The scene and its player must exist before GarantirClipes looks for clips. The ground box is
    // 2 m thick and centred at -1, which puts its top at y = 0, and the player stands well away
    // from the origin where the officers are placed.
    OfficerTest() {
        startInEmptyCity([] {
            block({0, -1, 0}, {400, 2, 400});
            content::addPlayer(nullptr, {{-30, 0, -30}});
        });
        moldes = std::make_unique<MoldesDaBlitz>(SceneObject::create("Dono"));
        moldes->GarantirClipes();
    }
    // A derived destructor's body runs before its members and base are destroyed, so the templates
    // are torn down while the fixture is still whole.
    ~OfficerTest() override { moldes->Destruir(); }

    // The body comes from the templates in either case; comClipes only decides whether Iniciar is
    // given them, so a false value yields an officer with a body but no clips. The position is
    // used both for the body and for his post.
    Ref<PolicialDaBlitz> officer(Vec3 at = {}, Papel papel = Papel::Abordagem, bool comClipes = true) {
        const Ref<SceneObject> body = moldes->NovoPolicial(at, Quat::identity(), nullptr);
        const Ref<PolicialDaBlitz> policial = body->add<PolicialDaBlitz>();
        policial->Iniciar(comClipes ? moldes.get() : nullptr, papel, at, 0);
        return policial;
    }

    std::unique_ptr<MoldesDaBlitz> moldes;
};

using DetourProbeTest = EngineTest;

// Positive turns are to the right and side is 1 for right, -1 for left. The gap case has a wall
// from x = -0.2 to 2.0, so straight on and right are blocked and -25 is the answer. In the "almost
// there" case the wall starts at z = 0.4, beyond the 0.1 m still to go, so it must not cause a
// turn.
TEST_F(DetourProbeTest, TurnsTheSmallestClearWayFirstToTheSideThatWorkedLast) {
    struct Case {
        const char* what;
        std::vector<std::pair<Vec3, Vec3>> walls;
        bool wallMoves;
        bool onlyStatic;
        float distance;
        int side;
        float expectedTurn;
        int expectedSide;
    } cases[] = {
        {"nothing ahead", {}, false, true, 5, 1, 0, 1},
        // Free 25 degrees to the left only: the right is tried first, then the left is taken and remembered.
        {"a wall with a gap on the left", {{{0.9f, 0.6f, 1.2f}, {2.2f, 1.2f, 0.2f}}}, false, true, 5, 1, -25, -1},
        {"almost there", {{{0, 0.6f, 0.5f}, {4, 1.2f, 0.2f}}}, false, true, 0.1f, 1, 0, 1},
        {"a parked car when only walls count", {{{0, 0.6f, 1}, {2, 1.2f, 0.4f}}}, true, true, 5, 1, 0, 1},
        {"a parked car when vehicles count", {{{0, 0.6f, 1}, {2, 1.2f, 0.4f}}}, true, false, 5, 1, 75, 1},
        {"a low kerb's top", {{{0, 0.05f, 1.2f}, {4, 0.1f, 2}}}, false, true, 5, -1, 0, -1},
    };
    for (const Case& c : cases) {
        std::vector<Ref<SceneObject>> scene{block({0, -1, 0}, {40, 2, 40})};
        for (const auto& [centre, size] : c.walls) scene.push_back(block(centre, size, c.wallMoves));
        // Gives the physics a moment to take in the new boxes before they are probed.
        run(0.05);
        // Direcao both reads and rewrites side, so it gets a copy and the case keeps its starting
        // value.
        int side = c.side;
        const Vec3 way =
            DesvioNoCaminho::Direcao({}, Vec3::forward(), c.distance, 0.28f, nullptr, nullptr, c.onlyStatic, side);
        EXPECT_NEAR(signedAngle(Vec3::forward(), way, Vec3::up()), c.expectedTurn, 0.01f) << c.what;
        EXPECT_EQ(side, c.expectedSide) << c.what;
        // The next case builds its own ground and walls at the same spot, so these must be gone at
        // once.
        for (const Ref<SceneObject>& object : scene) destroyNow(object.get());
    }
}

TEST_F(OfficerTest, ShortWalksEndAtOnceAndACallbackMayStartTheNextInTheSameFrame) {
    const Ref<PolicialDaBlitz> policial = officer();
    int chegadas = 0;
    // The target is only 0.1 m away, so arrival comes on the first frame. The callback orders
    // another walk from inside that arrival, so the finished walk has to be cleared before the
    // callback is called, or the new order would be wiped out with it.
    policial->AndarAte({0.1f, 0, 0}, 90, {policial.get(), [&] {
                                              ++chegadas;
                                              policial->AndarAte({3, 0, 0}, math::kNaN, {});
                                          }});
    frame();
    EXPECT_EQ(chegadas, 1);
    EXPECT_TRUE(policial->Andando()) << "the callback's walk started";
    frame(5);
    EXPECT_EQ(chegadas, 1);

    policial->AndarAte({0, 0, 8}, 0, {policial.get(), [&] { ++chegadas; }});
    // Running on for a second shows that the dropped walk's callback is not merely late.
    policial->PorEm({5, 0, 5}, 180);
    run(1);
    EXPECT_EQ(chegadas, 1) << "placing him drops the walk without its callback";
    EXPECT_FALSE(policial->Andando());
    EXPECT_TRUE(isNear(policial->transform()->position(), {5, 0, 5}, 0.01f));
}

TEST_F(OfficerTest, AWalkStartsAtAThirdOfItsSpeedAndStaysOnTheGroundFacingWhereHeGoes) {
    const Ref<PolicialDaBlitz> policial = officer();
    ASSERT_TRUE(policial->ClipeAndando());
    const float v = policial->VelAndar();
    EXPECT_GE(v, 0.9f);
    EXPECT_LE(v, 2.2f);
    policial->AndarAte({0, 0, 20}, math::kNaN, {});
    frame();
    // The speed factor starts at 0.35 and climbs to 1 as a blend grows by 5 a second: at 0.1 s it
    // would be 0.35 + 0.65 * 0.5 = 0.675, and at 0.2 s it is full. The check covers the first
    // frame, and the one-second runs below start measuring well after the climb.
    EXPECT_NEAR(policial->transform()->position().z, v * (0.35f + 0.65f * 5 * float(kFrame)) * float(kFrame), 0.002f);
    run(1);
    const Vec3 antes = policial->transform()->position();
    run(1);
    EXPECT_NEAR(policial->transform()->position().z - antes.z, v, 0.03f) << "full speed once the blend is done";
    EXPECT_NEAR(policial->transform()->position().y, 0, 0.01f);
    EXPECT_GT(policial->transform()->forward().z, 0.99f);
}

TEST_F(OfficerTest, WithoutClipsHeRunsAtTheWalkingDefault) {
    const Ref<PolicialDaBlitz> policial = officer({}, Papel::Vigia, false);
    EXPECT_FALSE(policial->Acao(moldes->Parado()));
    policial->CorrerAte({0, 0, 30}, {});
    run(1);
    const float z = policial->transform()->position().z;
    run(1);
    // Without clips the blend stays at zero, so even a run covers 1.4 * 0.35 = 0.49 m in a second.
    EXPECT_NEAR(policial->transform()->position().z - z, 1.4f * 0.35f, 0.01f) << "no blend ever raises the factor";
}

// Each case has its own stretch of yard, at z = 200 and z = 40, so the officer left from the first
// is out of the second one's way. The car's front starts 0.7 m short of his centre; at 2 m/s it
// covers at most 0.6 m in the 0.3 s run.
TEST_F(OfficerTest, AVehicleHittingHimPushesHimAwayButASlowOneDoesNothing) {
    struct Case {
        float speed;
        bool pushed;
    } cases[] = {{10, true}, {2, false}};
    for (const Case& c : cases) {
        const Ref<PolicialDaBlitz> policial = officer({0, 0, 20 * c.speed});
        int golpes = 0;
        float ouvida = 0;
        policial->AoSerAtingido = {policial.get(), [&](Ref<PolicialDaBlitz>, Ref<RigidBody>, float v) {
                                       ++golpes;
                                       ouvida = v;
                                   }};
        const Ref<SceneObject> carro = block({0, 0.9f, 20 * c.speed - 2.2f}, {1.6f, 1.2f, 3});
        const Ref<RigidBody> corpo = carro->add<RigidBody>();
        // With gravity off the box keeps its bottom at 0.3 m, clear of the ground, so friction
        // doesn't slow it before the hit. The heavy mass keeps the reported speed close to the one
        // set here.
        corpo->setUsesGravity(false);
        corpo->setMass(1200);
        corpo->setVelocity({0, 0, c.speed});
        run(0.3);
        EXPECT_EQ(golpes, c.pushed ? 1 : 0) << c.speed;
        if (c.pushed) {
            EXPECT_NEAR(ouvida, c.speed, 1.5f);
            EXPECT_GT(policial->transform()->position().z, 20 * c.speed + 0.2f);
            const Vec3 parado = policial->transform()->position();
            run(0.5);
            EXPECT_LT(distance(policial->transform()->position(), parado), 0.35f) << "the push has died out";
        }
        destroyNow(carro.get());
    }
}

TEST_F(OfficerTest, OnlyTheStoppingOfficerWhistles) {
    moldes->GarantirApitos();
    EXPECT_TRUE(officer({}, Papel::Abordagem)->object()->get<SoundSource>());
    const Ref<PolicialDaBlitz> radio = officer({2, 0, 0}, Papel::Radio);
    EXPECT_FALSE(radio->object()->get<SoundSource>());
    // Nothing is asserted after this: a whistle order to an officer without a sound source just
    // has to return.
    radio->Apitar(moldes->ApitoCurto());
}

// AcaoEm sets the action's time and weight, and SoltarAcao takes the seconds a fade from full
// weight lasts; 0 drops it at once.
TEST_F(OfficerTest, TheActionFadesAsAskedAndMeasuringLeavesItAsItWas) {
    const Ref<PolicialDaBlitz> policial = officer();
    ASSERT_TRUE(policial->Acao(moldes->Andando()));
    policial->AcaoEm(0.3f, 1);
    policial->SoltarAcao(0);
    EXPECT_EQ(policial->PesoDaAcao(), 0);

    policial->PesarAcao(1);
    policial->SoltarAcao(0.5f);
    run(0.25);
    EXPECT_NEAR(policial->PesoDaAcao(), 0.5f, 0.05f);
    run(0.3);
    EXPECT_EQ(policial->PesoDaAcao(), 0);

    policial->AcaoEm(0.4f, 0.7f);
    policial->SoltarAcao(2);
    // Poses the bones for the time and weight just set, so that the hand read next is a fair
    // reference for the pose after measuring.
    policial->Animador()->evaluate(0);
    const Vec3 mao = policial->Animador()->bone(HumanBone::RightHand)->position();
    Vec3 quadril;
    // Measuring samples the clip at time 0 on this same officer, so it has to put back the time,
    // weight, pose and running fade, which the checks below compare one by one.
    ASSERT_TRUE(policial->MedirAcao(moldes->Andando(), 0, quadril));
    EXPECT_GT(quadril.y, 0.7f);
    EXPECT_NEAR(policial->TempoDaAcao(), 0.4f, 1e-4f);
    EXPECT_NEAR(policial->PesoDaAcao(), 0.7f, 1e-4f);
    EXPECT_TRUE(isNear(policial->Animador()->bone(HumanBone::RightHand)->position(), mao, 0.002f));
    run(1);
    // The fade's rate is fixed at 1 / 2 a second whatever weight it starts from: 0.7 - 0.5 = 0.2
    // after one second. A fade scaled to the starting weight would leave 0.35.
    EXPECT_NEAR(policial->PesoDaAcao(), 0.2f, 0.03f) << "the fade still runs";
}

// Distance is judged from the camera tagged as main. Hidden at 300 m and shown at 100 m, he has
// his limit somewhere between, and the short runs leave time for the check, which need not happen
// on each frame.
TEST_F(OfficerTest, FarFromTheScreensCameraHeIsHiddenAndComesBackWithinHalfASecond) {
    const Ref<SceneObject> olho = SceneObject::create("Camera");
    olho->setTag(Camera::kMainTag);
    olho->add<Camera>();
    const Ref<PolicialDaBlitz> policial = officer({0, 0, 300});
    run(0.6);
    EXPECT_TRUE(policial->Escondido());
    for (const Ref<Renderer>& r : policial->object()->getAllInChildren<Renderer>()) EXPECT_FALSE(r->enabled());
    policial->PorEm({0, 0, 100}, 0);
    run(0.55);
    EXPECT_FALSE(policial->Escondido());
    // Without this the loop below would pass on an empty list.
    EXPECT_FALSE(policial->object()->getAllInChildren<Renderer>().empty());
    for (const Ref<Renderer>& r : policial->object()->getAllInChildren<Renderer>()) EXPECT_TRUE(r->enabled());
}

// A wish such as QuerPare stays set throughout; what changes is the weight, which moves toward the
// wish or toward zero when his state forbids the gesture. At 3.2 a second the palm needs about
// 0.31 s and the radio at 2.6 about 0.38 s, so 0.5 s fills both, while 0.2 s of walking takes the
// radio only to 0.48.
TEST_F(OfficerTest, GesturesFadeInTurnAndStopWhileHeRunsOrRides) {
    const Ref<PolicialDaBlitz> policial = officer();
    policial->QuerRadio = policial->QuerPare = 1;
    run(0.5);
    EXPECT_EQ(policial->PesosDosGestos()[0], 1) << "the palm at 3.2 a second";
    EXPECT_EQ(policial->PesosDosGestos()[1], 1);
    policial->AndarAte({0, 0, 10}, 0, {});
    run(0.2);
    EXPECT_NEAR(policial->PesosDosGestos()[1], 1 - 2.6f * 0.2f, 0.03f) << "no radio while walking";
    EXPECT_EQ(policial->PesosDosGestos()[0], 1);
    policial->CorrerAte({0, 0, 30}, {});
    run(0.4);
    EXPECT_EQ(policial->PesosDosGestos()[0], 0) << "nothing while running";
    // Ends the run first, so that from here only being mounted keeps the palm down. Once he
    // dismounts it rises again without a new order.
    policial->PorEm({}, 0);
    policial->SetMontado(true);
    run(0.4);
    EXPECT_EQ(policial->PesosDosGestos()[0], 0);
    policial->SetMontado(false);
    policial->Olhar = policial->object();
    run(0.5);
    EXPECT_EQ(policial->PesosDosGestos()[0], 1);
    EXPECT_EQ(policial->PesosDosGestos()[4], 1);
}

TEST_F(OfficerTest, FarAtHisPostHeSleepsInThePoseHeShowsAndWakesForWhatWouldMoveHim) {
    const auto atPost = [&](Vec3 at) {
        const Ref<PolicialDaBlitz> policial = officer(at, Papel::Radio);
        KelsaVeiculos::SonoPorDistancia::Registrar(std::make_unique<KelsaBlitz::PolicialEmRepouso>(policial));
        return policial;
    };
    // A sleeping officer is recognised by his disabled animator.
    const auto asleep = [](const Ref<PolicialDaBlitz>& policial) { return !policial->Animador()->enabled(); };
    const auto hand = [](const Ref<PolicialDaBlitz>& policial) {
        return policial->Animador()->bone(HumanBone::LeftHand)->position();
    };
    // Seen from beside the player, so that a gesture would be written on him every frame.
    const Ref<SceneObject> olho = SceneObject::create("Camera");
    olho->setTag(Camera::kMainTag);
    olho->add<Camera>();
    // The direction (30, -0.6, 90) from (-30, 1.6, -30) ends at (0, 1, 60), the far officer's
    // chest height, so he is in view. He is about 95 m from the player, and the near one 10 m.
    olho->transform()->setPose({-30, 1.6f, -30}, Quat::look(Vec3{30, -0.6f, 90}.normalized()));
    const Ref<PolicialDaBlitz> far = atPost({0, 0, 60});
    const Ref<PolicialDaBlitz> near = atPost({-30, 0, -20});
    far->QuerRadio = 1;
    // The sleep scans from five seconds into the scene and wants two quiet seconds.
    run(8);
    ASSERT_TRUE(asleep(far));
    EXPECT_FALSE(asleep(near)) << "within 35 m of the player";
    // Never seen, yet kept with the radio at his shoulder, and not turned further frame after frame.
    const Vec3 held = hand(far);
    EXPECT_GT(held.y, 1.1f);
    run(1);
    // Exact equality is meant: with the animator off nothing resets the bones, so a gesture added
    // again on each frame would pile up and move the hand.
    EXPECT_EQ(hand(far), held);

    struct Case {
        const char* what;
        std::function<void(PolicialDaBlitz&)> wake;
        // Zero frames means the order itself must wake him before it returns; the others are
        // noticed by a check that gets two frames.
        int frames;
    } cases[] = {
        {"a walk, in the same call",
         [](PolicialDaBlitz& p) {
             p.AndarAte({0, 0, 62}, 0);
         },
         0},
        {"a gesture let go", [](PolicialDaBlitz& p) { p.QuerRadio = 0; }, 2},
        {"someone to look at", [&](PolicialDaBlitz& p) { p.Olhar = near->object(); }, 2},
        {"waving the traffic on", [](PolicialDaBlitz& p) { p.QuerAceno = 1; }, 2},
        {"being mounted, in the same call", [](PolicialDaBlitz& p) { p.SetMontado(true); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Undoes whatever the previous case did, including its walk, mount, look and gestures, so
        // the cases don't depend on their order.
        far->PorNoPosto();
        far->SetMontado(false);
        far->Olhar = nullptr;
        far->QuerRadio = 1;
        far->QuerAceno = 0;
        // He must really be asleep again first, or the check after the wake would pass for an
        // officer who never slept.
        ASSERT_TRUE(runUntil([&] { return asleep(far); }, 4));
        c.wake(*far);
        for (int i = 0; i < c.frames; ++i) frame();
        EXPECT_FALSE(asleep(far));
    }
}

TEST_F(OfficerTest, TheTemplatesAreBuiltOnceAndCopiesWakeUnderTheirParent) {
    EXPECT_TRUE(moldes->TemPolicial());
    EXPECT_TRUE(moldes->TemViatura());
    EXPECT_EQ(moldes->Parado()->name(), "Idle1");
    EXPECT_EQ(moldes->Andando()->name(), "WalkFwd");
    EXPECT_EQ(moldes->Correndo()->name(), "RunFwd");
    const Ref<SceneObject> viatura = moldes->NovaViatura({10, 0, 0}, Quat::identity(), nullptr);
    ASSERT_TRUE(viatura);
    EXPECT_TRUE(viatura->activeInHierarchy());
    EXPECT_EQ(viatura->name(), "Viatura da blitz");
    // The copy carries no scripts at all, not even disabled ones, and its kinematic body isn't
    // moved by forces.
    EXPECT_TRUE(viatura->getAllInChildren<Behaviour>(Inactive::Include).empty());
    EXPECT_TRUE(viatura->get<RigidBody>()->isKinematic());
    // Asked for on the ground, it stands on its tyres there: nothing holds its body up once its wheels are gone.
    float fundo = math::kInfinity;
    // Takes the lowest point of the enabled renderers only. If none were enabled the value would
    // stay infinite and the check below would fail.
    for (const Ref<Renderer>& parte : viatura->getAllInChildren<Renderer>())
        if (parte->enabled()) fundo = std::min(fundo, parte->bounds().min().y);
    EXPECT_NEAR(fundo, 0, 0.03f);

    // No town here: no cones, and one warning however often it is asked.
    EXPECT_FALSE(moldes->TemCone());
    EXPECT_FALSE(moldes->TemCone());
    EXPECT_FALSE(moldes->NovoCone({}, 0, nullptr));
    EXPECT_EQ(takeLog(LogLevel::Warning, "[Blitz] sem o MapaNq2"), 1);
}

TEST_F(OfficerTest, TheConeIsTheFirstSchoolConeThatMeasuresRight) {
    // The fixture built its templates before any map existed, so they are dropped and made anew
    // once the cones are in place. The 2.3 m cone is created first so that the search meets the
    // wrong size before the right one.
    moldes->Destruir();
    const Ref<SceneObject> mapa = SceneObject::create("MapaNq2");
    const auto cone = [&](const char* nome, float altura) {
        const Ref<SceneObject> c = SceneObject::create(nome, mapa.get());
        c->transform()->setLocalScale({0.4f, altura, 0.4f});
        MeshRenderer::addTo(*c, primitives::cube(), {Material::lit("Laranja", Color::hex(0xff6600), 0.2f)});
    };
    cone("Cone", 2.3f);
    cone("Cone.001", 0.7f);
    moldes = std::make_unique<MoldesDaBlitz>(SceneObject::create("Dono"));
    ASSERT_TRUE(moldes->TemCone());
    EXPECT_EQ(takeLog(LogLevel::Warning, "o cone 'Cone' mediu 2.30 m"), 1);
    EXPECT_NEAR(moldes->AlturaDoCone(), 0.7f, 1e-4f);
    const Ref<SceneObject> copia = moldes->NovoCone({3, 0, 4}, 90, nullptr);
    ASSERT_TRUE(copia);
    EXPECT_EQ(copia->name(), "Cone");
    EXPECT_EQ(copia->layer(), Physics::kIgnoreRaysLayer);
    EXPECT_NEAR(copia->get<RigidBody>()->mass(), 2.5f, 1e-4f);
    // A cube scaled to 0.7 m has its origin at its middle and would reach down to -0.35 if copied
    // as it is, so the template has to shift it up.
    const Bounds caixa = copia->getInChildren<Renderer>()->bounds();
    EXPECT_NEAR(caixa.min().y, 0, 0.01f) << "its origin is the centre of its base";
    EXPECT_TRUE(isNear(caixa.center.flat(), {3, 0, 4}, 0.01f));
}

// The times are start and end pairs in seconds, sampled at 22050 a second. Both lengths include
// 0.06 s after the last end: 0.48 * 22050 = 10584, and 1.01 * 22050 = 22270.5, rounded up to
// 22271.
TEST(WhistleTest, TheBlastsHaveTheirLengthsSilencesAndTheSameSamplesEveryTime) {
    const std::array<float, 2> curto{0, 0.42f};
    const std::array<float, 4> duplo{0, 0.2f, 0.32f, 0.95f};
    const std::vector<float> a = MoldesDaBlitz::AmostrasDoApito(curto);
    const std::vector<float> b = MoldesDaBlitz::AmostrasDoApito(duplo);
    ASSERT_EQ(a.size(), 10584u);
    ASSERT_EQ(b.size(), 22271u);
    EXPECT_EQ(a.front(), 0);
    EXPECT_LT(std::abs(a[size_t(0.4195 * 22050)]), 0.05f) << "the release ends near silence";
    EXPECT_EQ(a.back(), 0);
    // The projection only affects the comparison, so the result is the signed sample and needs abs
    // again below.
    const float forte = *std::ranges::max_element(a, {}, [](float s) { return std::abs(s); });
    EXPECT_GT(std::abs(forte), 0.4f);
    EXPECT_LT(std::abs(forte), 1);
    // The pause runs from 0.2 to 0.32 s; a millisecond is left out at each end to stay clear of
    // the blasts' edges.
    for (size_t i = size_t(0.201 * 22050); i < size_t(0.319 * 22050); ++i) ASSERT_EQ(b[i], 0) << i;
    EXPECT_EQ(MoldesDaBlitz::AmostrasDoApito(curto), a);
}

} // namespace
