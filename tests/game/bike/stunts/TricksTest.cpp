/*
 * Exercises the stunts a rider can do on a bike, from wheelie tricks, burnout, drift and peg
 * scraping to lifting the rear, along with the timer, dial, banners and panel that report them.
 * The plain tests call catalogue, timer and geometry functions directly. The fixture tests mount a
 * bike, hold keys or pin a wheelie angle, run frames, and then read the controller, the stunt
 * components and the rider's bones. The armed trick and the loaded catalogue are static state
 * shared between calls, and a pinned wheelie stays pinned until its limits are reset, so the order
 * of arming, holding and releasing matters.
 */
#include "../rider/RidingYard.h"

#include "engine/animation/Animator.h"
#include "engine/animation/HumanSkeleton.h"
#include "engine/platform/Settings.h"
#include "engine/platform/Window.h"
#include "engine/render/Shader.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiRect.h"
#include "game/bike/falls/EfeitosDaRaspada.h"
#include "game/bike/falls/RastrosDaRaspada.h"
#include "game/bike/physics/BikerAnimationController.h"
#include "game/bike/physics/SkidmarkController.h"
#include "game/bike/stunts/BorrachaoEmMovimento.h"
#include "game/bike/stunts/BotaoDoRL.h"
#include "game/bike/stunts/CatalogoDeManobras.h"
#include "game/bike/stunts/DriftComPeNoChao.h"
#include "game/bike/stunts/EquilibrioDoGrau.h"
#include "game/bike/stunts/EstriboNoAsfalto.h"
#include "game/bike/stunts/ManobrasDaMoto.h"
#include "game/bike/stunts/MovimentoDoCorpo.h"
#include "game/bike/stunts/PainelDeManobras.h"
#include "game/bike/stunts/PoseDaMaoNoAsfalto.h"
#include "game/bike/stunts/PoseDePeNoBanco.h"
#include "game/bike/stunts/PoseDoBorrachao.h"
#include "game/bike/stunts/PoseDoRL.h"
#include "game/bike/stunts/RLDaMoto.h"
#include "game/bike/stunts/TempoDeGrau.h"
#include "game/boot/Pausa.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/PoliceChaseForKqoVehicleAI.h"
#include "game/police/TempoDeFuga.h"

#include <deque>
#include <set>

namespace {

using namespace KelsaBikeIntegration;

class TricksTest : public RidingYard {
protected:
    // Dereferences the result of `EstadoDe`, which is null for a bike that has no state, so call
    // it while the current bike is known to the tricks.
    const ManobrasDaMoto::Estado& estado() const { return *ManobrasDaMoto::Instancia()->EstadoDe(bike); }
    static int indice(std::string_view nome) {
        return ManobrasDaMoto::IndicePorNome(*CatalogoDeManobras::Carregar(), nome);
    }
    // The effective angle counts once it is above zero; until then the bike's configured angle
    // stands in. It belongs to the current bike, so ask again after parking another.
    float balance() const {
        return controller().effectiveWheelieBalanceAngle > 0 ? controller().effectiveWheelieBalanceAngle
                                                             : controller().bikeWheelie.balanceAngle;
    }
    /// Held in the start window, at 20 km/h.
    void wheelie(float shareOfBalance, double seconds) { holdWheelie(shareOfBalance * balance(), 20 / 3.6f, seconds); }
};

TEST(TrickCatalogueTest, WithoutTheAssetItIsTheSixBuiltInTricks) {
    CatalogoDeManobras::NoBoot();
    const Asset<CatalogoDeManobras> catalogo = CatalogoDeManobras::Carregar();
    ASSERT_TRUE(catalogo);
    // A second load returns the same asset, so callers share one catalogue until `NoBoot` is
    // called.
    EXPECT_EQ(catalogo, CatalogoDeManobras::Carregar());
    std::vector<std::string> nomes;
    for (const ManobraDeMoto& m : catalogo->Manobras) nomes.push_back(m.Nome);
    EXPECT_EQ(nomes, (std::vector<std::string>{"Mao solta", "Sem as maos", "Mao no asfalto", "Pes no banco",
                                               "Chute no vento", "Dedinho e chute"}));
    EXPECT_TRUE(catalogo->Ativo);
    EXPECT_EQ(catalogo->FracaoDeEntrada, 0.75f);
    EXPECT_EQ(catalogo->TempoNoGrauParaComecar, 0.25f);

    // A trick's own start delay and margin win only when they are 0 or more.
    EXPECT_EQ(ManobrasDaMoto::TempoParaComecar(*catalogo, 0), 0.25f);
    // Trick 4 brings its own delay of 0.2 s, and trick 2 its own margin of 4; trick 0 has neither
    // and gets the catalogue's 0.25 s and 18.
    EXPECT_EQ(ManobrasDaMoto::TempoParaComecar(*catalogo, 4), 0.2f);
    EXPECT_EQ(ManobrasDaMoto::MargemDaQueda(*catalogo, 2), 4);
    EXPECT_EQ(ManobrasDaMoto::MargemDaQueda(*catalogo, 0), 18);

    // A limb that sets no sole, or no limb at all, falls back to the default point on the bike for
    // its side: 0 is left, 1 is right.
    MembroDaManobra semSola;
    EXPECT_EQ(CatalogoDeManobras::SolaDe(&semSola, 1), CatalogoDeManobras::SolaNaMotoDireita);
    EXPECT_EQ(CatalogoDeManobras::SolaDe(nullptr, 0), CatalogoDeManobras::SolaNaMotoEsquerda);
    EXPECT_EQ(CatalogoDeManobras::InclinacaoDosPesDe(nullptr, nullptr), 0);

    // Dropping the catalogue makes the next load build another one, so a handle taken earlier is
    // no longer the one in use.
    CatalogoDeManobras::NoBoot();
    EXPECT_NE(catalogo, CatalogoDeManobras::Carregar());
}

TEST(TrickSelectionTest, TogglingPartsArmsAndDisarmsTheCombination) {
    CatalogoDeManobras::NoBoot();
    ManobrasDaMoto::NoBoot();
    const auto& c = *CatalogoDeManobras::Carregar();
    // These are positions in the catalogue's list. The last one, "Dedinho e chute", is the
    // combination of the other two, which is why toggling its parts leads to and from it.
    const int maoSolta = 0, chute = 4, dedinho = 5;
    // Each row: armed before, toggled, armed after.
    for (const auto& [antes, toque, depois] : std::vector<std::array<int, 3>>{{-1, maoSolta, maoSolta},
                                                                              {maoSolta, maoSolta, -1},
                                                                              {maoSolta, chute, dedinho},
                                                                              {chute, maoSolta, dedinho},
                                                                              {dedinho, maoSolta, chute},
                                                                              {dedinho, chute, maoSolta},
                                                                              {dedinho, 1, 1},
                                                                              {3, -1, -1}}) {
        // Selecting sets the starting point outright, so a row doesn't depend on the one before.
        // With 5 armed, toggling 0 takes that part away and leaves 4, while toggling the unrelated
        // 1 replaces the whole combination. Toggling the armed trick itself disarms it, and -1
        // disarms whatever was armed.
        ManobrasDaMoto::Selecionar(antes);
        ManobrasDaMoto::Alternar(toque);
        EXPECT_EQ(ManobrasDaMoto::Selecionada(), depois) << antes << " then " << toque;
    }
    ManobrasDaMoto::Selecionar(dedinho);
    // A part counts as armed while its combination is, so both parts answer true here although the
    // selected index is 5.
    EXPECT_TRUE(ManobrasDaMoto::Armou(maoSolta));
    EXPECT_TRUE(ManobrasDaMoto::Armou(chute));
    EXPECT_FALSE(ManobrasDaMoto::Armou(1));
    // On both wheels it is itself; with the front up, its wheelie part.
    EXPECT_EQ(ManobrasDaMoto::Efetiva(c, 2), dedinho);
    EXPECT_EQ(ManobrasDaMoto::Efetiva(c, 5), maoSolta);
}

TEST(WheelieTimerTest, TimesAreTruncatedAndMinutesNeverRollOver) {
    // 75.38 s is one minute and 15.38 s, shown as 15.3 because the tenths are cut, not rounded.
    // Negative times show as zero, and an hour stays at 60 minutes.
    for (const auto& [segundos, texto] : std::vector<std::pair<float, std::string>>{{75.38f, "01:15.3"},
                                                                                    {0, "00:00.0"},
                                                                                    {-4, "00:00.0"},
                                                                                    {3600, "60:00.0"},
                                                                                    {6000, "100:00.0"},
                                                                                    {14.99f, "00:14.9"}})
        EXPECT_EQ(TempoDeGrau::Formatar(segundos), texto) << segundos;
    // `Mudou` compares the digits to be shown with those in `mostrado` and stores the new ones
    // when they differ. Thus 15.02 and 15.08 both read 15.0 and count as one, and 15.1 is the next
    // change.
    TempoDeGrau::Tripla mostrado = TempoDeGrau::k_Nada;
    EXPECT_TRUE(TempoDeGrau::Mudou(15.02f, mostrado));
    EXPECT_FALSE(TempoDeGrau::Mudou(15.08f, mostrado));
    EXPECT_TRUE(TempoDeGrau::Mudou(15.1f, mostrado));
}

TEST(BodySwayTest, FollowsOnlyTheSteeringWithoutSwayAndRepeatsEveryThousandAndTwentyFourSeeds) {
    CatalogoDeManobras catalogo;
    // With sway at zero what remains comes from the steering alone, so the totals must equal their
    // curve shares exactly and the vertical and pitch movements must vanish.
    catalogo.Balanco = 0;
    MovimentoDoCorpo quieto(7);
    BalancoDoCorpo r;
    // The curve is eased toward the steering instead of jumping, so a full second at full lock is
    // run before it is expected past 0.9.
    for (int i = 0; i < 60; ++i) r = quieto.Atualizar(1, 1.0f / 60, &catalogo);
    EXPECT_EQ(r.Lateral, r.LateralDaCurva);
    EXPECT_EQ(r.Rolagem, r.RolagemDaCurva);
    EXPECT_EQ(r.GiroDaCabeca, 12 * r.Curva);
    EXPECT_EQ(r.Vertical, 0);
    EXPECT_EQ(r.Arfagem, 0);
    EXPECT_GT(r.Curva, 0.9f);
    EXPECT_FALSE(r.Vezes(0).Algum());

    catalogo.Balanco = 1;
    // Seeds 5 and 1029 differ by 1024 and must give the same movement; seed 6 must not. Pitch is
    // compared because it has no steering share, so it shows the seeded sway alone.
    MovimentoDoCorpo a(5), b(5 + 1024), c(6);
    BalancoDoCorpo ra, rb, rc;
    for (int i = 0; i < 90; ++i) {
        ra = a.Atualizar(0.3f, 1.0f / 60, &catalogo);
        rb = b.Atualizar(0.3f, 1.0f / 60, &catalogo);
        rc = c.Atualizar(0.3f, 1.0f / 60, &catalogo);
    }
    EXPECT_EQ(ra.Arfagem, rb.Arfagem);
    EXPECT_NE(ra.Arfagem, rc.Arfagem);
    const float curva = a.Curva();
    // A step of zero time must leave the curve where it is, even with the steering thrown to the
    // other side.
    a.Atualizar(-1, 0, &catalogo);
    EXPECT_EQ(a.Curva(), curva);
}

TEST(PoseGeometryTest, ReachIsKeptWithinItsBoundsAlongTheSameLine) {
    using Geo = PoseDaMaoNoAsfalto;
    // A zero offset has no direction to stretch along, so the result points straight up at the
    // minimum reach. Other offsets keep their direction: 0.1 grows to 0.3 and 2 shrinks to 0.97.
    EXPECT_EQ(Geo::LimitarAlcance({0, 0, 0}, 0.3f, 0.97f), Vec3(0, 0.3f, 0));
    EXPECT_TRUE(approximately(Geo::LimitarAlcance({0, 0, 0.1f}, 0.3f, 0.97f), {0, 0, 0.3f}));
    EXPECT_TRUE(approximately(Geo::LimitarAlcance({2, 0, 0}, 0.3f, 0.97f), {0.97f, 0, 0}));
    EXPECT_EQ(Geo::Suave5(0.5f), 0.5f);
    // Input past 1 is clamped before easing; the bare curve would run far beyond its end.
    EXPECT_EQ(Geo::Suave5(2), 1);
}

TEST_F(TricksTest, TheSeatPoseMeasuresEachAnkleFromItsOwnSole) {
    HumanShape shape = HumanShape::standard();
    const float left = shape[HumanBone::LeftFoot].y;
    // Setting one foot 3 cm lower makes the sides tell apart: a height measured once and used for
    // both ankles would fail one of the checks below.
    shape[HumanBone::RightFoot].y = left - 0.03f;
    const auto skeleton = makeAsset<HumanSkeleton>("lopsided", shape);
    const Ref<SceneObject> model = SceneObject::create("lopsided rider");
    skeleton->createBones(*model->transform());
    const Ref<Animator> animator = model->add<Animator>();
    animator->setSkeleton(skeleton);

    PoseDePeNoBanco::Corpo corpo;
    ASSERT_TRUE(PoseDePeNoBanco::Capturar(corpo, animator));
    EXPECT_NEAR(corpo.AlturaDoTornozelo[0], left, 1e-5f);
    EXPECT_NEAR(corpo.AlturaDoTornozelo[1], left - 0.03f, 1e-5f);
}

// The tricks are kept across scenes, and every city brings its own bikes.
TEST_F(TricksTest, ABikeThatIsGoneTakesItsStateWithIt) {
    getOn();
    wheelie(0.85f, 0.2);
    // Keeps a reference to the first bike, because parking the next one replaces `bike` and the
    // old one could no longer be asked about.
    const Ref<LqmBikeDriveSource> gone = bike;
    ASSERT_NE(ManobrasDaMoto::Instancia()->EstadoDe(gone), nullptr);
    park("Vevir");
    EXPECT_EQ(ManobrasDaMoto::Instancia()->EstadoDe(gone), nullptr);
    EXPECT_NE(ManobrasDaMoto::Instancia()->EstadoDe(bike), nullptr);
}

TEST_F(TricksTest, AFingerGunRisesInAWheelieWhileTheOtherHandKeepsItsGrip) {
    getOn();
    ManobrasDaMoto::Selecionar(indice("Mao solta"));
    // The first 0.2 s falls short of the 0.25 s delay; the second brings the total to 0.4 s, so
    // the trick has begun. Another 0.5 s then covers the 0.45 s its weight needs to reach 1.
    wheelie(0.85f, 0.2);
    EXPECT_EQ(estado().Atual, -1) << "starts only after a quarter second in the window";
    wheelie(0.85f, 0.2);
    EXPECT_EQ(estado().Atual, 0);
    wheelie(0.85f, 0.5);
    EXPECT_NEAR(estado().Peso, 1, 1e-4f) << "weighs in over 0.45 s";
    EXPECT_GT(at(HumanBone::LeftHand).y, at(HumanBone::LeftShoulder).y) << "the left hand is up";
    EXPECT_LT(distance(at(HumanBone::RightHand), bike->MaoNaManoplaIdeal(1)->position), 0.03f);
    EXPECT_GT(ManobrasDaMoto::PesoDaManobra(bike), 0.99f);

    // Under the hold fraction it leaves, and no trick may start for the interval.
    wheelie(0.4f, 0.1);
    EXPECT_TRUE(estado().Saindo);
    wheelie(0.4f, 0.4);
    EXPECT_EQ(estado().Atual, -1);
    wheelie(0.85f, 0.5);
    EXPECT_EQ(estado().Atual, -1);
    wheelie(0.85f, 0.6);
    EXPECT_EQ(estado().Atual, 0);
}

TEST_F(TricksTest, AHeldThrottleHoldsTheTrickBackAndHeIsToldOnceAWheelieToLetGo) {
    using KelsaTrabalhos::AvisoDeAcao;
    getOn();
    // Compares the banner's current text, so it answers whether the message is showing now, not
    // whether it was ever shown.
    const auto told = [] { return AvisoDeAcao::MensagemAtual() == "SOLTE O GÁS PARA A MANOBRA"; };
    hold(Key::W);
    wheelie(0.85f, 0.6);
    EXPECT_FALSE(told()) << "nothing armed, nothing to say";

    ManobrasDaMoto::Selecionar(indice("Mao solta"));
    wheelie(0.85f, 0.6);
    EXPECT_EQ(estado().Atual, -1);
    EXPECT_TRUE(told());
    // Clearing the banner by hand makes the next check prove that the message isn't sent again, as
    // the old text can't be mistaken for a new one.
    AvisoDeAcao::Limpar();
    wheelie(0.85f, 0.6);
    EXPECT_FALSE(told()) << "once a wheelie";

    hold(Key::W, false);
    wheelie(0.85f, 0.5);
    EXPECT_EQ(estado().Atual, 0);

    // Down again and up again, he is told again; the hint goes once the trick runs, and once the front is down.
    const auto upAgainOnTheThrottle = [&] {
        ManobrasDaMoto::Selecionar(-1);
        wheelie(0, 1.5);
        ManobrasDaMoto::Selecionar(indice("Mao solta"));
        hold(Key::W);
        wheelie(0.85f, 0.6);
    };
    upAgainOnTheThrottle();
    EXPECT_TRUE(told());
    hold(Key::W, false);
    wheelie(0.85f, 0.5);
    ASSERT_EQ(estado().Atual, 0);
    EXPECT_FALSE(told()) << "the trick runs";

    upAgainOnTheThrottle();
    ASSERT_TRUE(told());
    // The front comes down with W still held and the trick still armed, so the end of the wheelie
    // is what removes the hint here.
    wheelie(0, 0.2);
    EXPECT_FALSE(told()) << "the front is down";
    hold(Key::W, false);
}

TEST_F(TricksTest, NoHandsWaitsPastBalanceAndTheThrottleBringsTheHandsBack) {
    getOn();
    ManobrasDaMoto::Selecionar(indice("Sem as maos"));
    wheelie(0.9f, 0.6);
    EXPECT_EQ(estado().Atual, -1) << "only past the balance angle";
    // Two degrees past the balance is used because this trick, unlike the one-handed one, doesn't
    // start at 0.9 of it.
    holdWheelie(balance() + 2, 20 / 3.6f, 1);
    ASSERT_EQ(estado().Atual, 1);
    // The request is answered with true while the hands are off, and also sets the trick leaving.
    // Without the request, the same call on the same bike answers false.
    EXPECT_TRUE(ManobrasDaMoto::PrepararParaAcelerar(bike->Controlador(), true));
    EXPECT_TRUE(estado().Saindo);
    EXPECT_FALSE(ManobrasDaMoto::PrepararParaAcelerar(bike->Controlador(), false));
}

TEST_F(TricksTest, TheLeftPalmGoesDownToTheRoadInASteepWheelieAndTheRightHandStaysOnItsGrip) {
    for (const std::string_view id : {"Vevir", "R1250"}) {
        SCOPED_TRACE(id);
        park(id);
        getOn();
        ManobrasDaMoto::Selecionar(indice("Mao no asfalto"));
        // Pins the bike at 70 degrees and 4 m/s long enough for the trick to start and the palm to
        // get all the way to the road.
        holdWheelie(70, 4, 3);
        ASSERT_EQ(estado().Atual, 2);
        const auto& memoria = estado().MemoriaNaMao;
        EXPECT_GT(memoria.PesoDoContato, 0.9f);
        EXPECT_LT(at(HumanBone::LeftHand).y, 0.15f) << "the palm is on the road";
        EXPECT_GT(at(HumanBone::Hips).y, 0.25f) << "the hips stay off it";
        EXPECT_LT(distance(at(HumanBone::RightHand), bike->MaoNaManoplaIdeal(1)->position), 0.05f);
        EXPECT_TRUE(memoria.Raspando);
        EXPECT_TRUE(estado().RaspandoNoChao) << "and dust flies";

        // Steering right by 0.3 ends it.
        hold(Key::D);
        holdWheelie(70, 4, 1.5);
        hold(Key::D, false);
        EXPECT_EQ(estado().Atual, -1);
        // The armed trick is static and would carry over to the next bike. The infinite limit and
        // zero minimum undo the angle that `holdWheelie` pinned.
        ManobrasDaMoto::Selecionar(-1);
        controller().externalWheelieLimit = math::kInfinity;
        controller().externalWheelieMin = 0;
    }
}

TEST_F(TricksTest, HeStandsOnTheSeatOnTiptoeWithBothHandsOnTheGrips) {
    for (const std::string_view id : {"Vevir", "R1250"}) {
        SCOPED_TRACE(id);
        park(id);
        getOn();
        ManobrasDaMoto::Selecionar(indice("Pes no banco"));
        // 1.6 s leaves room for the start delay and then the 0.9 s the rider takes to stand up.
        wheelie(0.85f, 1.6);
        ASSERT_EQ(estado().Atual, 3);
        ASSERT_TRUE(estado().CorpoNoBanco.Pronto);
        EXPECT_NEAR(estado().Peso, 1, 1e-4f) << "up in 0.9 s";
        // The seat points are fixed in the leaning body's space, so they are turned into world
        // positions through this transform before being compared with the bones.
        const Transform& body = *controller().bikeReferences.LeanTransform;
        for (int side = 0; side < 2; ++side) {
            const Vec3 sole = body.transformPoint(CatalogoDeManobras::SolaDe(nullptr, side, &body));
            const Vec3 ankle = at(side == 0 ? HumanBone::LeftFoot : HumanBone::RightFoot);
            EXPECT_LT(distance(ankle, sole), 0.25f) << "foot " << side << " on the seat";
            EXPECT_LT(distance(at(side == 0 ? HumanBone::LeftHand : HumanBone::RightHand),
                               bike->MaoNaManoplaIdeal(side)->position),
                      0.05f)
                << "hand " << side << " on its grip";
        }
        const Vec3 seat = bike->PontoDoBancoParaManobra();
        // Both heights are taken in the bike's own space. The bike is pitched up, so world height
        // would mix the distance along the seat into the distance above it.
        EXPECT_GT(body.inverseTransformPoint(at(HumanBone::Hips)).y, body.inverseTransformPoint(seat).y + 0.2f)
            << "the hips are up off the seat";
        ManobrasDaMoto::Selecionar(-1);
        controller().externalWheelieLimit = math::kInfinity;
        controller().externalWheelieMin = 0;
    }
}

TEST_F(TricksTest, TheShowBurnoutStandsHimUpAndCreepsOnWithItsTailWagging) {
    getOn();
    // Throttle and brake together make the burnout; Up, pressed later, is the separate request for
    // the standing show. That is why the stance weight is still zero after the first half second.
    hold(Key::W);
    hold(Key::S);
    run(0.5);
    const Ref<BorrachaoEmMovimento> burnout = bike->get<BorrachaoEmMovimento>();
    ASSERT_TRUE(burnout) << "every ridden bike gets one";
    EXPECT_TRUE(burnout->NoBorrachao());
    EXPECT_EQ(burnout->PesoDePe(), 0) << "no stance without the request";
    hold(Key::Up);
    run(0.36);
    EXPECT_EQ(burnout->PesoDePe(), 1) << "up in 0.35 s";
    // The tail swings back and forth, so one reading could fall where it crosses the middle. The
    // largest values over 240 frames are kept instead.
    float wag = 0, width = 0;
    for (int i = 0; i < 240; ++i) {
        frame();
        wag = math::max(wag, math::abs(burnout->Abano()));
        width = math::max(width, controller().skidmarkController->SkidmarkWidth);
    }
    EXPECT_NEAR(controller().localBikeVelocity.z, 2.5f, 0.3f);
    EXPECT_GT(wag, 0.5f);
    // The swing is bounded at 6 degrees; the extra hundredth allows for rounding.
    EXPECT_LE(wag, 6.01f);
    EXPECT_GE(width, 0.09f);
    EXPECT_GT(PoseDoBorrachao::PesoDaPose(bike), 0.99f);
    // Releasing Up alone ends the rolling and the pose while throttle and brake are still held, so
    // the stance is shown to depend on its own key.
    hold(Key::Up, false);
    run(1.5);
    EXPECT_FALSE(burnout->Rolando());
    EXPECT_EQ(PoseDoBorrachao::PesoDaPose(bike), 0);
    hold(Key::W, false);
    hold(Key::S, false);
    run(0.2);
    // Both values live on the controller, not on the burnout, so they have to be back at zero once
    // it ends or they would go on steering the bike.
    EXPECT_EQ(controller().burnoutRollSpeed, 0);
    EXPECT_EQ(controller().externalYawRate, 0);
}

TEST_F(TricksTest, HandBrakeThrottleAndLeftSpinHimAboutHisLeftFootAndLetGoOfEveryLever) {
    getOn();
    const Ref<DriftComPeNoChao> drift = bike->Controlador()->get<DriftComPeNoChao>();
    ASSERT_TRUE(drift) << "every ridden bike gets one";
    // Moves the hand brake, throttle and one steering key together, so a press and its release
    // always cover the same three keys.
    const auto press = [&](Key side, bool down) {
        hold(Key::Space, down);
        hold(Key::W, down);
        hold(side, down);
    };
    press(Key::D, true);
    run(0.5);
    EXPECT_FALSE(drift->Ativo()) << "never to the right";
    press(Key::D, false);
    // Gives the bike a moment without input, so the left-hand attempt starts apart from the
    // right-hand one.
    run(0.3);

    press(Key::A, true);
    run(0.2);
    ASSERT_TRUE(drift->Ativo());
    // `Girou` accumulates the angle turned, so the rate is the difference over the half second: 80
    // degrees in 0.5 s is 160 a second. Starting after the first 0.2 s leaves the entry out of it.
    const float before = drift->Girou();
    run(0.5);
    EXPECT_NEAR((drift->Girou() - before) / 0.5f, 160, 12) << "degrees a second, to the left";
    EXPECT_GT(lean(), 22) << "leaning into it, by 25 degrees";
    // The search takes in inactive objects as well, so the rig is found whatever its object's
    // state.
    const auto rig = controller().getInChildren<Brivo_Pro::BikerAnimationController>(Inactive::Include);
    ASSERT_TRUE(rig);
    EXPECT_GT(rig->externalChestForward, 14);
    EXPECT_TRUE(bike->PeEsquerdoNoChao()) << "the left foot is down";

    press(Key::A, false);
    run(0.5);
    EXPECT_FALSE(drift->Ativo());
    EXPECT_EQ(rig->externalChestForward, 0) << "or he stays bent over after it";
    EXPECT_EQ(rig->externalBodyLeanScale, 1);
    EXPECT_EQ(controller().externalYawRate, 0);
    EXPECT_FALSE(controller().externalYawPivot);
}

TEST_F(TricksTest, ABikeWithoutItsRiderBridgeStillDriftsWhenCodeHoldsTheCommand) {
    getOn();
    const Ref<DriftComPeNoChao> drift = bike->Controlador()->get<DriftComPeNoChao>();
    ASSERT_TRUE(drift);
    // Turns off the component that carries the rider's input, so the drift can start only through
    // the flag set next. The drift component sits on the controller's object and keeps running.
    bike->setEnabled(false);
    drift->SeguradoPorCodigo = true;
    run(0.3);
    EXPECT_TRUE(drift->Ativo());
    EXPECT_LT(controller().externalYawRate, -100) << "turning to the left";
    drift->SeguradoPorCodigo = false;
    run(0.5);
    EXPECT_FALSE(drift->Ativo());
    EXPECT_EQ(controller().externalYawRate, 0);
}

TEST_F(TricksTest, AFlickDipsTheBikeAndTheLowPegScrapesNearFullLean) {
    getOn();
    const Ref<EstriboNoAsfalto> pegs = EstriboNoAsfalto::Instancia();
    ASSERT_TRUE(pegs);
    const auto lean = [&] {
        // Euler angles may come back as 350 for a lean of 10 to the other side; `deltaAngle` turns
        // that into -10, so the absolute value taken later is the real lean.
        return math::deltaAngle(0, controller().bikeReferences.LeanTransform->localEulerAngles().z);
    };
    // Steers one way while setting the speed back to 70 km/h before each frame, so neither braking
    // nor scrubbing changes the conditions. The results are passed by reference and only ever
    // grow, so they span both calls.
    const auto ride = [&](Key side, double seconds, float& deepest, bool& scraped, float& dip) {
        hold(side);
        for (int i = 0; i < int(seconds / kFrame); ++i) {
            bike->get<RigidBody>()->setVelocity(bike->BikeFlatForward() * (70 / 3.6f));
            frame();
            deepest = math::max(deepest, math::abs(lean()));
            Vec3 p, n;
            scraped = scraped || EstriboNoAsfalto::Raspando(bike, true, p, n) ||
                      EstriboNoAsfalto::Raspando(bike, false, p, n);
            dip = math::max(dip, controller().bikeSuspension.afundarExtra);
        }
        hold(side, false);
    };
    float deepest = 0, dip = 0;
    bool scraped = false;
    ride(Key::A, 1.5, deepest, scraped, dip);
    // Follows the left turn at once, with no pause upright. The flick has to begin from deep lean
    // to earn the full dip, and the dip is what brings the low peg down to the road.
    ride(Key::D, 0.8, deepest, scraped, dip);
    EXPECT_GE(deepest, controller().bikeSettings.maxLeanAngle - 0.5f);
    EXPECT_NEAR(dip, 0.08f, 0.002f) << "a full flick from past 35 degrees dips 8 cm";
    EXPECT_TRUE(scraped) << "at the limit, during the dip";
    // Index 1 is the right side. Its marks object may be absent, so it is tested before its count
    // is read.
    const EstriboNoAsfalto::Estado& e = *pegs->EstadoDe(bike);
    EXPECT_TRUE(e.Lados[1].Rastros && e.Lados[1].Rastros->Escritos() > 0) << "the right peg marked the road";

    // Slow, it never scrapes and the dip eases back.
    scraped = false;
    run(2);
    EXPECT_EQ(controller().bikeSuspension.afundarExtra, 0);
}

// These effects are built directly and need no bike, so they run on the general game fixture.
class ScrapeEffectsTest : public GameTest {};

TEST_F(ScrapeEffectsTest, SparksHissAndMarksFollowTheirRules) {
    // Built without any of its four assets, so what is checked is the volume and pitch logic and
    // its fading.
    KelsaBikeIntegration::EfeitosDaRaspada efeitos(nullptr, nullptr, nullptr, nullptr, 1, 0.8f, "prova");
    efeitos.Raspar({}, Vec3::back(), 0, 1);
    EXPECT_FLOAT_EQ(efeitos.VolumeAlvo(), 0.75f);
    EXPECT_FLOAT_EQ(efeitos.PitchAlvo(), 1.3f);
    // Scraping sets targets only; the update moves the real volume toward them, and one second is
    // enough to arrive.
    efeitos.Atualizar(1);
    EXPECT_FLOAT_EQ(efeitos.Volume(), 0.75f);
    efeitos.Parar();
    efeitos.Atualizar(0.2f);
    EXPECT_FALSE(efeitos.Ativo()) << "silent 0.2 s after it stops";

    // The requested size is held between 16 and 8192 segments: 4 is raised, 10000 is cut, and 512
    // stays as asked.
    for (const auto& [asked, ring] : std::vector<std::pair<int, int>>{{4, 16}, {10000, 8192}, {512, 512}}) {
        KelsaBikeIntegration::RastrosDaRaspada marcas(Shader::find("Kelsa/Moto/Rastro da Raspada"), asked, 90, 0.2f,
                                                      1.9f, 0.55f, 0.85f, "prova");
        EXPECT_EQ(marcas.Segmentos(), ring);
    }
    KelsaBikeIntegration::RastrosDaRaspada marcas(Shader::find("Kelsa/Moto/Rastro da Raspada"), 16, 90, 0.2f, 1.9f,
                                                  0.55f, 0.85f, "prova");
    marcas.Marcar({}, Vec3::up(), Vec3::forward(), 0.035f, 1, 0);
    // The first mark only sets the starting point. At 0.1 m no segment is laid yet, while 0.25 m
    // from the start is far enough for one.
    marcas.Marcar({0, 0, 0.1f}, Vec3::up(), Vec3::forward(), 0.035f, 1, 0);
    EXPECT_EQ(marcas.Escritos(), 0) << "nothing before a step of travel";
    marcas.Marcar({0, 0, 0.25f}, Vec3::up(), Vec3::forward(), 0.035f, 1, 0);
    EXPECT_EQ(marcas.Escritos(), 1);
    EXPECT_TRUE(marcas.Visivel());
    marcas.Marcar({0, 0, 5}, Vec3::up(), Vec3::forward(), 0.035f, 1, 1);
    EXPECT_EQ(marcas.Escritos(), 1) << "a jump starts a new strip without a long quad";
    // The last mark was made at time 1 and marks live 90 s; with the half second added that gives
    // 91.5, so 91.6 is just past the moment of hiding.
    marcas.Atualizar(91.6f);
    EXPECT_FALSE(marcas.Visivel()) << "hidden half a second after the newest mark has lived out";
}

TEST_F(TricksTest, HoldingERaisesTheRearOnTheFrontBrakeAndTooMuchThrowsHimOff) {
    getOn();
    const Ref<RLDaMoto> rl = bike->Controlador()->get<RLDaMoto>();
    ASSERT_TRUE(rl) << "on every bike";
    EXPECT_NEAR(rl->EquilibrioGraus(), 57.26f, 0.01f);
    ASSERT_TRUE(BotaoDoRL::Botao() && BotaoDoRL::Botao()->object()->activeSelf()) << "the RL button shows";

    // At 30 km/h a short pull raises the rear while staying under the balance, so he can still
    // come down on both wheels.
    launch(30 / 3.6f);
    hold(Key::E);
    run(0.3);
    EXPECT_TRUE(rl->DonoDoFreio());
    EXPECT_TRUE(rl->EmRL()) << "the rear is up";
    EXPECT_GT(PoseDoRL::PesoDaPose(bike), 0.99f) << "and the rider rides it";
    EXPECT_LT(distance(at(HumanBone::RightHand), bike->MaoNaManoplaIdeal(1)->position), 0.05f);
    hold(Key::E, false);
    EXPECT_TRUE(runUntil([&] { return !rl->EmRL(); }, 3)) << "and lands when let go";
    EXPECT_EQ(bike->State(), RideState::Riding);

    // Launched at twice the speed, he can hold the brake until the rear passes the balance of
    // about 57 degrees.
    launch(60 / 3.6f);
    hold(Key::E);
    float highest = 0;
    runUntil(
        [&] {
            // Recorded before the state is tested, so the angle in the frame of the fall still
            // counts.
            highest = math::max(highest, rl->AnguloGraus());
            return bike->State() != RideState::Riding;
        },
        5);
    hold(Key::E, false);
    EXPECT_EQ(bike->State(), RideState::Falling) << "held too long, he goes over";
    EXPECT_GT(highest, 70);

    // The fraction is cut into eighths and counted from 1: 0.03 gives step 1, 0.5 gives 4 + 1 = 5,
    // and 0.875 gives 7 + 1 = 8. Up to 0.02 it is step 0, and the clamp keeps a full 1 from
    // becoming 9.
    for (const auto& [fraction, step] :
         std::vector<std::pair<float, int>>{{0.02f, 0}, {0.03f, 1}, {0.5f, 5}, {0.875f, 8}})
        EXPECT_EQ(
            BotaoDoRL::CorDoDegrau(step),
            BotaoDoRL::CorDoDegrau(fraction <= 0.02f ? 0 : math::clamp(math::floorToInt(fraction * 8) + 1, 1, 8)));
    const Color red = BotaoDoRL::CorDoDegrau(8);
    EXPECT_NEAR(red.g, 0.15f, 1e-5f) << "red at the top step";
    EXPECT_NEAR(BotaoDoRL::CorDoDegrau(1).g, 0.95f, 1e-5f) << "green at the first";
}

TEST_F(TricksTest, TheDialShowsTheBalanceAndByItAPersonHoldsAWheelieFiveSecondsAtFifteenFrames) {
    const Ref<EquilibrioDoGrau> dial = EquilibrioDoGrau::Instancia();
    ASSERT_TRUE(dial);
    constexpr double kQuadro = 1.0 / 15;
    // As a person plays it: the needle as he saw it a fifth of a second ago, the throttle held until it reaches where
    // he lets go, the brake only in the red. Returns the longest wheelie timed.
    const auto play = [&](std::string_view id, float letGoShortOfBalance) {
        park(id);
        getOn();
        EXPECT_FALSE(dial->Visivel());
        launch(9);
        hold(Key::W);
        hold(Key::LeftShift);
        // Waits for the dial for at most 15 frames, one second at this rate, so a wheelie that
        // never rises can't hang the test.
        for (int i = 0; i < 15 && !dial->Visivel(); ++i) frame(1, kQuadro);
        EXPECT_TRUE(dial->Visivel());
        hold(Key::LeftShift, false);
        EXPECT_EQ(dial->Mostrador()->Equilibrio(), balance());

        // Both thresholds come from the balance angle of the bike just parked, so each bike is
        // played by its own dial.
        const float letGo = balance() - letGoShortOfBalance;
        const float red = balance() + EquilibrioDoGrau::k_DepoisDoEquilibrio;
        // Each new reading pushes out the oldest, so the front is two frames old when read. The
        // key it decides acts in the next frame, three frames on: 3/15 = 0.2 s.
        std::deque<float> seen(3, 0.0f);
        float longest = 0;
        for (int i = 0; i < 8 * 15; ++i) {
            frame(1, kQuadro);
            // Reads the dial's needle and not the controller, so the result shows that the display
            // alone is enough to balance by. A hidden dial counts as 0, which keeps the throttle
            // on.
            seen.push_back(dial->Visivel() ? dial->Mostrador()->Angulo() : 0);
            seen.pop_front();
            hold(Key::W, seen.front() < letGo);
            hold(Key::S, seen.front() >= red);
            // The timer returns to zero when a wheelie ends, so the longest reading is kept over
            // all eight seconds.
            longest = math::max(longest, TempoDeGrau::Atual());
        }
        hold(Key::W, false);
        hold(Key::S, false);
        return longest;
    };
    for (const std::string_view id : {"Vevir", "MT07"})
        EXPECT_GT(play(id, EquilibrioDoGrau::k_AntesDoEquilibrio), 5) << id;
}

TEST_F(TricksTest, CarriedPastTheBalanceOnTheThrottleTheBannerSaysToLetGoInTheGreenUntilTheFrontIsDown) {
    using KelsaTrabalhos::AvisoDeAcao;
    getOn();
    launch(9);
    hold(Key::W);
    hold(Key::LeftShift);
    ASSERT_TRUE(runUntil([&] { return controller().wheelieAngle >= balance(); }, 3));
    // One further frame lets the banner be updated from the angle just reached; the same is done
    // below after the front lands.
    frame();
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), EquilibrioDoGrau::k_Aviso);

    hold(Key::W, false);
    hold(Key::LeftShift, false);
    // With the throttle released, the brake brings the front down, and the loop waits for exactly
    // zero because the banner stays until then.
    hold(Key::S);
    ASSERT_TRUE(runUntil([&] { return controller().wheelieAngle == 0; }, 4));
    hold(Key::S, false);
    frame();
    EXPECT_NE(AvisoDeAcao::MensagemAtual(), EquilibrioDoGrau::k_Aviso);
}

TEST_F(TricksTest, TheTimerShowsFromFifteenSecondsAndKeepsTheRecord) {
    getOn();
    // Removes the stored record, so that the first wheelie past fifteen seconds is a record
    // whatever was saved before.
    Settings::remove(TempoDeGrau::k_Chave);
    ASSERT_TRUE(TempoDeGrau::Instancia());
    holdWheelie(20, 6, 14.5);
    EXPECT_FALSE(TempoDeGrau::Mostrando());
    EXPECT_GT(TempoDeGrau::Atual(), 14);
    // Continues the same wheelie: 14.5 s plus 1 s passes the fifteen at which the timer appears
    // and the record is written.
    holdWheelie(20, 6, 1);
    EXPECT_TRUE(TempoDeGrau::Mostrando());
    EXPECT_TRUE(TempoDeGrau::BateuNesteGrau());
    EXPECT_GE(Settings::getFloat(TempoDeGrau::k_Chave), 15);
    // Lifts the limits before setting the angle to zero; with a minimum still in force the front
    // would be held up and the timer would keep running.
    controller().externalWheelieLimit = math::kInfinity;
    controller().externalWheelieMin = 0;
    controller().wheelieAngle = 0;
    run(0.5);
    EXPECT_EQ(TempoDeGrau::Atual(), 0);
    EXPECT_TRUE(TempoDeGrau::BateuNesteGrau()) << "until the next wheelie";

    // A second, longer one beats a record that was shown, and is celebrated.
    const float antes = TempoDeGrau::Recorde();
    // Half a second longer than the old record, so it is beaten near the end and the banner is
    // still up when the checks below look at it.
    holdWheelie(20, 6, antes + 0.5f);
    EXPECT_GT(TempoDeGrau::Recorde(), antes);
    EXPECT_TRUE(TempoDeGrau::BateuNesteGrau());
    const auto banner = TempoDeGrau::Instancia()->Tela()->transform()->findDeep("Aviso de recorde");
    ASSERT_TRUE(banner);
    EXPECT_GT(banner->object()->get<UiGroup>()->opacity(), 0.5f);

    // Ended while the banner still shows, it keeps the time just ridden.
    const float ridden = TempoDeGrau::Recorde();
    controller().externalWheelieLimit = math::kInfinity;
    controller().externalWheelieMin = 0;
    controller().wheelieAngle = 0;
    // Kept short on purpose: the wheelie must be over while the banner is still more than half
    // visible, which the next two assertions confirm.
    run(0.3);
    ASSERT_EQ(TempoDeGrau::Atual(), 0);
    ASSERT_GT(banner->object()->get<UiGroup>()->opacity(), 0.5f);
    const auto line = banner->findDeep("Tempos do recorde")->object()->get<Label>();
    const std::string told = "PASSOU " + TempoDeGrau::Formatar(antes) + "   AGORA " + TempoDeGrau::Formatar(ridden);
    EXPECT_EQ(line->text(), told);

    // Nor does the next wheelie, begun while the banner still shows, take it over.
    holdWheelie(20, 6, 0.5);
    // A new wheelie is already being timed here, so an unchanged line shows that the banner keeps
    // its own times and doesn't follow the running timer.
    ASSERT_GT(TempoDeGrau::Atual(), 0);
    ASSERT_GT(banner->object()->get<UiGroup>()->opacity(), 0.5f);
    EXPECT_EQ(line->text(), told);
}

// In a chase the wheelie timer stacks under the escape timer: the escape's record banner, which pops under its own
// panel, stood over the wheelie timer, and the wheelie's banner takes that place too once it pops.
TEST_F(TricksTest, InAChaseTheRecordBannersLeaveBothTimersAndEachOtherClear) {
    using ZavivuvAzuv::CoordenadorDaPolicia;
    using ZavivuvAzuv::TempoDeFuga;
    getOn();
    Settings::remove(TempoDeGrau::k_Chave);
    // Leaves a wheelie record of about 16 s. The next wheelie can therefore run 15.6 s with its
    // timer showing and no record of its own, which gives a moment with only the escape's banner.
    holdWheelie(20, 6, 16);
    controller().externalWheelieLimit = math::kInfinity;
    controller().externalWheelieMin = 0;
    controller().wheelieAngle = 0;
    run(0.5);
    ASSERT_GT(TempoDeGrau::Recorde(), 15.8f);

    const Ref<SceneObject> policia = SceneObject::create("Policia");
    policia->add<CoordenadorDaPolicia>();
    SceneObject::create("Unidade")->add<ZavivuvAzuv::PoliceChaseForKqoVehicleAI>();
    // The start time is negative while there is no chase, so this waits until one has begun; the
    // next step calculates from it.
    ASSERT_TRUE(runUntil([] { return CoordenadorDaPolicia::PerseguicaoDesde() >= 0; }, 3));
    // The escape's record falls 15.3 s into the next wheelie, once its timer shows and before its own record falls.
    Settings::setFloat(TempoDeFuga::k_Chave, Time::now() - CoordenadorDaPolicia::PerseguicaoDesde() + 15.3f);
    policia->add<TempoDeFuga>();

    // Looks the element up afresh and returns its rectangle in screen space, so boxes from the two
    // separate screens can be compared.
    const auto caixa = [](const char* tela, const char* nome) {
        return Find::byName(tela)->transform()->findDeep(nome)->object()->get<UiRect>()->screenRect();
    };
    const char* fuga = "HUD do Tempo de Fuga";
    const char* grau = "HUD do Tempo de Diva";
    // Repeats the overlap checks at three window sizes, because the layout may fit one shape and
    // collide in another. A failed assertion in here leaves this lambda, not the whole test.
    const auto olhar = [&](const char* quando, bool doisAvisos) {
        ASSERT_TRUE(TempoDeFuga::Mostrando() && TempoDeGrau::Instancia()->Tela()->enabled()) << quando;
        for (const Vec2i tela : {Vec2i{640, 360}, Vec2i{1280, 720}, Vec2i{2200, 1080}}) {
            Window::setSize(tela.x, tela.y);
            // Gives the layout frames to follow the new window size before the rectangles are
            // read.
            frame(2);
            const Rect avisoDaFuga = caixa(fuga, "Aviso de recorde");
            for (const Rect outro : {caixa(fuga, "Tempos"), caixa(grau, "Tempos")})
                EXPECT_FALSE(avisoDaFuga.overlaps(outro)) << quando << " " << tela.x;
            if (doisAvisos) {
                EXPECT_FALSE(avisoDaFuga.overlaps(caixa(grau, "Aviso de recorde"))) << tela.x;
            }
        }
    };
    holdWheelie(20, 6, 15.6);
    ASSERT_TRUE(TempoDeFuga::BateuNestaFuga());
    ASSERT_FALSE(TempoDeGrau::BateuNesteGrau());
    olhar("the escape's banner alone", false);
    // Carries on the same wheelie: 15.6 s plus 0.9 s passes the record of about 16 s, so the
    // second banner joins the first.
    holdWheelie(20, 6, 0.9);
    ASSERT_TRUE(TempoDeGrau::BateuNesteGrau());
    olhar("both banners", true);
}

TEST_F(TricksTest, EveryTrickInTheGridHasItsOwnDrawing) {
    const Asset<CatalogoDeManobras> catalogo = CatalogoDeManobras::Carregar();
    ASSERT_TRUE(catalogo);
    std::set<const Sprite*> vistos;
    for (size_t i = 0; i < catalogo->Manobras.size(); ++i) {
        const std::string& nome = catalogo->Manobras[i].Nome;
        // The combination is left out of the grid and needs no drawing, so of the six built-in
        // tricks five remain to be counted.
        if (ManobrasDaMoto::EhCombinacao(nome)) continue;
        const Asset<Sprite> desenho = Resources::load<Sprite>("IconesDeManobra/" + PainelDeManobras::ArquivoDe(nome));
        ASSERT_TRUE(desenho) << nome << " would fall back to the stick figure";
        EXPECT_EQ(PainelDeManobras::IconeDaManobra(nome, int(i)), desenho);
        // Collects addresses, so two tricks sharing one drawing would leave fewer than five
        // entries.
        vistos.insert(desenho.get());
    }
    EXPECT_EQ(vistos.size(), 5u);
}

TEST_F(TricksTest, ThePanelsGridHoldsTheTricksThatAreNotCombinationsAndTheDigitsChoose) {
    getOn();
    const Ref<PainelDeManobras> painel = PainelDeManobras::Instancia();
    ASSERT_TRUE(painel && painel->Grade());
    EXPECT_EQ(painel->Grade()->get<UiRect>()->size(), Vec2(600, 246));
    // Finds the label by its path beside the grid on each call, so it reads the text as it is now.
    const auto rotulo = [&] {
        return painel->Grade()->transform()->parent()->find("Botao das Manobras/Texto")->object()->get<Label>()->text();
    };
    EXPECT_EQ(rotulo(), "MANOBRAS");
    tap(Key::M);
    EXPECT_TRUE(painel->Aberto());
    // However the HUD dresses the button, it turns blue while a trick is armed.
    const Ref<Picture> botao =
        painel->Grade()->transform()->parent()->find("Botao das Manobras")->object()->get<Picture>();
    // Judged by how far blue exceeds red instead of by an exact colour, so a change of shade in
    // the HUD doesn't matter.
    const auto azul = [&] { return botao->color().b > botao->color().r + 0.25f; };
    EXPECT_FALSE(azul());
    tap(Key::Digit1);
    EXPECT_EQ(rotulo(), "MAO SOLTA");
    EXPECT_TRUE(azul());
    // Digits count from 1, so this toggles trick 4 while trick 0 is armed, and the two become the
    // combination. Digit 0 disarms.
    tap(Key::Digit5);
    EXPECT_EQ(rotulo(), "DEDINHO E CHUTE");
    tap(Key::Digit0);
    EXPECT_EQ(rotulo(), "MANOBRAS");
    EXPECT_FALSE(azul());

    // Behind the pause screen neither M nor a digit acts.
    tap(Key::M);
    ASSERT_FALSE(painel->Aberto());
    KelsaControles::Pausa::Pausar();
    // Nothing is armed and the panel is closed at this point, so either key getting through the
    // pause would show in the checks that follow.
    tap(Key::M);
    tap(Key::Digit1);
    EXPECT_FALSE(painel->Aberto());
    EXPECT_EQ(ManobrasDaMoto::Selecionada(), -1);
    KelsaControles::Pausa::Despausar();
    // File names are built from the trick's name: lower case, accents removed, spaces as
    // underscores and the exclamation mark dropped.
    EXPECT_EQ(PainelDeManobras::ArquivoDe("Mão no asfalto!"), "mao_no_asfalto");
}

TEST_F(TricksTest, TheGridOpensAboveTheButtonWhereTheHudPutsItClearOfItsColumn) {
    getOn();
    const Ref<PainelDeManobras> painel = PainelDeManobras::Instancia();
    ASSERT_TRUE(painel && painel->Grade());
    const Ref<UiRect> grade = painel->Grade()->get<UiRect>();
    const Ref<UiRect> botao =
        painel->Grade()->transform()->parent()->find("Botao das Manobras")->object()->get<UiRect>();
    tap(Key::M);
    ASSERT_TRUE(painel->Aberto());
    // All three rectangles are in screen space with y growing upward, so "above the button" means
    // the grid's lower edge is at or over the button's upper one.
    const Rect tela = grade->parentRect()->screenRect(), dela = grade->screenRect(), dele = botao->screenRect();
    // The HUD stands the button in the column of round buttons on the right, under the camera's.
    ASSERT_GT(dele.x, tela.xMax() - 200);
    EXPECT_LE(dela.xMax(), dele.x);
    EXPECT_GE(dela.y, dele.yMax());
    // Clearing the button must not push the grid out past the left or top edge of its parent.
    EXPECT_TRUE(dela.x >= tela.x && dela.yMax() <= tela.yMax());
}

} // namespace
