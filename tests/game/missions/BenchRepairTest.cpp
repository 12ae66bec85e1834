/*
 * Tests the repair of the mission's motorbike at the bench, with a bike that has lost four parts
 * and a player on foot. The missing ids stored in the mission record decide the steps: parts that
 * lie as copies on a tarp and fly back onto the bike, then repairs done by holding a button
 * nearby. The record therefore has to be written before the repair object is created. Tests of
 * hand work empty it first, which gives five steps without any part, and call AMao once a frame as
 * the mission would.
 */
#include "engine/render/MeshRenderer.h"
#include "engine/render/PropertyId.h"
#include "engine/ui/Label.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/CrouchAbility.h"
#include "game/crime/PlayerOnFoot.h"
#include "game/crime/desmanche/PontoPiscando.h"
#include "game/missions/cena/CenaDaMissao.h"
#include "game/missions/motoca/BotaoDeConserto.h"
#include "game/missions/motoca/ConsertoNaBancada.h"
#include "game/missions/motoca/MotoDoMotoca.h"
#include "game/missions/motoca/RegistroDaMissao.h"
#include "game/workshop/parts/PecasDaMoto.h"

using namespace KelsaMissaoMotoca;

namespace {

/// The player on foot at the origin, and the Motoca's MT07 3 m ahead of him with its four parts missing, standing at a
/// bench whose heading is 90.
class BenchRepairTest : public PlayerOnFoot {
protected:
    // The parts are chosen first, stored in the record, and then taken off the bike by the Faltar
    // routine; the frames afterwards let it finish. The record and the bike thus agree before a
    // test begins.
    void SetUp() override {
        PlayerOnFoot::SetUp();
        m_Moto = MotoDoMotoca::Criar({0, 0.05f, 3}, 90);
        ASSERT_TRUE(m_Moto);
        frame(2);
        m_Faltam = m_Moto->EscolherPecasQueFaltam();
        ASSERT_EQ(m_Faltam.size(), 4u);
        RegistroDaMissao::DefinirFaltando(m_Faltam);
        m_Moto->startRoutine(m_Moto->Faltar(m_Faltam, 0));
        frame(3);
    }

    // An id the bike's configuration does not know counts as not removed.
    bool Removida(const std::string& id) const {
        const KelsaVadarez::PinturaDaPeca* estado = m_Moto->Pecas()->Config().Achar(id);
        return estado && estado->Removida;
    }

    Ref<MotoDoMotoca> m_Moto;
    // The ids in the order of the steps: m_Faltam[0] is step 0, and so on to step 3.
    std::vector<std::string> m_Faltam;
};

TEST_F(BenchRepairTest, TheStepsAreTheMissingPartsAndTwoHandRepairs) {
    struct Caso {
        const char* nome;
        std::vector<std::string> faltando;
        std::vector<std::string> ids;
        std::vector<bool> pecas;
    };
    // Motor and tyres always close these lists: four parts make 4 + 2 = 6 steps, an empty record 3
    // + 2 = 5, a single unknown id 1 + 2 = 3.
    const std::vector<Caso> casos{
        {"four missing parts, then the motor and the tyres",
         m_Faltam,
         {m_Faltam[0], m_Faltam[1], m_Faltam[2], m_Faltam[3], "motor", "pneus"},
         {true, true, true, true, false, false}},
        {"none stored: three hand repairs stand in",
         {},
         {"guidao", "corrente", "escapamento", "motor", "pneus"},
         {false, false, false, false, false}},
        {"an id the bike lacks is a step by its own name, with nothing to copy",
         {"asa"},
         {"asa", "motor", "pneus"},
         {false, false, false}},
    };
    for (const Caso& caso : casos) {
        RegistroDaMissao::DefinirFaltando(caso.faltando);
        const Ref<ConsertoNaBancada> c = ConsertoNaBancada::Criar(m_Moto, {0, 0.9f, 3}, 90);
        ASSERT_EQ(c->Total(), int(caso.ids.size())) << caso.nome;
        for (int i = 0; i < c->Total(); ++i) {
            EXPECT_EQ(c->Passos()[size_t(i)].Id, caso.ids[size_t(i)]) << caso.nome;
            EXPECT_EQ(c->Passos()[size_t(i)].EhPeca, caso.pecas[size_t(i)]) << caso.nome;
        }
        c->MontarPilha(0);
        // Copies exist for real parts alone; a hand repair or an unknown id has none.
        for (const ConsertoNaBancada::Passo& passo : c->Passos()) EXPECT_EQ(bool(c->Copia(passo.Id)), passo.EhPeca);
        // Each case starts with a single bench, so the previous one goes at once.
        destroyNow(c->object().get());
    }

    RegistroDaMissao::DefinirFaltando({"asa"});
    const Ref<ConsertoNaBancada> c = ConsertoNaBancada::Criar(m_Moto, {0, 0.9f, 3}, 90);
    EXPECT_EQ(c->Passos()[0].Nome, "ASA");
    EXPECT_EQ(c->Passos()[1].Nome, "MOTOR");
    // Steps count from 0 in the code and from 1 on screen. With three steps, index 3 is already
    // past the end and gives no text.
    EXPECT_EQ(c->Texto(2), "PASSO 3/3 · PNEUS");
    EXPECT_EQ(c->Texto(3), "");
    // Outside the steps, the point falls back to one 0.6 m above the position given to Criar, on
    // both sides of the range.
    EXPECT_TRUE(isNear(c->PontoDoPasso(-1), {0, 1.5f, 3}));
    EXPECT_TRUE(isNear(c->PontoDoPasso(5), {0, 1.5f, 3}));
    // The length on the ground, without the height: 3 and 4 give 5, and the 7 is ignored.
    EXPECT_FLOAT_EQ(ConsertoNaBancada::Plano({3, 7, 4}), 5);
    // Division by component, where a zero divisor leaves the value as it is: 2 / 2 = 1, 3 stays 3,
    // 4 / -2 = -2.
    EXPECT_TRUE(isNear(ConsertoNaBancada::Divide({2, 3, 4}, {2, 0, -2}), {1, 3, -2}));
}

TEST_F(BenchRepairTest, RustyCopiesLieOnTheTarpAndFlyOntoTheBike) {
    const Ref<ConsertoNaBancada> c = ConsertoNaBancada::Criar(m_Moto, {0, 0.9f, 3}, 90);
    EXPECT_EQ(c->Texto(0).rfind("PASSO 1/6 · ", 0), 0u);
    c->MontarPilha(0);
    ASSERT_TRUE(c->Lona());
    EXPECT_EQ(c->Lona()->name(), "Lona das pecas do Motoca");
    // Heading 90: the bench faces +x and its left is +z, so the tarp lies 1.9 m that way, on the ground.
    EXPECT_TRUE(isNear(c->Lona()->transform()->position(), {0.2f, 0.006f, 3 + 1.9f}, 1e-3f));
    for (const std::string& id : m_Faltam) {
        const Ref<SceneObject> copia = c->Copia(id);
        ASSERT_TRUE(copia) << id;
        EXPECT_EQ(copia->name(), "Peca do Motoca: " + id);
        for (const Ref<MeshRenderer>& r : copia->getAllInChildren<MeshRenderer>())
            EXPECT_EQ(r->overrides().color(property::kBaseColor), Color(0.55f, 0.42f, 0.34f, 1)) << id;
        EXPECT_NEAR(ConsertoNaBancada::Caixa(*copia).min().y, 0.02f, 0.01f) << id; // laid just above the tarp
        // Laying out the copies does not put anything back: the bike still lacks the part.
        EXPECT_TRUE(Removida(id));
    }
    // Laid again from a later step, nothing is laid twice.
    const Ref<SceneObject> primeira = c->Copia(m_Faltam[1]);
    c->MontarPilha(1);
    EXPECT_EQ(c->Copia(m_Faltam[1]), primeira);
    int lonas = 0, copias = 0;
    // The tarp and the copies are direct children of the repair object, so counting them by name
    // shows a second pile if one was made.
    for (const Ref<Transform>& filho : c->transform()->childrenCopy()) {
        lonas += filho->object()->name() == "Lona das pecas do Motoca" ? 1 : 0;
        copias += filho->object()->name().starts_with("Peca do Motoca: ") ? 1 : 0;
    }
    EXPECT_EQ(lonas, 1);
    EXPECT_EQ(copias, 4);

    // The flight lands where the part sits, puts it back, and takes its copy away.
    const Vec3 naMoto = c->PontoDoPasso(0);
    c->startRoutine(c->Voar(m_Faltam[0], 0.8f));
    // Half of the 0.8 s flight, where the copy is above its destination. The next 0.45 s bring the
    // total to 0.85 s, just past the landing.
    run(0.4);
    ASSERT_TRUE(c->Copia(m_Faltam[0]));
    EXPECT_GT(c->Copia(m_Faltam[0])->transform()->position().y, naMoto.y); // over the arc
    run(0.45);
    EXPECT_FALSE(c->Copia(m_Faltam[0]));
    EXPECT_FALSE(Removida(m_Faltam[0]));
    // Within a skipped scene it lands at once.
    const Ref<CenaDaMissao> cena = CenaDaMissao::Comecar("pulada");
    // With the skip already asked for, the flight has to finish inside startRoutine, since no
    // frame passes before the checks.
    cena->PediuPular = true;
    c->startRoutine(c->Voar(m_Faltam[2], 1));
    EXPECT_FALSE(c->Copia(m_Faltam[2]));
    EXPECT_FALSE(Removida(m_Faltam[2]));
    // The skipped scene ends here, so it no longer affects the flight below.
    cena->Encerrar();
    // A part without a copy is only put back.
    c->startRoutine(c->Voar("asa", 1));
    // m_Faltam[1] never flew, so it must still be missing after a flight for an unrelated id.
    EXPECT_TRUE(Removida(m_Faltam[1]));

    // Gone, it takes its tarp, copies and button along.
    const Ref<SceneObject> lona = c->Lona();
    destroyNow(c->object().get());
    frame();
    // References to destroyed objects test false. The copy in primeira had stayed on the tarp
    // until now, so it shows that the pile goes with the bench.
    EXPECT_FALSE(lona);
    EXPECT_FALSE(primeira);
}

TEST_F(BenchRepairTest, AHandRepairIsHeldForItsTimeAcrossReleases) {
    RegistroDaMissao::DefinirFaltando({});
    const Ref<ConsertoNaBancada> c = ConsertoNaBancada::Criar(m_Moto, {0, 0.9f, 3}, 90);
    // An empty record gives handlebar, chain, exhaust, motor, tyres, so the motor has index 3 and
    // reads "PASSO 4/5".
    const int motor = 3;
    // Far: no button, only the point.
    EXPECT_FALSE(c->AMao(motor, m_Jogador, true));
    ASSERT_TRUE(c->Botao());
    EXPECT_FALSE(c->Botao()->Aberto());
    EXPECT_TRUE(c->Ponto()->Visivel());
    // Work not allowed: the point hides too.
    EXPECT_FALSE(c->AMao(motor, m_Jogador, false));
    EXPECT_FALSE(c->Ponto()->Visivel());

    const Vec3 ponto = c->PontoDoPasso(motor);
    m_Jogador->transform()->setPosition({ponto.x, 0, ponto.z - 1.2f});
    frame();
    // Plays the button being held or released for a while, with one AMao call a frame, and returns
    // 1 as soon as the repair reports itself done. Stopping there matters, because another call
    // would begin the work anew.
    const auto segurar = [&](float segundos, bool forcar) {
        int feitos = 0;
        c->Botao()->Forcar = forcar;
        for (float t = 0; t < segundos && feitos == 0; t += float(kFrame)) {
            feitos += c->AMao(motor, m_Jogador, true) ? 1 : 0;
            frame();
        }
        return feitos;
    };
    EXPECT_EQ(segurar(0.2f, false), 0);
    EXPECT_TRUE(c->Botao()->Aberto());
    EXPECT_EQ(c->Botao()->Peca()->text(), "PASSO 4/5 · MOTOR");
    EXPECT_EQ(c->Botao()->Dica()->text(), "SEGURE");

    // Held 2 s, let go, held 1.2 s more: done on that frame, and no sooner.
    EXPECT_EQ(segurar(2, true), 0);
    EXPECT_TRUE(c->Segurando());
    EXPECT_EQ(c->Botao()->Dica()->text(), "CONSERTANDO...");
    // He must not walk off while he works; letting go gives the controls back.
    EXPECT_FALSE(m_Jogador->get<onfoot::CharacterMotor>()->takesGameplayInput());
    // The repair takes 3.2 s in all, so 2 s of holding make 2 / 3.2 = 0.625.
    EXPECT_NEAR(c->Progresso(), 2 / 3.2f, 0.02f);
    // Letting go pauses the work without losing what was done; the holds below depend on it.
    EXPECT_EQ(segurar(0.3f, false), 0);
    EXPECT_FALSE(c->Segurando());
    EXPECT_TRUE(m_Jogador->get<onfoot::CharacterMotor>()->takesGameplayInput());
    // 2 + 1.1 = 3.1 s is just short of 3.2 s; the 0.15 s that follow reach 3.25 s and finish it.
    EXPECT_EQ(segurar(1.1f, true), 0);
    EXPECT_EQ(segurar(0.15f, true), 1);
    EXPECT_FALSE(c->Segurando());
    EXPECT_FALSE(c->Botao()->Aberto());
    // A finished repair clears its progress, so the next one starts from nothing.
    EXPECT_FLOAT_EQ(c->Progresso(), 0);

    // 1.6 m away hides the button, unless he is already working.
    m_Jogador->transform()->setPosition({ponto.x, 0, ponto.z - 1.7f});
    frame();
    EXPECT_EQ(segurar(0.1f, true), 0);
    EXPECT_FALSE(c->Botao()->Aberto());
}

TEST_F(BenchRepairTest, HeCrouchesForLowWorkOnly) {
    RegistroDaMissao::DefinirFaltando({});
    const Ref<ConsertoNaBancada> c = ConsertoNaBancada::Criar(m_Moto, {0, 0.9f, 3}, 90);
    const Ref<onfoot::CrouchAbility> agachar = m_Jogador->getInChildren<onfoot::CrouchAbility>();
    ASSERT_TRUE(agachar);
    // The tyre is low, the handlebar high.
    for (const auto& [passo, agacha] : {std::pair{4, true}, {0, false}}) {
        // Step 4 is the tyres, step 0 the handlebar.
        const Vec3 ponto = c->PontoDoPasso(passo);
        m_Jogador->transform()->setPosition({ponto.x, 0, ponto.z - 1}); // beside the bike
        frame();
        // The button does not exist until the first call, so the hold can be forced only after it,
        // and a second call acts on it.
        c->AMao(passo, m_Jogador, true); // makes the button
        c->Botao()->Forcar = true;
        c->AMao(passo, m_Jogador, true);
        frame();
        EXPECT_TRUE(c->Segurando()) << passo;
        EXPECT_EQ(agachar->isActive(), agacha) << passo;
        // Hiding the hand work must also stand him up again. The wait gives the crouch time to
        // end, so the next case starts upright.
        c->EsconderAMao();
        run(0.3);
        EXPECT_FALSE(agachar->isActive()) << passo;
    }
}

} // namespace
