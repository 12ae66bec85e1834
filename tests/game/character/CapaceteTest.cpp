#include "game/bike/rider/RidingYard.h"

#include <set>

#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Scenes.h"
#include "framework/onfoot/abilities/JumpAbility.h"
#include "framework/onfoot/model/ModelManager.h"
#include "game/bike/hands/ChaveDaMoto.h"
#include "game/bike/stunts/BorrachaoEmMovimento.h"
#include "game/bike/stunts/CatalogoDeManobras.h"
#include "game/bike/stunts/ManobrasDaMoto.h"
#include "game/bike/stunts/RLDaMoto.h"
#include "game/character/PrimeiraPessoa.h"
#include "game/character/UniformeDeTrabalho.h"
#include "game/character/emotes/TocadorDeEmote.h"
#include "game/character/outfit/AcessoriosDoBase.h"
#include "game/character/outfit/Balaclava.h"
#include "game/character/outfit/Capacete.h"
#include "game/character/outfit/CatalogoDeCapacetes.h"
#include "game/character/outfit/ChapeuDaSkin.h"
#include "game/character/outfit/TexturaDoPersonagem.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/people/passageiro/CapaceteDoPassageiro.h"

namespace {

using KelsaBikeIntegration::BorrachaoEmMovimento;
using KelsaBikeIntegration::CatalogoDeManobras;
using KelsaBikeIntegration::ChaveDaMoto;
using KelsaBikeIntegration::ManobrasDaMoto;
using KelsaBikeIntegration::RLDaMoto;
using KelsaPersonagem::Capacete;
using KelsaPersonagem::PrimeiraPessoa;
using KelsaTrabalhos::AvisoDeAcao;
using Acao = Capacete::Acao;

class CapaceteTest : public RidingYard {
protected:
    CapaceteTest() { run(0.2); }

    /// Asks as N would, and returns the refusal shown, empty when it was accepted.
    static std::string ask() {
        AvisoDeAcao::Limpar();
        const bool before = Capacete::Posto();
        Capacete::Alternar();
        if (Capacete::Posto() != before) return {};
        return std::string(AvisoDeAcao::MensagemAtual());
    }
    static std::vector<Ref<Renderer>> helmetRenderers() {
        return Capacete::Instancia()->Objeto()->object()->getAllInChildren<Renderer>(Inactive::Include);
    }
};

TEST_F(CapaceteTest, TheHelmetIsWornFromTheStartAndSeatedOnTheHead) {
    ASSERT_TRUE(Capacete::Instancia());
    EXPECT_TRUE(Capacete::Posto());
    EXPECT_TRUE(Capacete::NaCabeca());
    EXPECT_EQ(Capacete::Instancia()->Objeto()->parent(), body()->bone(HumanBone::Head));
    Vec3 centre;
    float radius = 0;
    ASSERT_TRUE(Capacete::CascoNaCabeca(centre, radius));
    EXPECT_LT(distance(centre, at(HumanBone::Head)), 0.25f);
    const Transform& shell = *Capacete::Instancia()->Objeto();
    EXPECT_FLOAT_EQ(radius, Capacete::Instancia()->MeiaLarguraDoCapacete() * std::abs(shell.worldScale().x));

    EXPECT_EQ(ask(), "");
    EXPECT_FALSE(Capacete::CascoNaCabeca(centre, radius));
    EXPECT_EQ(radius, 0);
    run(2);
    EXPECT_FALSE(Capacete::Ocupado());
    EXPECT_FALSE(Capacete::Instancia()->Objeto()->object()->activeSelf());
}

TEST_F(CapaceteTest, EachRefusalSaysWhyAndChangesNothing) {
    getOn();
    controller().localBikeVelocity = {0, 0, 1.6f};
    EXPECT_EQ(ask(), "Pare a moto para mexer no capacete.");
    EXPECT_TRUE(Capacete::Posto());
    controller().localBikeVelocity = {0, 0, 1.4f};
    EXPECT_EQ(ask(), "") << "slow enough";
    EXPECT_FALSE(Capacete::Posto());
    ASSERT_TRUE(runUntil([] { return !Capacete::Ocupado(); }, 2));

    ChaveDaMoto::SetTravada(true);
    EXPECT_EQ(ask(), "Você está rendido.");
    ChaveDaMoto::SetTravada(false);

    bike->PedirDescer();
    ASSERT_TRUE(reaches(RideState::OnFoot, 5));
    run(0.5);
    const auto emote = KelsaEmotes::TocadorDeEmote::De(player->object());
    ASSERT_EQ(emote->Tocar(Resources::load<AnimationClip>("Emotes/Aceno")), std::nullopt);
    run(0.2);
    EXPECT_EQ(ask(), "Termine o emote primeiro.");
    run(6);
    player->ability<onfoot::JumpAbility>()->tryStart();
    run(0.1);
    EXPECT_EQ(ask(), "Espere tocar o chão.");
    run(2);

    const auto uniform = KelsaPersonagem::UniformeDeTrabalho::DoJogador();
    uniform->VestirPorVontade("Lenhador");
    run(2);
    ASSERT_TRUE(KelsaPersonagem::UniformeDeTrabalho::JogadorDeUniforme());
    EXPECT_EQ(ask(), "Skin de trabalho não usa capacete.");
    EXPECT_FALSE(Capacete::Posto());
}

TEST_F(CapaceteTest, ATrickTheRearLiftAndABurnoutRefuseTheHelmetAndItsParts) {
    getOn();
    const auto still = [&] { controller().localBikeVelocity = {0, 0, 1}; };
    const auto askPart = [] {
        AvisoDeAcao::Limpar();
        Capacete::AlternarParte(Capacete::Parte::Viseira);
        return std::string(AvisoDeAcao::MensagemAtual());
    };

    ManobrasDaMoto::Selecionar(ManobrasDaMoto::IndicePorNome(*CatalogoDeManobras::Carregar(), "Mao solta"));
    const float balance = controller().effectiveWheelieBalanceAngle > 0 ? controller().effectiveWheelieBalanceAngle
                                                                        : controller().bikeWheelie.balanceAngle;
    holdWheelie(0.85f * balance, 20 / 3.6f, 1);
    ASSERT_GT(ManobrasDaMoto::PesoDaManobra(bike), 0.01f);
    still();
    EXPECT_EQ(ask(), "Termine a manobra primeiro.");
    EXPECT_EQ(askPart(), "Termine a manobra primeiro.");
    ManobrasDaMoto::Selecionar(-1);
    controller().externalWheelieLimit = math::kInfinity;
    controller().externalWheelieMin = 0;
    controller().wheelieAngle = 0;
    ASSERT_TRUE(runUntil([&] { return ManobrasDaMoto::PesoDaManobra(bike) <= 0.01f; }, 3));

    const Ref<RLDaMoto> rl = controller().get<RLDaMoto>();
    launch(30 / 3.6f);
    hold(Key::E);
    ASSERT_TRUE(runUntil([&] { return rl->EmRL(); }, 1));
    still();
    EXPECT_EQ(ask(), "Termine o RL primeiro.");
    EXPECT_EQ(askPart(), "Termine o RL primeiro.");
    hold(Key::E, false);
    ASSERT_TRUE(runUntil([&] { return !rl->EmRL(); }, 3));
    ASSERT_TRUE(runUntil([&] { return controller().localBikeVelocity.length() < 0.5f; }, 8));

    // Throttle and brake at a standstill: the burnout, before he even stands up on it.
    const Ref<BorrachaoEmMovimento> burnout = bike->get<BorrachaoEmMovimento>();
    hold(Key::W);
    hold(Key::S);
    ASSERT_TRUE(runUntil([&] { return burnout->NoBorrachao(); }, 1));
    still();
    EXPECT_EQ(ask(), "Termine o borrachão primeiro.");
    EXPECT_EQ(askPart(), "Termine o borrachão primeiro.");
    hold(Key::W, false);
    hold(Key::S, false);
    ASSERT_TRUE(runUntil([&] { return !burnout->NoBorrachao() && burnout->PesoDePe() <= 0.01f; }, 3));
    EXPECT_TRUE(Capacete::Posto()) << "nothing changed";
    EXPECT_FALSE(Capacete::Ocupado());
}

TEST_F(CapaceteTest, ThrownOffTheBikeItIsTheBikeThatIsDown) {
    getOn();
    addBlock({0, 1.5f, 6}, {40, 3, 1});
    launch(12);
    ASSERT_TRUE(reaches(RideState::Falling, 5));
    EXPECT_EQ(ask(), "Levante a moto primeiro.") << "not a vehicle to get out of";
    EXPECT_TRUE(Capacete::Posto());
    AvisoDeAcao::Limpar();
    ASSERT_TRUE(Capacete::AlternarBalaclava());
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "Tire o capacete primeiro.");
}

TEST_F(CapaceteTest, ALiftOrGettingOffMidGestureLeavesItSettled) {
    getOn();
    const Ref<RLDaMoto> rl = controller().get<RLDaMoto>();

    // A part moves at any speed, but the rear lift takes the left hand back to the bar.
    launch(30 / 3.6f);
    Capacete::AlternarParte(Capacete::Parte::Viseira);
    ASSERT_EQ(Capacete::AcaoAtual(), Acao::Peca);
    hold(Key::E);
    ASSERT_TRUE(runUntil([&] { return !Capacete::Ocupado(); }, 1));
    EXPECT_EQ(takeLog(LogLevel::Info, "[Capacete] gesto da Viseira interrompido: RL."), 1);
    EXPECT_EQ(Capacete::PesoDaMao(body(), 0), 0);
    hold(Key::E, false);
    ASSERT_TRUE(runUntil([&] { return !rl->EmRL() && controller().localBikeVelocity.length() < 1; }, 8));
    run(0.5);

    // Taking it off on the bike, then getting off under the hands: off and put away, not held in mid-air.
    ASSERT_EQ(ask(), "");
    run(0.9);
    ASSERT_EQ(Capacete::AcaoAtual(), Acao::Tirar);
    bike->PedirDescer();
    ASSERT_TRUE(runUntil([] { return !Capacete::Ocupado(); }, 1));
    EXPECT_EQ(takeLog(LogLevel::Info, "[Capacete] tirar interrompido: saiu da moto."), 1);
    EXPECT_FALSE(Capacete::Posto());
    EXPECT_FALSE(Capacete::NaCabeca());
    EXPECT_FALSE(Capacete::Instancia()->Objeto()->object()->activeSelf());
    ASSERT_TRUE(reaches(RideState::OnFoot, 5));

    // Putting it on beside the bike and getting on before it is seated: seated on the head, worn.
    run(0.5);
    ASSERT_EQ(ask(), "");
    run(0.4);
    askToGetOn(-1);
    ASSERT_TRUE(runUntil([] { return !Capacete::Ocupado(); }, 2));
    EXPECT_TRUE(Capacete::Posto());
    EXPECT_TRUE(Capacete::NaCabeca());
}

TEST_F(CapaceteTest, AUniformTakesTheHelmetOffAtOnceAndSaysSoOnlyWhenThereWasOne) {
    Capacete::TirarTudoNaHora("vestiu o uniforme Lenhador");
    EXPECT_EQ(takeLog(LogLevel::Info, "[Capacete] capacete tirado(s) na hora: vestiu o uniforme Lenhador."), 1);
    EXPECT_FALSE(Capacete::Posto());
    EXPECT_FALSE(Capacete::NaCabeca());
    Capacete::TirarTudoNaHora("vestiu o uniforme Lenhador");
    EXPECT_EQ(takeLog(LogLevel::Info, "tirado(s) na hora"), 0) << "nothing was worn";
}

TEST_F(CapaceteTest, InFirstPersonOnFootTheHelmetCastsItsShadowButIsNotDrawn) {
    PrimeiraPessoa::Alternar();
    run(0.5);
    ASSERT_TRUE(PrimeiraPessoa::Ligada());
    for (const Ref<Renderer>& r : helmetRenderers()) EXPECT_EQ(r->shadowMode(), ShadowMode::ShadowsOnly);
    PrimeiraPessoa::Alternar();
    run(0.5);
    for (const Ref<Renderer>& r : helmetRenderers()) EXPECT_EQ(r->shadowMode(), ShadowMode::On);
}

TEST_F(CapaceteTest, TakenOffInFirstPersonOnTheBikeItIsDrawnOnlyOnceClearOfTheLens) {
    getOn();
    PrimeiraPessoa::Alternar();
    run(0.5);
    ASSERT_TRUE(PrimeiraPessoa::NaMotoAgora());
    ASSERT_LT(body()->bone(HumanBone::Neck)->localScale().x, 0.01f) << "the view shrinks the neck";
    ASSERT_EQ(ask(), "");
    const auto modes = [&](float seconds) {
        runUntil([&] { return Capacete::Instancia()->Tau(Time::now()) >= seconds; }, 2);
        std::set<ShadowMode> seen;
        for (const Ref<Renderer>& r : helmetRenderers()) seen.insert(r->shadowMode());
        return seen;
    };
    EXPECT_EQ(modes(0.7f), std::set{ShadowMode::ShadowsOnly}) << "lifted off through the lens";
    EXPECT_EQ(modes(0.85f), std::set{ShadowMode::On}) << "seen going down";
}

TEST_F(CapaceteTest, TheHeadMatrixIgnoresAShrunkNeckAndGivesUpOnALongChain) {
    Capacete& helmet = *Capacete::Instancia();
    const Ref<Transform> neck = body()->bone(HumanBone::Neck);
    const Mat4 normal = helmet.MatrizDaCabeca();
    neck->setLocalScale(Vec3::one() * 0.001f);
    const Mat4 shrunk = helmet.MatrizDaCabeca();
    for (int c = 0; c < 4; ++c) EXPECT_TRUE(isNear(shrunk.columns[c].xyz(), normal.columns[c].xyz(), 1e-4f));
    EXPECT_LT(body()->bone(HumanBone::Head)->worldScale().x, 0.01f) << "the head itself is shrunk with the neck";
    neck->setLocalScale(Vec3::one());

    // More than eight bones between the head and a shrunk neck: the head's own matrix.
    const Ref<Transform> head = body()->bone(HumanBone::Head);
    Ref<Transform> parent = neck;
    for (int i = 0; i < 8; ++i) {
        const Ref<Transform> link = SceneObject::create("Elo", parent.get())->transform();
        parent = link;
    }
    head->setParent(parent, Keep::World);
    neck->setLocalScale(Vec3::one() * 0.001f);
    EXPECT_TRUE(isNear(helmet.MatrizDaCabeca().position(), head->position(), 1e-4f));
}

TEST(CapaceteCurvas, TheGesturesFollowTheirTimelines) {
    float braco, contato, soltando, tClip;
    Capacete::PesosPorTirar(0, false, braco, contato, soltando, tClip);
    EXPECT_EQ(braco + contato + tClip, 0);
    Capacete::PesosPorTirar(0.4f, false, braco, contato, soltando, tClip);
    EXPECT_FLOAT_EQ(braco, 1);
    EXPECT_FLOAT_EQ(contato, 1);
    Capacete::PesosPorTirar(1.66f, false, braco, contato, soltando, tClip);
    EXPECT_NEAR(soltando, 1, 1e-5f);
    EXPECT_NEAR(braco, 0, 1e-5f);

    // The helmet's path: chest height when it shows, node 3 with no tilt, the seat at the end; reversed to take off.
    struct Case {
        float t;
        bool off;
        Vec2 at;
        float tilt;
    };
    for (const Case& c :
         {Case{0.32f, false, {-0.47f, 0.285f}, 20}, Case{0.98f, false, {0.21f, 0.025f}, 0},
          Case{1.18f, false, {0, 0}, 0}, Case{0.62f, true, {0, 0}, 0}, Case{1.40f, true, {-0.47f, 0.285f}, 20}}) {
        Vec2 p;
        float tilt = -1;
        Capacete::Caminho(c.t, c.off, p, tilt);
        EXPECT_NEAR(p.x, c.at.x, 1e-5f) << c.t;
        EXPECT_NEAR(p.y, c.at.y, 1e-5f) << c.t;
        EXPECT_NEAR(tilt, c.tilt, 1e-4f) << c.t;
    }

    // The cap's arm never passes 0.6; the balaclava's roll reaches the cheeks at 0.55 s and is off by 1.3 s.
    for (float t = 0; t < 1.3f; t += 0.01f) {
        Capacete::PesosDoBone(t, true, braco, contato, soltando, tClip);
        EXPECT_LE(braco, 0.6f);
    }
    EXPECT_NEAR(Capacete::PesosDaBalaclava(0.55f, true).Enrolado, 7.0f / 19, 1e-6f);
    EXPECT_NEAR(Capacete::PesosDaBalaclava(1.3f, true).Enrolado, 1, 1e-6f);
    EXPECT_FALSE(Capacete::PesosDaBalaclava(1.4f, true).Visivel);
    EXPECT_FALSE(Capacete::PesosDaBalaclava(0.27f, false).Visivel);
    EXPECT_TRUE(Capacete::PesosDaBalaclava(0.28f, false).Visivel);
    EXPECT_NEAR(Capacete::PesosDaBalaclava(0.28f, false).Enrolado, 1, 1e-6f);

    // A part's press: the gap closes into the part after the switch, and a closing visor clicks at the end.
    EXPECT_LT(Capacete::FolgaDoGesto(0.6f, 0.94f, false), 0);
    EXPECT_LT(Capacete::FolgaDoGesto(0.90f, 0.94f, true), Capacete::FolgaDoGesto(0.90f, 0.94f, false));
    EXPECT_FLOAT_EQ(Capacete::MisturaDoIndicador(1.0f, 0.94f, true), 0.3f);
}

} // namespace

namespace {

using KelsaBikeIntegration::ChaveDaMoto;
using KelsaPersonagem::Capacete;
using Acao = Capacete::Acao;

class GestoTest : public RidingYard {
protected:
    GestoTest() {
        run(0.2);
        Capacete::DefinirNaHora(false);
        frame();
    }
    static bool shown() { return Capacete::Instancia()->Objeto()->object()->activeSelf(); }
    /// Runs until that many seconds after the action started.
    static void until(float seconds) {
        runUntil([&] { return Capacete::Instancia()->Tau(Time::now()) >= seconds; }, 3);
    }
};

TEST_F(GestoTest, PuttingOnShowsTheHelmetInTheHandsSeatsItAndLetsGo) {
    Capacete::Alternar();
    ASSERT_EQ(Capacete::AcaoAtual(), Acao::Por);
    EXPECT_TRUE(Capacete::Posto()) << "worn as soon as it is accepted";
    until(0.2f);
    EXPECT_FALSE(shown());
    EXPECT_GT(Capacete::PesoDaMao(body(), 0), 0.3f);
    EXPECT_GT(Capacete::PesoDaMao(body(), 1), 0.3f);
    until(0.34f);
    EXPECT_TRUE(shown());
    EXPECT_FALSE(Capacete::NaCabeca());
    EXPECT_LT(Capacete::Instancia()->Objeto()->position().y, at(HumanBone::Neck).y) << "at chest height";
    until(1.2f);
    EXPECT_TRUE(Capacete::NaCabeca());
    ASSERT_TRUE(runUntil([] { return !Capacete::Ocupado(); }, 1));
    EXPECT_NEAR(Capacete::Instancia()->Tau(Time::now()), Capacete::k_DuracaoPor, 0.05f);
    EXPECT_EQ(Capacete::PesoDaMao(body(), 0), 0);
}

TEST_F(GestoTest, AnInterruptionFadesTheArmsAndLeavesASettledHelmet) {
    Capacete::Alternar();
    until(0.7f);
    ChaveDaMoto::SetTravada(true);
    frame();
    EXPECT_EQ(takeLog(LogLevel::Info, "[Capacete] por interrompido: rendido."), 1);
    EXPECT_TRUE(Capacete::Ocupado()) << "fading";
    run(0.2);
    EXPECT_FALSE(Capacete::Ocupado());
    EXPECT_TRUE(Capacete::Posto());
    EXPECT_TRUE(Capacete::NaCabeca()) << "an interrupted put-on ends with the helmet seated";
    ChaveDaMoto::SetTravada(false);

    Capacete::Alternar();
    until(0.9f);
    ChaveDaMoto::SetTravada(true);
    frame();
    EXPECT_FALSE(Capacete::Posto());
    EXPECT_FALSE(Capacete::NaCabeca());
    EXPECT_FALSE(shown()) << "an interrupted take-off has already put the helmet away";
    ChaveDaMoto::SetTravada(false);
    run(0.3);
    EXPECT_FALSE(Capacete::Ocupado());
}

TEST_F(GestoTest, ANewChoiceWaitsForTheGestureAndAChangeOfModelSettlesIt) {
    Capacete::Alternar();
    until(0.5f);
    const Ref<Transform> before = Capacete::Instancia()->Objeto();
    KelsaPersonagem::CatalogoDeCapacetes::AoMudar.raise();
    run(0.3);
    EXPECT_EQ(Capacete::Instancia()->Objeto(), before) << "not rebuilt under the hands";
    ASSERT_TRUE(runUntil([] { return !Capacete::Ocupado(); }, 2));
    frame(2);
    EXPECT_NE(Capacete::Instancia()->Objeto(), before);
    EXPECT_TRUE(Capacete::NaCabeca());
    EXPECT_TRUE(shown());

    Capacete::DefinirNaHora(false);
    Capacete::Alternar();
    until(0.5f);
    const auto manager = player->get<onfoot::ModelManager>();
    manager->setActiveModel(manager->transform()->find("drake")->object());
    frame(2);
    EXPECT_EQ(takeLog(LogLevel::Info, "[Capacete] por interrompido: trocou o modelo do personagem."), 1);
    EXPECT_FALSE(Capacete::Ocupado());
    EXPECT_TRUE(Capacete::NaCabeca());
    EXPECT_EQ(Capacete::Instancia()->Objeto()->parent(), body()->bone(HumanBone::Head)) << "on the new head";
}

TEST_F(GestoTest, GettingOnDuringAPutOnSettlesItOnTheHeadAndAPartWaitsForTheSeat) {
    Capacete::Alternar();
    until(0.3f);
    askToGetOn(-1);
    ASSERT_TRUE(runUntil([] { return !Capacete::Ocupado(); }, 1)) << "interrupted, then faded out";
    EXPECT_EQ(takeLog(LogLevel::Info, "[Capacete] por interrompido: montou na moto."), 1);
    EXPECT_TRUE(Capacete::Posto());
    EXPECT_TRUE(Capacete::NaCabeca());

    ASSERT_TRUE(reaches(RideState::Riding, 5));
    ASSERT_LT(bike->PesoDoPiloto(), 0.999f) << "still settling into the seat";
    KelsaTrabalhos::AvisoDeAcao::Limpar();
    Capacete::AlternarParte(Capacete::Parte::Viseira);
    EXPECT_EQ(KelsaTrabalhos::AvisoDeAcao::MensagemAtual(), "Espere sentar na moto.");
    EXPECT_FALSE(Capacete::Ocupado());
    run(2);
    Capacete::AlternarParte(Capacete::Parte::Viseira);
    EXPECT_EQ(Capacete::AcaoAtual(), Acao::Peca) << "seated, a part moves at any speed";
}

TEST_F(GestoTest, ARequestDuringAGestureChangesNothingAndOnlyTheLeftHandWorksAPart) {
    Capacete::Alternar();
    until(0.5f);
    Capacete::Alternar();
    EXPECT_TRUE(Capacete::Posto());
    EXPECT_EQ(Capacete::AcaoAtual(), Acao::Por);
    ASSERT_TRUE(runUntil([] { return !Capacete::Ocupado(); }, 2));

    ASSERT_TRUE(Capacete::TemParte(Capacete::Parte::Viseira)) << "the chosen helmet has a visor";
    const bool open = Capacete::ParteAberta(Capacete::Parte::Viseira);
    Capacete::AlternarParte(Capacete::Parte::Viseira);
    ASSERT_EQ(Capacete::AcaoAtual(), Acao::Peca);
    until(0.3f);
    EXPECT_GT(Capacete::PesoDaMao(body(), 0), 0.3f);
    EXPECT_EQ(Capacete::PesoDaMao(body(), 1), 0);
    EXPECT_EQ(Capacete::ParteAberta(Capacete::Parte::Viseira), open) << "not before 0.44 s";
    until(0.46f);
    EXPECT_NE(Capacete::ParteAberta(Capacete::Parte::Viseira), open);
    ASSERT_TRUE(runUntil([] { return !Capacete::Ocupado(); }, 3));
}

} // namespace

namespace {

using KelsaPersonagem::Capacete;
using Acao = Capacete::Acao;

/// Bareheaded in that skin, with that cap chosen for the base character.
class BareheadedYard : public RidingYard {
protected:
    explicit BareheadedYard(const char* skin, const char* cap = nullptr) {
        const auto manager = player->get<onfoot::ModelManager>();
        manager->setActiveModel(manager->transform()->find(skin)->object());
        if (cap) KelsaPersonagem::AcessoriosDoBase::Escolher(cap, "", false);
        run(0.5);
        Capacete::DefinirNaHora(false);
        run(0.2);
    }
};

class BoneTest : public BareheadedYard {
protected:
    BoneTest() : BareheadedYard("base", "bone_vermelho") {}
};

TEST_F(BoneTest, TheCapComesOffFirstAndGoesBackAfterTheHelmet) {
    ASSERT_TRUE(Capacete::BoneNaCabecaDoJogador());
    Capacete::Alternar();
    EXPECT_EQ(Capacete::AcaoAtual(), Acao::BoneTirar);
    EXPECT_TRUE(Capacete::Ocupado());
    run(0.6);
    EXPECT_EQ(Capacete::PesoDaMao(body(), 0), 0) << "the cap is the right hand's";
    EXPECT_LE(Capacete::PesoDaMao(body(), 1), 0.6f);
    ASSERT_TRUE(runUntil([] { return Capacete::AcaoAtual() == Acao::Por; }, 1));
    EXPECT_FALSE(Capacete::BoneNaCabecaDoJogador());
    ASSERT_TRUE(runUntil([] { return !Capacete::Ocupado(); }, 2));
    EXPECT_TRUE(Capacete::NaCabeca());
    EXPECT_TRUE(Capacete::BoneFora()) << "put away under the helmet";

    Capacete::Alternar();
    EXPECT_EQ(Capacete::AcaoAtual(), Acao::Tirar);
    ASSERT_TRUE(runUntil([] { return Capacete::AcaoAtual() == Acao::BonePor; }, 2));
    ASSERT_TRUE(runUntil([] { return !Capacete::Ocupado(); }, 2));
    EXPECT_TRUE(Capacete::BoneNaCabecaDoJogador());
    EXPECT_FALSE(Capacete::Posto());
}

TEST_F(BoneTest, AnInterruptedCapTakeOffCancelsTheHelmetAndLeavesTheCapOn) {
    Capacete::Alternar();
    run(0.2);
    KelsaBikeIntegration::ChaveDaMoto::SetTravada(true);
    frame();
    EXPECT_EQ(takeLog(LogLevel::Info, "[Capacete] bone interrompido: rendido."), 1);
    EXPECT_FALSE(Capacete::Posto());
    run(0.3);
    KelsaBikeIntegration::ChaveDaMoto::SetTravada(false);
    EXPECT_FALSE(Capacete::Ocupado());
    EXPECT_TRUE(Capacete::BoneNaCabecaDoJogador());
}

TEST_F(BoneTest, TheCarriedCapIsTheWholeCapMeshBakedIntoTheHeadsSpace) {
    // Painted colours and a normal list one short, which the copy must keep as they are.
    const Ref<SkinnedMeshRenderer> cap = Capacete::PeleDoBone();
    ASSERT_TRUE(cap);
    MeshData painted = cap->mesh()->data();
    painted.colors.assign(painted.positions.size(), Color::hex(0x336699));
    painted.normals.pop_back();
    cap->setMesh(Mesh::create("Bone pintado", painted));

    Capacete::Alternar();
    ASSERT_EQ(Capacete::AcaoAtual(), Acao::BoneTirar);
    ASSERT_TRUE(runUntil([] { return Capacete::Instancia()->Tau(Time::now()) >= Capacete::k_PegaBone + 0.05f; }, 2));
    Ref<SceneObject> carried;
    for (const Ref<SceneObject>& root : Scenes::active().roots())
        if (root->name() == "Bone na mao (capacete)") carried = root;
    ASSERT_TRUE(carried && carried->activeSelf());
    EXPECT_FALSE(cap->enabled()) << "the copy takes over from the skinned cap";
    const Asset<Mesh> copy = carried->get<MeshRenderer>()->mesh();
    EXPECT_EQ(copy->name(), "Bone pintado (na mao)");
    EXPECT_TRUE(copy->data().colors == painted.colors) << "its painted colours";
    EXPECT_EQ(copy->data().normals, painted.normals);
    EXPECT_TRUE(copy->data().boneWeights.empty()) << "rigid in the hand";
    size_t head = 0;
    while (head < cap->bones().size() && cap->bones()[head] != body()->bone(HumanBone::Head)) ++head;
    ASSERT_LT(head, painted.bindPoses.size());
    const Vec3 baked = painted.bindPoses[head].transformPoint(painted.positions[0]);
    EXPECT_LT((copy->data().positions[0] - baked).length(), 1e-5f);
}

TEST_F(BoneTest, ACapPaintedSinceItsLastGestureIsCarriedInItsNewPaint) {
    Capacete::Alternar();
    ASSERT_TRUE(runUntil([] { return !Capacete::Ocupado(); }, 4));
    const Ref<SkinnedMeshRenderer> cap = Capacete::PeleDoBone();
    ASSERT_TRUE(cap);
    KelsaPersonagem::TexturaDoPersonagem::Aplicar(Ref<Renderer>(cap.get()), Texture::white());

    Capacete::Alternar();
    ASSERT_TRUE(runUntil([] { return Capacete::AcaoAtual() == Acao::BonePor; }, 3));
    ASSERT_TRUE(runUntil([] { return Capacete::Instancia()->Tau(Time::now()) >= Capacete::k_ApareceBone + 0.05f; }, 2));
    Ref<SceneObject> carried;
    for (const Ref<SceneObject>& root : Scenes::active().roots())
        if (root->name() == "Bone na mao (capacete)") carried = root;
    ASSERT_TRUE(carried && carried->activeSelf());
    EXPECT_FALSE(carried->get<MeshRenderer>()->overrides().empty());
}

using KelsaPersonagem::Balaclava;
using KelsaPersonagem::ChapeuDaSkin;

/// A skin whose cap is modelled on him.
class ChapeuDaSkinTest : public BareheadedYard {
protected:
    ChapeuDaSkinTest() : BareheadedYard("mandraka") {}
    static Ref<SkinnedMeshRenderer> hatOf(const Ref<Transform>& person) {
        const Ref<Transform> worn = person->find(ChapeuDaSkin::NomeDoObjeto);
        return worn ? worn->object()->get<SkinnedMeshRenderer>() : nullptr;
    }
    bool shown() const { return hatOf(body()->transform())->enabled(); }
    static void until(float seconds) {
        runUntil([&] { return Capacete::Instancia()->Tau(Time::now()) >= seconds; }, 3);
    }
};

TEST_F(ChapeuDaSkinTest, TheSkinsCapHidesUnderTheHelmetFromTheTopOfItsPathAndUnderTheBalaclava) {
    ASSERT_TRUE(hatOf(body()->transform()));
    EXPECT_TRUE(shown());
    // Someone else in the same skin keeps his cap while the player wears a helmet.
    const Ref<SceneObject> other = clone(Resources::loadTemplate("Personagens/mandraka"), Vec3(4, 0, 0), Quat());

    Capacete::Alternar();
    ASSERT_EQ(Capacete::AcaoAtual(), Acao::Por);
    until(Capacete::k_TemposPor[3] - 0.05f);
    EXPECT_TRUE(shown()) << "the helmet is still in front of him";
    until(Capacete::k_TemposPor[3] + 0.02f);
    EXPECT_FALSE(shown()) << "coming down over the head";
    ASSERT_TRUE(runUntil([] { return !Capacete::Ocupado(); }, 2));
    EXPECT_FALSE(shown());
    EXPECT_TRUE(hatOf(other->transform())->enabled());

    Capacete::Alternar();
    ASSERT_EQ(Capacete::AcaoAtual(), Acao::Tirar);
    until(Capacete::k_TemposTirar[1] - 0.05f);
    EXPECT_FALSE(shown()) << "still over the head";
    until(Capacete::k_TemposTirar[1] + 0.02f);
    EXPECT_TRUE(shown());
    ASSERT_TRUE(runUntil([] { return !Capacete::Ocupado(); }, 2));

    // At once, as a script or a uniform does it.
    Capacete::DefinirNaHora(true);
    frame();
    EXPECT_FALSE(shown());
    Capacete::DefinirNaHora(false);
    frame();
    EXPECT_TRUE(shown());

    Balaclava::Alternar();
    ASSERT_TRUE(runUntil([] { return !Capacete::Ocupado(); }, 3));
    ASSERT_TRUE(Balaclava::Posta());
    EXPECT_FALSE(shown());
    Balaclava::Alternar();
    ASSERT_TRUE(runUntil([] { return !Capacete::Ocupado(); }, 3));
    EXPECT_FALSE(Balaclava::Posta());
    EXPECT_TRUE(shown());

    // A passenger in that skin hides his cap while his own helmet sits on his head.
    const Ref<Animator> passenger = other->get<Animator>();
    const auto helmet = KelsaUber::CapaceteDoPassageiro::Criar(passenger, other->transform(), "mandraka", std::nullopt);
    ASSERT_TRUE(helmet);
    helmet->PrenderNaCabeca(true);
    frame();
    EXPECT_FALSE(hatOf(other->transform())->enabled());
    helmet->Destruir();
    frame();
    EXPECT_TRUE(hatOf(other->transform())->enabled());
}

} // namespace
