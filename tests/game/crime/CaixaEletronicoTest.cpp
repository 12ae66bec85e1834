#include "game/crime/CaixaEletronico.h"
#include "content/town/TownPlan.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/DateTime.h"
#include "engine/platform/Settings.h"
#include "engine/render/ParticleSystem.h"
#include "framework/onfoot/ApproachPoint.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/Health.h"
#include "game/character/JogadorAtivo.h"
#include "game/crime/DinheiroSujo.h"
#include "game/crime/MissaoDaXJ6.h"
#include "game/crime/RegistroDaXJ6.h"
#include "game/crime/mecanico/AnimacaoDeMecanicoXJ6.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/police/Captura.h"
#include "game/police/CoordenadorDaPolicia.h"
#include "game/police/NivelDeProcura.h"
#include "support/GameTest.h"

#include "content/town/plan/Planar.h"

namespace {

using content::town::directionOf;
using content::town::raised;
using KelsaPersonagem::JogadorAtivo;
using KelsaTrabalhos::AvisoDeAcao;
using KelsaXJ6::CaixaEletronico;
using KelsaXJ6::DinheiroSujo;
using KelsaXJ6::MissaoDaXJ6;
using KelsaXJ6::RegistroDaXJ6;
using Fase = CaixaEletronico::Fase;

/// A machine of plain parts on a kerb of the real town, and the city's mission driven by hand.
class CaixaEletronicoTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Entrar();
    }
    void Entrar() {
        startInCity();
        m_Missao = MissaoDaXJ6::Instancia();
        ASSERT_TRUE(m_Missao);
        m_Missao->setEnabled(false);
        m_Missao->m_Viaturas.clear();
        if (!m_Missao->m_PontoMecanico)
            m_Missao->m_PontoMecanico = SceneObject::create("Ponto do mecanico")->add<onfoot::ApproachPoint>();
        const content::town::Place& vaga = content::town::townPlan().bikeSpots.at(0);
        m_Rua = vaga.placement.position;
        m_Rumo = raised(directionOf(vaga.placement.heading), 0);
    }

    /// Facing `frente`, with its bomb 0.3 m before it and its bundles in a row 1.5 m before it.
    Ref<CaixaEletronico> Caixa(Vec3 onde, Vec3 frente, std::string id = "teste") {
        const Ref<SceneObject> raiz = SceneObject::create("Caixa " + id);
        raiz->transform()->setPose(onde, Quat::look(frente, Vec3::up()));
        const Ref<CaixaEletronico> caixa = raiz->add<CaixaEletronico>();
        caixa->m_Id = id;
        caixa->m_Inteiro = SceneObject::create("Inteiro", raiz.get());
        caixa->m_Danificado = SceneObject::create("Danificado", raiz.get());
        caixa->m_Bomba = SceneObject::create("Bomba", raiz.get());
        caixa->m_Bomba->transform()->setLocalPosition({0, 1, 0.3f});
        const Vec3 lado = cross(Vec3::up(), frente);
        for (int i = 0; i < CaixaEletronico::k_Macos; ++i) {
            const Ref<SceneObject> nota = SceneObject::create(fmt::format("Nota {}", i), raiz.get());
            nota->transform()->setPosition(onde + frente * 1.5f + lado * (float(i) - 4.5f) * 0.4f);
            caixa->m_Notas.push_back(nota->transform());
        }
        caixa->m_Explosao = SceneObject::create("Explosao", raiz.get())->add<ParticleSystem>();
        caixa->m_Som = raiz->add<SoundSource>();
        caixa->m_Estouro = caixa->m_Bip = Resources::load<SoundClip>("XJ6/Sons/Acerto");
        frame();
        return caixa;
    }
    static void Por(Vec3 onde) {
        JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>()->place(onde + Vec3::up() * 0.1f, Quat::identity());
        frame(3);
    }
    /// The mission's walk runs as its frame step would.
    bool Ate(const std::function<bool()>& feito, double segundos) {
        for (double t = 0; t < segundos; t += kFrame) {
            if (feito()) return true;
            m_Missao->AtualizarCaminhada();
            frame();
        }
        return feito();
    }
    /// Straight to the scattered bundles, as a blast leaves them.
    static void Aberto(const Ref<CaixaEletronico>& caixa) {
        caixa->Explodir(false);
        frame();
    }

    /// The game killed and started again in the city, as the player would.
    void Matar() {
        killGame();
        Entrar();
    }

    Ref<MissaoDaXJ6> m_Missao;
    Vec3 m_Rua, m_Rumo;
};

TEST_F(CaixaEletronicoTest, ARobberyWalksInPlantsForTwoSecondsCountsEightAndBlowsTheMachineOpen) {
    // He stands behind it: the walk goes round its side to the front.
    const Ref<CaixaEletronico> caixa = Caixa(m_Rua + m_Rumo * 1.5f, m_Rumo);
    Por(m_Rua);
    ASSERT_EQ(caixa->RotaDePlantio(JogadorAtivo::Objeto()).size(), 3u);

    caixa->Plantar();
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "COMPRE UMA BOMBA COM VOZOZU ROVO.");
    EXPECT_EQ(caixa->Estado, Fase::Intacto);
    EXPECT_FALSE(MissaoDaXJ6::Interagindo());

    ASSERT_TRUE(RegistroDaXJ6::GanharBomba());
    AvisoDeAcao::Limpar();
    caixa->Plantar();
    EXPECT_EQ(caixa->Estado, Fase::Aproximando);
    ASSERT_TRUE(Ate([&] { return caixa->Estado != Fase::Aproximando; }, 15));
    ASSERT_EQ(caixa->Estado, Fase::Plantando);
    EXPECT_EQ(RegistroDaXJ6::Bombas(), 0);
    EXPECT_EQ(ZavivuvAzuv::NivelDeProcura::Estrelas(), 5);
    EXPECT_TRUE(caixa->m_Bomba->activeSelf());
    ASSERT_TRUE(m_Missao->PoseDoMecanico());
    EXPECT_TRUE(m_Missao->PoseDoMecanico()->ArmandoBomba);

    frame(59);
    EXPECT_EQ(caixa->m_PorcentoDaFrase, 50);
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "PLANTANDO BOMBA  •  50%");
    ASSERT_TRUE(Ate([&] { return caixa->Estado != Fase::Plantando; }, 2));
    ASSERT_EQ(caixa->Estado, Fase::Contagem);
    EXPECT_FALSE(MissaoDaXJ6::Interagindo());
    EXPECT_EQ(caixa->m_Ciclo, 1);
    EXPECT_EQ(Settings::getInt(caixa->Chave() + "estado"), 2) << "a countdown outlives a kill";
    frame();
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "BOMBA ARMADA  •  8 s\nAFASTE-SE DO CAIXA ELETRÔNICO!");

    // Beeps a second apart, then four a second under 3 s.
    std::vector<float> bips;
    float antes = caixa->m_Tempo;
    while (caixa->Estado == Fase::Contagem && bips.size() < 40) {
        frame();
        if (caixa->m_Tempo != antes) bips.push_back(caixa->m_Tempo - Time::now());
        antes = caixa->m_Tempo;
        if (caixa->m_SegundosDaFrase == 4) {
            // He stands 3 m off it for the blast.
            const Vec3 longe = caixa->transform()->position() + m_Rumo * 3;
            JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>()->place(longe, Quat::identity());
        }
    }
    ASSERT_GE(bips.size(), 9u);
    EXPECT_NEAR(bips.front(), 1, 0.02f);
    EXPECT_NEAR(bips.back(), 0.25f, 0.02f);
    EXPECT_EQ(caixa->m_SegundosDaFrase, 1);
    EXPECT_EQ(caixa->Estado, Fase::Saque);
    EXPECT_FALSE(caixa->m_Inteiro->activeSelf());
    EXPECT_TRUE(caixa->m_Danificado->activeSelf());
    EXPECT_GT(caixa->m_EspalharAte, 0);
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "CAIXA ABERTO! PASSE SOBRE O DINHEIRO PARA RECOLHER E DESPISTE A POLÍCIA.");
    frame(60);
    EXPECT_EQ(caixa->m_EspalharAte, 0) << "the bundles land in 0.65 s";
    for (int i = 0; i < 10; ++i)
        EXPECT_LT(distance(caixa->m_Notas[size_t(i)]->position(), caixa->m_Destinos[size_t(i)]), 0.001f);
}

TEST_F(CaixaEletronicoTest, TheBlastHurtsByDistanceAndPauseFreezesTheFuse) {
    const Ref<CaixaEletronico> caixa = Caixa(m_Rua + m_Rumo * 3, -m_Rumo);
    Por(m_Rua);
    const Ref<onfoot::Health> saude = JogadorAtivo::Objeto()->get<onfoot::Health>();
    ASSERT_TRUE(saude);
    const Vec3 p = JogadorAtivo::Raiz()->position();
    caixa->transform()->setPosition(p + m_Rumo * 3);
    saude->restore();
    const float cheia = saude->value();
    caixa->Explodir(true);
    EXPECT_NEAR(cheia - saude->value(), 42.5f, 0.3f);

    caixa->Repor();
    caixa->transform()->setPosition(p + m_Rumo * 6.01f);
    saude->restore();
    caixa->Explodir(true);
    EXPECT_EQ(saude->value(), cheia);

    // A stored countdown with its detonation 5 s ahead: 3 s of pause leave it 5 s ahead still.
    caixa->Repor();
    caixa->Estado = Fase::Contagem;
    caixa->m_Detonar = DateTime::utcNow().ticks() + 5 * 10'000'000LL;
    Time::setScale(0);
    frame(180);
    Time::setScale(1);
    frame();
    EXPECT_EQ(caixa->Estado, Fase::Contagem);
    EXPECT_NEAR(double(caixa->m_Detonar - DateTime::utcNow().ticks()) / 1e7, 5, 0.1);

    // A blow that kills shows its push: half a metre along the line to 0.4 m above him, times 1.5.
    caixa->Repor();
    caixa->transform()->setPosition(p + m_Rumo * 3);
    std::optional<onfoot::Damage> golpe;
    saude->died.add([&](const onfoot::Damage& dano) { golpe = dano; });
    saude->restore();
    saude->maximum = 10;
    caixa->Explodir(true);
    ASSERT_TRUE(golpe);
    const Vec3 acima = JogadorAtivo::Objeto()->transform()->position() + Vec3{0, 0.4f, 0};
    EXPECT_TRUE(isNear(golpe->push, (acima - caixa->transform()->position()).normalized() * 0.75f, 0.001f));
    EXPECT_EQ(golpe->attacker, caixa->object());
}

TEST_F(CaixaEletronicoTest, LeavingOrAnArrestWhilePlantingLosesTheChargeAndAPoliceRefusalKeepsIt) {
    const Ref<CaixaEletronico> caixa = Caixa(m_Rua + m_Rumo * 1.5f, -m_Rumo);
    Por(m_Rua);
    RegistroDaXJ6::GanharBomba();
    const auto Plantando = [&] {
        caixa->Plantar();
        return Ate([&] { return caixa->Estado != Fase::Aproximando; }, 10) && caixa->Estado == Fase::Plantando;
    };
    ASSERT_TRUE(Plantando());
    const Vec3 longe = caixa->transform()->position() + m_Rumo * 3.5f;
    JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>()->place(longe, Quat::identity());
    frame(2);
    EXPECT_EQ(caixa->Estado, Fase::Intacto);
    EXPECT_FALSE(caixa->m_Bomba->activeSelf());
    EXPECT_FALSE(MissaoDaXJ6::Interagindo());
    EXPECT_EQ(RegistroDaXJ6::Bombas(), 0);
    EXPECT_EQ(ZavivuvAzuv::NivelDeProcura::Estrelas(), 5) << "the pursuit goes on";

    Por(m_Rua);
    RegistroDaXJ6::GanharBomba();
    ASSERT_TRUE(Plantando());
    ZavivuvAzuv::Captura::AoPrender.raise();
    EXPECT_EQ(caixa->Estado, Fase::Intacto);
    EXPECT_EQ(RegistroDaXJ6::Bombas(), 0);
    frame(5);

    // The police cannot come: the walk ends and the charge stays.
    Por(m_Rua);
    RegistroDaXJ6::GanharBomba();
    m_Missao->m_Viaturas.push_back(nullptr);
    caixa->Plantar();
    Ate([&] { return caixa->Estado != Fase::Aproximando; }, 10);
    EXPECT_EQ(caixa->Estado, Fase::Intacto);
    EXPECT_EQ(RegistroDaXJ6::Bombas(), 1);
    EXPECT_FALSE(MissaoDaXJ6::Interagindo());
}

TEST_F(CaixaEletronicoTest, PassingOverTheBundlesCollectsThemOnceEvenFastAndWithinReach) {
    const Ref<CaixaEletronico> caixa = Caixa(m_Rua + m_Rumo * 3, -m_Rumo);
    Por(m_Rua);
    Aberto(caixa);
    const Vec3 a = caixa->m_Destinos.front(), b = caixa->m_Destinos.back();
    const Vec3 ao = (b - a).normalized();

    // One sweep across the row takes all ten; a jump of 3 m only what lies at its end.
    EXPECT_EQ(caixa->NoCaminho(a - ao, b + ao), 0x3ff);
    caixa->m_PosicaoAnterior = a - ao * 0.5f;
    caixa->m_TemPosicao = true;
    caixa->m_JogadorAnterior = JogadorAtivo::Objeto();
    struct Caso {
        Vec3 acima;
        bool pega;
    };
    for (const Caso& caso : {Caso{{0, 1, 0}, false}, Caso{{0, 0.85f, 0}, true}, Caso{{0.81f, 0, 0}, false}}) {
        const int tocados = caixa->NoCaminho(a - caso.acima, a - caso.acima) & 1;
        EXPECT_EQ(tocados != 0, caso.pega) << caso.acima.x << " " << caso.acima.y;
    }

    // Without a pursuit the bundles are dirty money at once.
    const int antes = DinheiroSujo::Centavos();
    // Set down on the first bundle with no frame between, so that only the call collects.
    JogadorAtivo::Objeto()->get<onfoot::CharacterMotor>()->place(a, Quat::identity());
    EXPECT_FALSE(caixa->Recolher(9)) << "out of reach";
    EXPECT_TRUE(caixa->Recolher(0));
    EXPECT_EQ(caixa->NotasRestantes(), 9);
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "+R$ 170,00 SUJOS • 9 MAÇOS RESTANTES");
    EXPECT_FALSE(caixa->Recolher(0)) << "once";
    EXPECT_FALSE(caixa->Recolher(10));
    EXPECT_FALSE(caixa->Recolher(-1));
    EXPECT_FALSE(caixa->m_Notas[0]->object()->activeSelf());

    // Pursued, the rest is held back; one fast pass between two frames takes it all.
    ASSERT_TRUE(Ate([&] { return m_Missao->AcionarPolicia(true); }, 10));
    ASSERT_EQ(caixa->NotasRestantes(), 9);
    caixa->m_PosicaoAnterior = b + ao;
    caixa->m_JogadorAnterior = JogadorAtivo::Objeto();
    caixa->m_TemPosicao = true;
    EXPECT_TRUE(caixa->CreditarContatos(caixa->NoCaminho(a - ao, b + ao)));
    EXPECT_EQ(caixa->NotasRestantes(), 0);
    EXPECT_EQ(DinheiroSujo::Centavos(), antes + 17000);
    EXPECT_EQ(DinheiroSujo::Pendente(), 9 * 17000);
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(),
              "+R$ 1.530,00 DO ROUBO • TUDO RECOLHIDO! DESPISTE A POLÍCIA PARA FICAR COM O DINHEIRO.");
    EXPECT_FALSE(caixa->RecolherAoPassar()) << "nothing left";
}

TEST_F(CaixaEletronicoTest, ItsRobberyOutlivesTheGameAndItRestocksAwayWithNewReceipts) {
    const Vec3 onde = m_Rua + m_Rumo * 3;
    const std::string chave = std::string(CaixaEletronico::Prefixo) + "salvo.";
    const std::int64_t agora = DateTime::utcNow().ticks();

    // Quit in the countdown and back after its time: open, no blast, restocking 10 minutes from the load.
    Settings::setInt(chave + "estado", 2);
    Settings::setInt(chave + "ciclo", 4);
    Settings::setString(chave + "detonar", std::to_string(agora - 1));
    Settings::setString(chave + "repor", "x12");
    Ref<CaixaEletronico> caixa = Caixa(onde, -m_Rumo, "salvo");
    EXPECT_EQ(caixa->Estado, Fase::Saque);
    EXPECT_EQ(caixa->m_EspalharAte, 0);
    EXPECT_NEAR(double(caixa->m_Repor - agora) / 1e7, 600, 1);
    EXPECT_EQ(Settings::getInt(chave + "estado"), 3);
    EXPECT_EQ(takeLog(LogLevel::Warning, "repor guardava 'x12', que nao e uma hora"), 1);
    EXPECT_EQ(CaixaEletronico::LerTicks(chave + "nenhuma"), 0);
    Settings::setString(chave + "lixo", "12abc");
    EXPECT_EQ(CaixaEletronico::LerTicks(chave + "lixo"), 0);
    EXPECT_EQ(takeLog(LogLevel::Warning, "que nao e uma hora"), 1) << "an absent time is none, and no damage";

    // Robbed with its restocking time damaged, it restocks as if just blown rather than never.
    Settings::setInt(std::string(CaixaEletronico::Prefixo) + "aberto.estado", 3);
    Settings::setString(std::string(CaixaEletronico::Prefixo) + "aberto.repor", "}{#!garbage");
    const Ref<CaixaEletronico> aberto = Caixa(onde + m_Rumo * 16, -m_Rumo, "aberto");
    EXPECT_EQ(aberto->Estado, Fase::Saque);
    EXPECT_NEAR(double(aberto->m_Repor - agora) / 1e7, 600, 5);
    EXPECT_EQ(takeLog(LogLevel::Warning, "que nao e uma hora"), 1);

    // A bundle paid before the reload stays hidden and pays nothing.
    Settings::setInt(std::string(DinheiroSujo::ChaveDoRecibo) + caixa->Recibo(4, 3), 1);
    destroyNow(caixa->object().get());
    frame();
    caixa = Caixa(onde, -m_Rumo, "salvo");
    EXPECT_EQ(caixa->NotasRestantes(), 9);
    EXPECT_FALSE(caixa->m_Notas[3]->object()->activeSelf());
    EXPECT_FALSE(caixa->CreditarContatos(1 << 3));

    // A planting cut short by a kill is dropped, and its charge given back.
    Settings::setInt(std::string(CaixaEletronico::Prefixo) + "outro.estado", 1);
    EXPECT_EQ(Caixa(onde + m_Rumo * 8, -m_Rumo, "outro")->Estado, Fase::Intacto);

    // A phase the game never stores is damage: warned of, and the machine stands whole.
    for (const int lixo : {-1, 4, 3000000}) {
        const std::string nome = fmt::format("fase{}", lixo < 0 ? 0 : lixo);
        Settings::setInt(std::string(CaixaEletronico::Prefixo) + nome + ".estado", lixo);
        const Ref<CaixaEletronico> danificado = Caixa(onde + m_Rumo * 24, -m_Rumo, nome);
        EXPECT_EQ(danificado->Estado, Fase::Intacto) << lixo;
        EXPECT_EQ(takeLog(LogLevel::Warning, fmt::format("fase guardada {} nao existe: fica intacto", lixo)), 1);
        destroyNow(danificado->object().get());
    }

    // Past its time it stays open while he is near, and stands whole once he is beyond 30 m.
    Por(m_Rua);
    caixa->m_Repor = DateTime::utcNow().ticks() - 1;
    frame(30);
    EXPECT_EQ(caixa->Estado, Fase::Saque);
    Por(onde + m_Rumo * 31);
    frame(2);
    EXPECT_EQ(caixa->Estado, Fase::Intacto);
    EXPECT_TRUE(caixa->m_Inteiro->activeSelf());
    EXPECT_FALSE(caixa->m_Danificado->activeSelf());

    // The next robbery pays under the next cycle's receipts.
    caixa->m_Ciclo = 5;
    Aberto(caixa);
    EXPECT_EQ(caixa->NotasRestantes(), 10);
    const int antes = DinheiroSujo::Centavos();
    EXPECT_TRUE(caixa->CreditarContatos(0x3ff));
    EXPECT_EQ(DinheiroSujo::Centavos(), antes + 170000);
}

// Killed at any step of a robbery, the game comes back with the charge or the money, never neither and never both.
TEST_F(CaixaEletronicoTest, AGameKilledAtAnyStepComesBackWithTheChargeOrTheMoney) {
    const Vec3 onde = m_Rua + m_Rumo * 1.5f;
    Ref<CaixaEletronico> caixa = Caixa(onde, -m_Rumo);
    const auto Plantando = [&] {
        Por(m_Rua);
        caixa->Plantar();
        return Ate([&] { return caixa->Estado != Fase::Aproximando; }, 10) && caixa->Estado == Fase::Plantando;
    };
    ASSERT_TRUE(RegistroDaXJ6::GanharBomba());
    ASSERT_TRUE(Plantando());
    ASSERT_EQ(RegistroDaXJ6::Bombas(), 0);
    Matar();
    caixa = Caixa(onde, -m_Rumo);
    EXPECT_EQ(caixa->Estado, Fase::Intacto);
    EXPECT_EQ(RegistroDaXJ6::Bombas(), 1) << "killed while planting: the charge is back";
    EXPECT_EQ(takeLog(LogLevel::Info, "a bomba voltou para a mochila"), 1);
    Matar();
    EXPECT_EQ(RegistroDaXJ6::Bombas(), 1) << "and only once";

    // Killed in the countdown: the charge stays in the machine, and the fuse burns on.
    caixa = Caixa(onde, -m_Rumo);
    ASSERT_TRUE(Plantando());
    ASSERT_TRUE(Ate([&] { return caixa->Estado == Fase::Contagem; }, 3));
    const std::int64_t detonar = caixa->m_Detonar;
    Matar();
    caixa = Caixa(onde, -m_Rumo);
    EXPECT_EQ(RegistroDaXJ6::Bombas(), 0);
    EXPECT_EQ(caixa->m_Ciclo, 1);
    if (caixa->Estado == Fase::Contagem)
        EXPECT_EQ(caixa->m_Detonar, detonar);
    else
        EXPECT_EQ(caixa->Estado, Fase::Saque) << "its time passed while the game was away";

    // Killed with half the bundles taken in the chase: back in the chase with that money still to lose.
    if (caixa->Estado == Fase::Contagem) Aberto(caixa);
    ASSERT_TRUE(Ate([&] { return m_Missao->AcionarPolicia(true); }, 10));
    const int sujo = DinheiroSujo::Centavos();
    ASSERT_TRUE(caixa->CreditarContatos(0x1f));
    ASSERT_EQ(DinheiroSujo::Pendente(), 5 * 17000);
    Matar();
    EXPECT_EQ(DinheiroSujo::Pendente(), 5 * 17000);
    EXPECT_TRUE(DinheiroSujo::Perseguido()) << "the kill is no escape";
    EXPECT_EQ(DinheiroSujo::Centavos(), sujo);
    caixa = Caixa(onde, -m_Rumo);
    EXPECT_EQ(caixa->NotasRestantes(), 5);
    EXPECT_FALSE(caixa->CreditarContatos(0x1f)) << "what was taken is not there again";

    // Killed in the chase with all of it: still pending; the escape then makes it his, once.
    ASSERT_TRUE(caixa->CreditarContatos(0x3e0));
    ASSERT_EQ(DinheiroSujo::Pendente(), 10 * 17000);
    Matar();
    ASSERT_EQ(DinheiroSujo::Pendente(), 10 * 17000);
    m_Missao->setEnabled(true);
    ZavivuvAzuv::CoordenadorDaPolicia::EncerrarPerseguicao("teste", 0);
    ZavivuvAzuv::NivelDeProcura::Instancia()->Definir(0, "teste");
    frame(2);
    EXPECT_EQ(DinheiroSujo::Pendente(), 0);
    EXPECT_EQ(DinheiroSujo::Centavos(), sujo + 170000);
    Matar();
    EXPECT_EQ(DinheiroSujo::Pendente(), 0);
    EXPECT_EQ(DinheiroSujo::Centavos(), sujo + 170000);
}

// Standing at the machine in the chase, he may be arrested within seconds; the arrest takes the money, and a kill after
// it brings back neither the money nor the bundles the police took.
TEST_F(CaixaEletronicoTest, KilledAfterAnArrestTheRobberyMoneyStaysLost) {
    const Vec3 onde = m_Rua + m_Rumo * 1.5f;
    Ref<CaixaEletronico> caixa = Caixa(onde, -m_Rumo);
    Aberto(caixa);
    ASSERT_TRUE(Ate([&] { return m_Missao->AcionarPolicia(true); }, 10));
    ASSERT_TRUE(caixa->CreditarContatos(0x1f));
    m_Missao->AoPrender(); // as the arrest's start calls it
    EXPECT_EQ(takeLog(LogLevel::Info, "[XJ6] dinheiro do roubo perdido (preso): R$ 850,00."), 1);
    Matar();
    EXPECT_EQ(DinheiroSujo::Pendente(), 0);
    EXPECT_EQ(takeLog(LogLevel::Info, "dinheiro do roubo de um jogo interrompido"), 0);
    EXPECT_EQ(DinheiroSujo::Centavos(), 0);
    caixa = Caixa(onde, -m_Rumo);
    EXPECT_EQ(caixa->NotasRestantes(), 5);
}

} // namespace
