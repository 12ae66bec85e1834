#include "DiretorTest.h"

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

} // namespace
