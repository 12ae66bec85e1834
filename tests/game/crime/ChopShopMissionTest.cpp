/*
 * Drives the chop shop by hand, from a stolen bike on the bench to the sale of its parts.
 * PorNaBancada sets the bike down, and ComecarCorte with repeated AvancarCorte cuts out the
 * battery, which swaps the bike for a DesmancheDaXJ6 pile and opens a batch in RegistroDaXJ6.
 * VenderPecas closes that batch and pays into DinheiroSujo. Tests that start later in the chain
 * write the batch to Settings and call RestaurarDesmanche, while AtualizarDesmanche is called
 * directly after moving the player to check what is offered at each distance.
 */
#include "content/player/Player.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Settings.h"
#include "engine/platform/SimulatedDevice.h"
#include "engine/platform/Window.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"
#include "framework/onfoot/ApproachPoint.h"
#include "game/character/JogadorAtivo.h"
#include "game/crime/ControleDoDrone.h"
#include "game/crime/DinheiroSujo.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/crime/MotoDaMissaoXJ6.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/crime/RegistroDoDrone.h"
#include "game/crime/desmanche/AreaSeguraXJ6.h"
#include "game/crime/desmanche/BotaoDeSegurar.h"
#include "game/crime/desmanche/DesmancheDaXJ6.h"
#include "game/crime/desmanche/PontoPiscando.h"
#include "game/crime/lockpick/RodaDoT.h"
#include "game/crime/mecanico/AnimacaoDeMecanicoXJ6.h"
#include "game/crime/roubo/AlarmeDaMoto.h"
#include "game/police/NivelDeProcura.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "support/GameTest.h"

using namespace KelsaXJ6;
using KelsaVeiculos::VeiculoDaGaragem;

namespace {

/// A bench at the origin facing +z on open ground, the player 2 m to its right, and the mission that runs it.
class ChopShopMissionTest : public GameTest {
protected:
    // The floor box is 1 m thick and centred at -0.5, so its top is y = 0, and it reaches 50 m
    // each way, beyond the farthest distance tested. The mission gets its places before its first
    // frame, with the bench at the origin and heading 0. The configuration error of this bare
    // mission is taken from the log here, so that it does not mix with the messages the tests look
    // for.
    void SetUp() override {
        startInEmptyCity([] {
            const Ref<SceneObject> chao = SceneObject::create("Chao");
            chao->transform()->setPosition({0, -0.5f, 0});
            chao->add<BoxCollider>()->setSize({100, 1, 100});
            content::addPlayer(SceneObject::create("--- PERSONAGEM ---"), Pose({2, 0, 0}, Quat::identity()));
        });
        frame(2);
        m_Missao = SceneObject::create("Missao")->add<MissaoDaXJ6>();
        auto locais = std::make_shared<LugaresDaXJ6>();
        locais->Desmanche = {};
        locais->RumoDoDesmanche = 0;
        m_Missao->Locais = locais;
        frame();
        takeLog(LogLevel::Error, "[XJ6] Configure a missao na cena");
    }

    /// A stolen bike of his own: a box of a bike's size under a garage vehicle.
    static Ref<VeiculoDaGaragem> Moto(std::string id, Vec3 onde) {
        const Ref<SceneObject> o = SceneObject::create(id);
        o->transform()->setPosition(onde);
        const Ref<SceneObject> corpo = SceneObject::create("Corpo", o.get());
        corpo->transform()->setLocalPosition({0, 0.6f, 0});
        corpo->transform()->setLocalScale({0.7f, 1, 2});
        MeshRenderer::addTo(*corpo, primitives::cube(), {Material::lit("Moto", Color::white())});
        const Ref<VeiculoDaGaragem> v = o->add<VeiculoDaGaragem>();
        v->Preencher(id, o);
        // Ids that RegistroDaXJ6 does not recognise still become garage vehicles, but are not
        // entered as stolen bikes. The tests use this to place an ordinary vehicle of his beside a
        // stolen one.
        if (RegistroDaXJ6::Eh(id)) RegistroDaXJ6::Conquistar(id);
        return v;
    }

    /// Holds the cut for that many frames, as the work step does while DESMANCHAR is held.
    void Segurar(int quadros) {
        // The frame comes first so that AvancarCorte works with that frame's time. At 60 frames a
        // second, Segurar(60) is one second of cutting.
        for (int i = 0; i < quadros; ++i) {
            frame();
            m_Missao->AvancarCorte();
        }
    }

    /// A finished batch of that model, as a game left with all eight parts off stores it.
    static void LoteGuardado(std::string_view modelo, int pecas = 8) {
        // The value is in cents, so 250000 is R$ 2.500,00. The keys are written behind the
        // register's back, so EsquecerOGuardado must come last: without it the register could go
        // on answering from what it had already read. Nothing appears on the bench until
        // RestaurarDesmanche is called.
        Settings::setString("KelsaXJ6.v1.modelo", std::string(modelo));
        Settings::setInt("KelsaXJ6.v1.desmontando", 1);
        Settings::setInt("KelsaXJ6.v1.pecas", pecas);
        Settings::setInt("KelsaXJ6.v1.valor", 250000);
        RegistroDaXJ6::EsquecerOGuardado();
    }

    Ref<MissaoDaXJ6> m_Missao;
};

// The reach is measured from the bench, not from the player: he stands at x = 2, so the refused
// bike at 4.6 is just 2.6 m from him.
TEST_F(ChopShopMissionTest, OnlyAStolenBikeOfHisWithin4Point5MetresIsTakenForTheBench) {
    const Ref<VeiculoDaGaragem> longe = Moto("Roubada_XRE", {4.6f, 0, 0});
    EXPECT_FALSE(m_Missao->AcharSuaMoto());
    longe->transform()->setPosition({4.4f, 0, 0});
    EXPECT_EQ(m_Missao->AcharSuaMoto(), longe);
    // This vehicle is 1 m from the bench, nearer than the stolen bike, yet AcharSuaMoto must pass
    // over it. A nearest-vehicle search alone would put his ordinary bike under the torch.
    const Ref<VeiculoDaGaragem> minha = Moto("Vevir", {0, 0, 1});
    EXPECT_EQ(m_Missao->AcharVeiculoProprio(), minha);
    EXPECT_EQ(m_Missao->AcharSuaMoto(), longe);
}

TEST_F(ChopShopMissionTest, TheBatteryComesOutAfterItsTimeHeldInPartsAndTheBikeBecomesThePile) {
    const Ref<VeiculoDaGaragem> moto = Moto("Roubada_XRE", {1, 0, 1});
    m_Missao->PorNaBancada(moto);
    EXPECT_TRUE(isNear(moto->transform()->position(), {}));
    ASSERT_TRUE(moto->object()->get<MotoDaMissaoXJ6>());
    EXPECT_TRUE(moto->object()->get<MotoDaMissaoXJ6>()->EmDesmanche);
    EXPECT_EQ(m_Missao->NaBancada(), moto);
    EXPECT_EQ(m_Missao->TextoDaVez(), "BATERIA");
    Vec3 centro;
    float raio = 0;
    EXPECT_TRUE(MissaoDaXJ6::BancadaEmUso(centro, raio));
    EXPECT_FLOAT_EQ(raio, 3.4f);

    // The alarm is started by hand so that its silence after the cut can be seen as an effect of
    // removing the battery.
    AlarmeDaMoto::Disparar(moto->object(), "teste");
    m_Missao->ComecarCorte();
    Segurar(60);
    m_Missao->PararDeSegurar();
    EXPECT_NEAR(m_Missao->ProgressoDaVez(), 1 / 1.8f, 1e-3f); // the battery keeps its time
    m_Missao->ComecarCorte();
    // The battery takes 1.8 s, or 108 frames. With the 60 already kept, 47 more make 107 and leave
    // it in place; the next two carry it past the end, with a frame to spare for rounding.
    Segurar(47);
    EXPECT_TRUE(m_Missao->NaBancada());
    Segurar(2);
    EXPECT_FALSE(m_Missao->NaBancada());
    EXPECT_FALSE(AlarmeDaMoto::Tocando(moto->object())); // cutting the battery silenced it
    EXPECT_EQ(takeLog(LogLevel::Info, "[XJ6] desmanche: bateria tirada (o alarme parou); Roubada_XRE virou"), 1);
    // Destruction takes effect at the end of a frame, so the Ref to the bike is checked after one
    // more.
    frame();
    EXPECT_FALSE(moto);
    EXPECT_TRUE(RegistroDaXJ6::Desmontando());
    EXPECT_EQ(RegistroDaXJ6::Desmanchada(), "Roubada_XRE");
    // The bike leaves his stolen bikes in the same step that opens the batch, so he cannot hold
    // both the bike and its parts. Desmanchada keeps the model's name for the pile.
    EXPECT_FALSE(RegistroDaXJ6::Tem("Roubada_XRE"));
    const Ref<DesmancheDaXJ6> pilha = m_Missao->PecasDoDesmanche();
    ASSERT_TRUE(pilha);
    EXPECT_EQ(pilha->Modelo, "Roubada_XRE");
    EXPECT_EQ(m_Missao->TextoDaVez(), "PEÇA 1/8 · RODA DIANTEIRA");
    EXPECT_TRUE(MissaoDaXJ6::BancadaEmUso(centro, raio));
    // The area in use grows with the parts laid out: the pile's reach from the bench plus 0.8 m,
    // but not less than the 3.4 m used for a whole bike.
    EXPECT_NEAR(raio, std::max(3.4f, pilha->AlcanceDaPilha({}) + 0.8f), 1e-4f);
    // Holding through the battery does not run on into the first part; that needs a ComecarCorte
    // of its own.
    EXPECT_FALSE(m_Missao->CortandoNoDesmanche());
}

TEST_F(ChopShopMissionTest, APileModelMissingAPartRefusesTheBatchAndLeavesTheBikeOnTheBench) {
    const Ref<VeiculoDaGaragem> moto = Moto("Roubada_Teste", {});
    const Ref<SceneObject> raiz = SceneObject::create("Pilha de teste");
    const Ref<DesmancheDaXJ6> pilha = raiz->add<DesmancheDaXJ6>();
    pilha->Modelo = "Roubada_Teste";
    // Seven of the eight groups are filled and the last stays null, which makes the pile
    // incomplete.
    for (int g = 0; g < 7; ++g) pilha->m_Grupos[size_t(g)] = SceneObject::create("G", raiz.get())->transform();
    m_Missao->m_ModelosDesmanche = {pilha};
    m_Missao->PorNaBancada(moto);
    m_Missao->ComecarCorte();
    // Two seconds is past the battery's 1.8 s, so the swap is really attempted. It must be all or
    // nothing: a bike given up before the pile proved complete would be lost with no parts to
    // sell.
    Segurar(120);
    EXPECT_TRUE(moto);
    EXPECT_TRUE(moto->object()->activeSelf());
    EXPECT_FALSE(m_Missao->NaBancada());
    EXPECT_FALSE(RegistroDaXJ6::Desmontando());
    EXPECT_TRUE(RegistroDaXJ6::Tem("Roubada_Teste"));
    EXPECT_FALSE(m_Missao->PecasDoDesmanche());
}

TEST_F(ChopShopMissionTest, AStoredBatchRestoresOnlyFromAStolenBikesOwnPile) {
    // The stored name has to match a prepared stolen model exactly. Extra path pieces, a trailing
    // space, an unknown model and a bike that is not stolen all end the same way: one warning, the
    // batch cleared and no pile.
    for (const char* ruim :
         {"../XJ6/Locais", "Roubada_XRE/../../Locais", "Roubada_XRE ", "Roubada_Nenhuma", "ZJ6", ""}) {
        SCOPED_TRACE(ruim);
        // The batch is written anew for each name, because the cancelled restore before it has
        // closed the last one.
        LoteGuardado(ruim);
        m_Missao->RestaurarDesmanche();
        EXPECT_EQ(takeLog(LogLevel::Warning, "sem pecas preparadas: cancelado."), 1);
        EXPECT_FALSE(RegistroDaXJ6::Desmontando());
        EXPECT_FALSE(m_Missao->PecasDoDesmanche());
    }
    LoteGuardado("Roubada_Tiger");
    m_Missao->RestaurarDesmanche();
    EXPECT_TRUE(RegistroDaXJ6::Desmontando());
    const Ref<DesmancheDaXJ6> pilha = m_Missao->PecasDoDesmanche();
    ASSERT_TRUE(pilha);
    EXPECT_EQ(pilha->Modelo, "Roubada_Tiger");
    EXPECT_TRUE(pilha->Pronto());
    // No part is falling: those taken off before the reload are restored as already off, without
    // replaying their drop.
    EXPECT_EQ(pilha->Caindo(), -1);
    EXPECT_TRUE(MissaoDaXJ6::ModeloDefinido("Roubada_R1250"));
    EXPECT_FALSE(MissaoDaXJ6::ModeloDefinido("Roubada_R1250/x"));
}

TEST_F(ChopShopMissionTest, AFinishedBatchIsSoldOnceForDirtyMoney) {
    LoteGuardado("Roubada_XRE");
    m_Missao->RestaurarDesmanche();
    const int antes = DinheiroSujo::Centavos();
    // VenderPecas returns nothing on success and the text to show him on refusal.
    EXPECT_EQ(m_Missao->VenderPecas(false), std::nullopt);
    EXPECT_EQ(DinheiroSujo::Centavos(), antes + 250000);
    EXPECT_NEAR(m_Missao->m_NascerAte, Time::now() + 20, 0.01f) << "the next bike to steal waits 20 s";
    EXPECT_FALSE(RegistroDaXJ6::Desmontando());
    EXPECT_FALSE(m_Missao->PecasDoDesmanche());
    // The batch is closed by the first sale, so a second call finds nothing to sell. Asking for
    // the doubled price does not get round that, and the balance stays as it was.
    EXPECT_EQ(m_Missao->VenderPecas(true), std::optional<std::string>("NÃO FOI POSSÍVEL VENDER AS PEÇAS"));
    EXPECT_EQ(DinheiroSujo::Centavos(), antes + 250000);
}

TEST_F(ChopShopMissionTest, DuringAChaseOnlyTheDoubledSaleAfterAnAdvertGoesThrough) {
    LoteGuardado("Roubada_XRE");
    m_Missao->RestaurarDesmanche();
    const Ref<ZavivuvAzuv::NivelDeProcura> procura =
        SceneObject::create("Nivel de procura")->add<ZavivuvAzuv::NivelDeProcura>();
    // Two stars are enough for DinheiroSujo to count him as pursued, which is the state
    // VenderPecas checks.
    procura->Definir(2, "teste");
    ASSERT_TRUE(DinheiroSujo::Perseguido());
    const int antes = DinheiroSujo::Centavos();
    EXPECT_EQ(m_Missao->VenderPecas(false), std::optional<std::string>("DESPISTE A POLÍCIA ANTES DE VENDER"));
    // The refusal must leave the batch open, or the doubled sale below would have nothing to pay
    // for: 2 * 250000 = 500000 cents.
    EXPECT_TRUE(RegistroDaXJ6::Desmontando());
    EXPECT_EQ(m_Missao->VenderPecas(true), std::nullopt);
    EXPECT_EQ(DinheiroSujo::Centavos(), antes + 500000);
    EXPECT_FALSE(RegistroDaXJ6::Desmontando());
    procura->Definir(0, "teste");
}

TEST_F(ChopShopMissionTest, WalkingAwayFromTheBenchBreaksTheCutOffButSevenMetresOnlyPausesIt) {
    LoteGuardado("Roubada_XRE", 3);
    m_Missao->RestaurarDesmanche();
    const Ref<DesmancheDaXJ6> pilha = m_Missao->PecasDoDesmanche();
    ASSERT_TRUE(pilha);
    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    // Both distances stop the cutting. What differs is the part's progress: kept at exactly 7 m,
    // thrown away just beyond it.
    for (const auto& [onde, guardou] : {std::pair{7.0f, true}, std::pair{7.05f, false}}) {
        SCOPED_TRACE(onde);
        m_Missao->ComecarCorte();
        Segurar(30);
        jogador->transform()->setPosition({onde, 0, 0});
        m_Missao->AtualizarDesmanche(jogador);
        EXPECT_FALSE(m_Missao->CortandoNoDesmanche());
        // Progress is read by starting the same part again: above zero means that the half second
        // of cutting was kept.
        ASSERT_TRUE(pilha->Comecar());
        EXPECT_EQ(pilha->Progresso() > 0, guardou);
        // Interromper drops the progress that Pausar keeps, so the second distance starts from a
        // part at zero.
        pilha->Pausar();
        pilha->Interromper();
    }
}

TEST_F(ChopShopMissionTest, TheHoldButtonIsOfferedOnlyWithinReachOfTheWorkAndThePointWithinThirtyMetres) {
    m_Missao->PorNaBancada(Moto("Roubada_XRE", {}));
    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    // The first two positions lie either side of the 3.4 m that BancadaEmUso reports for a bike,
    // the last two either side of 30 m. Between those limits the point still guides him while the
    // button is closed.
    for (const auto& [x, botao, ponto] :
         {std::tuple{3.35f, true, true}, {3.45f, false, true}, {29.9f, false, true}, {30.1f, false, false}}) {
        SCOPED_TRACE(x);
        jogador->transform()->setPosition({x, 0, 0});
        m_Missao->AtualizarDesmanche(jogador);
        // A button not yet created counts as closed.
        EXPECT_EQ(m_Missao->BotaoDoDesmanche() && m_Missao->BotaoDoDesmanche()->Aberto(), botao);
        ASSERT_TRUE(m_Missao->PontoDoDesmanche());
        EXPECT_EQ(m_Missao->PontoDoDesmanche()->Visivel(), ponto);
        // Above the bike's centre, which has no body here but its root.
        if (ponto) {
            EXPECT_TRUE(isNear(m_Missao->PontoDoDesmanche()->Lugar(), {0, 0.48f, 0}));
        }
    }
}

TEST_F(ChopShopMissionTest, AHeldEKeyLooksOnTheHoldButtonAsAFingerOnItDoes) {
    m_Missao->PorNaBancada(Moto("Roubada_XRE", {}));
    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    for (const bool segura : {true, false}) {
        SCOPED_TRACE(segura);
        SimulatedInput::key(Key::E, segura);
        // The key change needs a frame to reach the input state before AtualizarDesmanche reads
        // it. He stands 2 m from the bench, within reach, so the button is open in both passes.
        frame();
        m_Missao->AtualizarDesmanche(jogador);
        const Ref<BotaoDeSegurar> botao = m_Missao->BotaoDoDesmanche();
        ASSERT_TRUE(botao && botao->Aberto());
        EXPECT_EQ(botao->Segurando(), segura);
        EXPECT_EQ(botao->Dica()->text(), segura ? "DESMANCHANDO..." : "SEGURE");
        EXPECT_EQ(botao->Circulo()->color(), segura ? BotaoDeSegurar::Verde : BotaoDeSegurar::Ambar);
    }
}

TEST_F(ChopShopMissionTest, NoWorkIsOfferedToThePilotOfADrone) {
    // His E makes the drone climb, so standing within reach he must not start cutting.
    m_Missao->PorNaBancada(Moto("Roubada_XRE", {}));
    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    jogador->transform()->setPosition({3.35f, 0, 0});
    m_Missao->AtualizarDesmanche(jogador);
    ASSERT_TRUE(m_Missao->BotaoDoDesmanche() && m_Missao->BotaoDoDesmanche()->Aberto());

    KelsaDrone::RegistroDoDrone::Ganhar();
    ASSERT_TRUE(KelsaDrone::ControleDoDrone::Iniciar());
    // He has not moved since the button was open, so the drone alone accounts for its closing.
    m_Missao->AtualizarDesmanche(jogador);
    EXPECT_FALSE(m_Missao->BotaoDoDesmanche()->Aberto());
    KelsaDrone::ControleDoDrone::Atual()->Encerrar(false);
    // The drone's control gets two frames to wind down before the work is offered again.
    frame(2);
    m_Missao->AtualizarDesmanche(jogador);
    EXPECT_TRUE(m_Missao->BotaoDoDesmanche()->Aberto()) << "offered again once it has landed";
}

TEST_F(ChopShopMissionTest, TheTorchIsInHandOnlyNearTheBenchAndABorrowedPoseIsLeftAlone) {
    m_Missao->m_Pose = SceneObject::create("Pose do mecanico")->add<AnimacaoDeMecanicoXJ6>();
    m_Missao->PorNaBancada(Moto("Roubada_XRE", {}));
    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    // The torch changes hands at 14 m, well outside the 3.4 m of the hold button, so it is already
    // in his hand when he arrives.
    for (const auto& [x, naMao] : {std::pair{13.9f, true}, std::pair{14.1f, false}}) {
        SCOPED_TRACE(x);
        jogador->transform()->setPosition({x, 0, 0});
        m_Missao->AtualizarDesmanche(jogador);
        EXPECT_EQ(m_Missao->m_Pose->MacaricoNaMao, naMao);
    }
    // The story mission holds the pose: the chop shop neither gives nor takes the torch.
    MissaoDaXJ6::PoseEmprestada = true;
    // Each pass sets the torch against what the distance would call for: in hand at 20 m, absent
    // at 2 m. An update that ignored the loan would flip it both times.
    for (const bool antes : {true, false}) {
        m_Missao->m_Pose->MacaricoNaMao = antes;
        jogador->transform()->setPosition({antes ? 20.0f : 2.0f, 0, 0});
        m_Missao->AtualizarDesmanche(jogador);
        EXPECT_EQ(m_Missao->m_Pose->MacaricoNaMao, antes);
    }
    // The flag is static and outlives this mission, so it has to be cleared before another test
    // runs.
    MissaoDaXJ6::PoseEmprestada = false;
}

TEST_F(ChopShopMissionTest, TheWorkPlaceStandsBesideTheBikeOnHisSideUnlessSomethingIsThere) {
    const Ref<VeiculoDaGaragem> moto = Moto("Roubada_XRE", {});
    m_Missao->PorNaBancada(moto);
    Vec3 lugar;
    Quat giro;
    ASSERT_TRUE(m_Missao->LugarDeTrabalho(lugar, giro));
    // The box is 0.35 m wide each side: the body's clearance of 0.7 m beyond it.
    EXPECT_NEAR(lugar.x, 1.05f, 1e-3f);
    EXPECT_NEAR(lugar.y, 0, 1e-3f);
    EXPECT_TRUE(isNear(giro.forward(), Vec3::left(), 1e-3f)); // facing the battery
    EXPECT_EQ(takeLog(LogLevel::Info, "[XJ6] desmanche: lugar de trabalho a 1.05 m do eixo"), 1);
    const Ref<SceneObject> caixote = SceneObject::create("Caixote");
    // The crate spans x from 1.0 to 2.2 and so covers the first place at 1.05. The search then
    // takes the mirrored place on the bike's other side, although he stands on this one.
    caixote->transform()->setPosition({1.6f, 1, 0});
    caixote->add<BoxCollider>()->setSize({1.2f, 2, 4});
    ASSERT_TRUE(m_Missao->LugarDeTrabalho(lugar, giro));
    EXPECT_NEAR(lugar.x, -1.05f, 1e-3f);
}

} // namespace

namespace {

TEST_F(ChopShopMissionTest, TheWalkBesideAFinishedPileGoesToAFreeSideOrSaysThereIsNoRoom) {
    // The walk is steered through this approach point, which the bare mission does not have.
    m_Missao->m_PontoMecanico = SceneObject::create("Ponto do mecanico")->add<onfoot::ApproachPoint>();
    LoteGuardado("Roubada_XRE");
    m_Missao->RestaurarDesmanche();
    // The town's pile, laid out on this bench instead.
    const Ref<DesmancheDaXJ6> pilha = m_Missao->PecasDoDesmanche();
    ASSERT_TRUE(pilha);
    // Point and heading must be set before Preparar, which lays the parts out from them.
    pilha->m_Ponto = {};
    pilha->m_Rumo = 0;
    pilha->Preparar(nullptr);
    ASSERT_TRUE(m_Missao->ComecarCaminhada());
    EXPECT_TRUE(MissaoDaXJ6::Interagindo());
    // The first walk is stopped and the player released, so that the last check speaks for the
    // refused walk alone.
    m_Missao->PararCaminhada();
    m_Missao->Destravar();

    // A wall on each side of the bench, close enough to leave no room there.
    for (const float x : {-0.9f, 0.9f}) {
        // Each wall is 0.4 m thick, so they fill x from 0.7 to 1.1 on both sides, and their 8 m
        // length closes off the whole side of the pile.
        const Ref<SceneObject> muro = SceneObject::create("Muro");
        muro->transform()->setPosition({x, 1, 0});
        muro->add<BoxCollider>()->setSize({0.4f, 2, 8});
    }
    EXPECT_FALSE(m_Missao->ComecarCaminhada());
    // A refused walk must not leave him locked in an interaction that has no walk to end it.
    EXPECT_FALSE(MissaoDaXJ6::Interagindo());
}

TEST_F(ChopShopMissionTest, TheMissionsSafeAreaFitsItsRectangleInsideTheNotch) {
    SimulatedDevice::install(PlatformKind::Android);
    const Ref<UiRect> area = ui::node(ui::overlay("Tela").get(), "Area");
    area->object()->add<AreaSeguraXJ6>();
    // The component fits its rectangle during a frame, so the anchors are read after one.
    frame();
    const Rect seguro = Device::current().safeArea();
    const Vec2 tela = Window::size();
    // The safe area is in pixels and anchors are fractions of the screen, hence the division by
    // the window's size.
    EXPECT_TRUE(isNear(Vec3(area->anchorMin(), 0), Vec3(seguro.min() / tela, 0)));
    EXPECT_TRUE(isNear(Vec3(area->anchorMax(), 0), Vec3(seguro.max() / tela, 0)));
    // Without an inset on the left, a rectangle over the full screen would pass the checks above
    // too.
    EXPECT_GT(area->anchorMin().x, 0);
}

} // namespace
