#include "DiretorTest.h"

#include "game/economy/Carteira.h"
#include "game/hud/NotificacaoNoMinimapa.h"
#include "game/jobs/services/Trabalhos.h"

namespace {

using KelsaHud::NotificacaoNoMinimapa;
using KelsaTrabalhos::Trabalhos;

using EtapasTest = DiretorTest;

TEST_F(EtapasTest, TheMotocaCallsOnceARunAfterTwentyFiveSecondsAndNeverDuringAJob) {
    start();
    pronto();
    ASSERT_TRUE(Trabalhos::Tomar("Entregas"));
    run(27);
    EXPECT_EQ(*NotificacaoNoMinimapa::Mostradas, 0) << "not while a job runs";
    Trabalhos::Soltar("Entregas");
    EXPECT_TRUE(runUntil([] { return *NotificacaoNoMinimapa::Mostradas == 1; }, 3));
    EXPECT_TRUE(RegistroDaMissao::AvisouNoApp());
    EXPECT_EQ(takeLog(LogLevel::Info, "o Motoca chamou no minimapa"), 1);

    // A new city scene in the same run does not call again.
    MissaoDoMotoca::Refazer();
    run(30);
    EXPECT_EQ(*NotificacaoNoMinimapa::Mostradas, 1);
    EXPECT_FALSE(MissaoDoMotoca::Instancia()->ObjetivoAtual());
}

TEST_F(EtapasTest, OnceCompletedTheMotocaNeverCalls) {
    RegistroDaMissao::SetVezesConcluida(1);
    start();
    pronto();
    run(28);
    EXPECT_EQ(*NotificacaoNoMinimapa::Mostradas, 0);
}

TEST_F(EtapasTest, AStartedMissionSendsHimToTheMotocaAndAnUnfinishedWashKeepsWhatDirtIsLeft) {
    RegistroDaMissao::SetIniciada(true);
    RegistroDaMissao::Gravar();
    start();
    const Ref<MissaoDoMotoca> diretor = pronto();
    frame(2);
    EXPECT_EQ(diretor->ObjetivoAtual(), "Vá falar com o Vozozu Rovo");

    RegistroDaMissao::SetEtapaAtual(Etapa::Lavar);
    diretor->AoTerminarALavagem(false, 0.01f);
    EXPECT_FLOAT_EQ(RegistroDaMissao::Sujeira(), 0.05f);
    diretor->AoTerminarALavagem(false, 0.3f);
    EXPECT_FLOAT_EQ(RegistroDaMissao::Sujeira(), 0.3f);
    EXPECT_EQ(RegistroDaMissao::EtapaAtual(), Etapa::Lavar);
    diretor->AoTerminarALavagem(true, 0);
    EXPECT_EQ(RegistroDaMissao::Sujeira(), 0);
    EXPECT_EQ(RegistroDaMissao::EtapaAtual(), Etapa::Entregar);
}

TEST_F(EtapasTest, TheCleanBikeLeftStandingByTheMotocaIsDeliveredPaidAndCounted) {
    const Vec3 vendedor = MissaoDoMotoca::Vendedor();
    gravar(Etapa::Entregar, Lugar::Rua);
    RegistroDaMissao::GuardarMoto({vendedor.x + 5, 0, vendedor.z}, 0, true);
    start();
    const Ref<MissaoDoMotoca> diretor = pronto();
    ASSERT_TRUE(diretor && diretor->Moto());
    const int antes = KelsaEconomia::Carteira::Centavos();
    movePlayer({vendedor.x + 3, 0, vendedor.z + 3});
    frame(2);
    EXPECT_EQ(diretor->ObjetivoAtual(), "Leve a moto limpa até o Vozozu Rovo");
    ASSERT_TRUE(runUntil([] { return RegistroDaMissao::EtapaAtual() == Etapa::Concluida; }, 60));
    EXPECT_TRUE(RegistroDaMissao::Pago());
    EXPECT_EQ(KelsaEconomia::Carteira::Centavos(), antes + 300000);
    EXPECT_EQ(RegistroDaMissao::VezesConcluida(), 1);
    EXPECT_FALSE(Trabalhos::Barrado("Entregas")) << "the jobs are given back";
}

} // namespace
