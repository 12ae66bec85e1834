/*
 * Checks how the mission meets the rest of the game: the job lock, the partner, the waypoint, the
 * wallet, an arrest and the boot flag, and also the speed cap on the ridden bike. Other systems
 * reach the mission through static hooks whose answers follow the stage in the record. A test
 * therefore sets the record, a hook or the flag, lets frames run where the director has to react,
 * and reads what the other system now answers.
 */
#include "DiretorTest.h"

#include "engine/input/SimulatedInput.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Settings.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/car/Vekt_CarController.h"
#include "game/economy/Carteira.h"
#include "game/jobs/services/Navegador.h"
#include "game/jobs/services/Trabalhos.h"
#include "game/missions/MissaoDoCelular.h"
#include "game/people/ParceiroDoJogador.h"
#include "game/police/Captura.h"
#include "game/police/pursuit/Infracoes.h"
#include "game/vehicles/jet/CarretinhaDoJet.h"

namespace {

using KelsaEconomia::Carteira;
using KelsaTrabalhos::Navegador;
using KelsaTrabalhos::Trabalhos;

using MissaoDoMotocaTest = DiretorTest;

TEST_F(MissaoDoMotocaTest, WhileItRunsJobsAndThePartnerAreRefusedAndOnlyItsOwnWashTakesTheLock) {
    start();
    // Calls the hook anew each time, so one lambda serves before, during and after the mission.
    // The result is the refusal text, or nothing when the partner may come.
    const auto parceiro = [] { return (*KelsaParceiro::ParceiroDoJogador::Barreira)(); };
    EXPECT_FALSE(Trabalhos::Barrado("Entregas"));
    EXPECT_FALSE(parceiro());

    // The record changes under a director that is already running, and the locks answer at once
    // without a frame in between.
    gravar(Etapa::Buscar);
    EXPECT_EQ(Trabalhos::Barrado("Entregas"), "Vozozu Rovo");
    EXPECT_EQ(Trabalhos::Barrado("Lava-Rápido"), "Vozozu Rovo");
    EXPECT_FALSE(Trabalhos::Tomar("Entregas"));
    EXPECT_EQ(Trabalhos::Dono(), "Vozozu Rovo");
    EXPECT_EQ(parceiro(), "Termine a missão do Motoca antes de chamar o parceiro.");
    *MissaoDoMotoca::s_LavagemDaMissao = true;
    // The flag opens the wash job alone; deliveries stay barred while it is set.
    EXPECT_FALSE(Trabalhos::Barrado("Lava-Rápido"));
    EXPECT_EQ(Trabalhos::Barrado("Entregas"), "Vozozu Rovo");
    *MissaoDoMotoca::s_LavagemDaMissao = false;

    RegistroDaMissao::SetEtapaAtual(Etapa::Concluida);
    EXPECT_FALSE(Trabalhos::Barrado("Entregas"));
    EXPECT_FALSE(parceiro());
}

TEST_F(MissaoDoMotocaTest, SwitchedOffItLeavesNoDirectorBikeVehicleOrLock) {
    gravar(Etapa::Buscar);
    start();
    const Ref<MissaoDoMotoca> diretor = pronto();
    ASSERT_TRUE(diretor && diretor->Moto() && diretor->Carro() && diretor->Carretinha());
    // A Ref tests false once its object is destroyed, so keeping this one shows that the bike
    // itself is gone and not just the director's link to it.
    const Ref<SceneObject> moto = diretor->Moto()->object();
    // Another owner's waypoint is never taken.
    Navegador::Apontar("Entregas", {10, 0, 10}, Color(1, 1, 1, 1), "Cliente");
    // The director has a goal of its own during this time and still has to leave the waypoint with
    // its owner.
    run(1.5);
    EXPECT_EQ(Navegador::Dono(), "Entregas");

    *KelsaBoot::ProximaAtualizacao::MissaoMotoca = false;
    // The flag is only a value; the director needs frames to notice it and clear away what it
    // made.
    frame(3);
    EXPECT_FALSE(MissaoDoMotoca::Instancia());
    EXPECT_FALSE(moto);
    EXPECT_FALSE(MotoDoMotoca::Atual());
    EXPECT_TRUE(Find::all<Vekt_CarController>().empty());
    EXPECT_TRUE(KelsaJet::CarretinhaDoJet::Todas().empty());
    EXPECT_FALSE(Trabalhos::Barrado("Entregas"));
    EXPECT_FALSE((*KelsaParceiro::ParceiroDoJogador::Barreira)());
    EXPECT_EQ(RegistroDaMissao::EtapaAtual(), Etapa::Buscar) << "the record waits for the flag";

    // Off from the start, the hooks are not even there.
    MissaoDoMotoca::NoBoot();
    // Here the hooks themselves must be empty. Just above, the partner's hook was still set and
    // merely had nothing to refuse.
    EXPECT_FALSE(*Trabalhos::Barreira);
    EXPECT_FALSE(*KelsaParceiro::ParceiroDoJogador::Barreira);
    EXPECT_FALSE(*ZavivuvAzuv::Infracoes::MotoDeFora);
    MissaoDoMotoca::CriarSozinho();
    frame();
    EXPECT_FALSE(MissaoDoMotoca::Instancia());
}

TEST_F(MissaoDoMotocaTest, ARewardTheWalletRefusedIsPaidOnTheNextEntryAndOnlyOnce) {
    // Completed but not marked as paid, which is the state a refused credit leaves behind.
    gravar(Etapa::Concluida);
    RegistroDaMissao::SetVezesConcluida(1);
    // Counts attempts; returning false is how the wallet refuses.
    int recusas = 0;
    *MissaoDoMotoca::CreditarNaCarteira = [&recusas](int) {
        ++recusas;
        return false;
    };
    start();
    pronto();
    // This first attempt is made by the director on entry, before the test calls Pagar() itself.
    EXPECT_EQ(recusas, 1);
    const int antes = Carteira::Centavos();
    MissaoDoMotoca::Pagar();
    EXPECT_EQ(recusas, 2);
    EXPECT_FALSE(RegistroDaMissao::Pago());
    EXPECT_EQ(Carteira::Centavos(), antes);

    *MissaoDoMotoca::CreditarNaCarteira = [](int centavos) {
        // Returns the wallet's own answer, because the payment is marked as done only after a
        // credit that succeeded.
        return Carteira::Creditar(centavos, "Missão: a moto do Vozozu Rovo", KelsaEconomia::TipoDeLancamento::Missao);
    };
    MissaoDoMotoca::Refazer();
    pronto();
    EXPECT_TRUE(RegistroDaMissao::Pago());
    EXPECT_EQ(Carteira::Centavos(), antes + 300000);
    MissaoDoMotoca::Refazer();
    pronto();
    // With the payment marked, neither the new entry nor this direct call credits again: the
    // balance stays at one reward and does not reach 600000 more.
    MissaoDoMotoca::Pagar();
    EXPECT_EQ(Carteira::Centavos(), antes + 300000);
    EXPECT_EQ(recusas, 2);
}

// Rubbish in the record is no completed story: a stage past the last one pays nothing on entry.
TEST_F(MissaoDoMotocaTest, ADamagedRecordPaysNothing) {
    // Goes past the setters and straight into the settings, with a stage and a place out of range
    // and a list where the bike should be. NoBoot() then reads it as a new run would.
    Settings::setString(RegistroDaMissao::k_Chave, R"({"etapa":99,"lugar":-7,"moto":[]})");
    RegistroDaMissao::NoBoot();
    // The hook would accept the credit, so zero calls means that no payment was even tried.
    int pagamentos = 0;
    *MissaoDoMotoca::CreditarNaCarteira = [&pagamentos](int) { return ++pagamentos, true; };
    start();
    pronto();
    EXPECT_EQ(pagamentos, 0);
    // The unknown stage falls back to the beginning, with a warning that names the number found.
    EXPECT_EQ(RegistroDaMissao::EtapaAtual(), Etapa::NaoComecou);
    EXPECT_EQ(takeLog(LogLevel::Warning, "registro da missao do Motoca: etapa guardava 99"), 1);
}

TEST_F(MissaoDoMotocaTest, AnArrestFailsItOnceTheArrestIsOverWithAFreshRecordAndNothingLeft) {
    gravar(Etapa::Buscar);
    // The count has to outlive the reset that the failure brings.
    RegistroDaMissao::SetVezesConcluida(2);
    start();
    const Ref<MissaoDoMotoca> diretor = pronto();
    ASSERT_TRUE(diretor && diretor->Moto());
    ZavivuvAzuv::Captura::AoPrender.raise();
    frame(2);
    EXPECT_FALSE(diretor->Moto());
    EXPECT_EQ(RegistroDaMissao::EtapaAtual(), Etapa::NaoComecou);
    // Kept through the reset, unlike the stage and the started mark, so the player is not called
    // in the minimap again after failing.
    EXPECT_TRUE(RegistroDaMissao::AvisouNoApp());
    EXPECT_FALSE(RegistroDaMissao::Iniciada());
    EXPECT_EQ(RegistroDaMissao::VezesConcluida(), 2);
    EXPECT_FALSE(diretor->Carro());
    EXPECT_FALSE(diretor->Carretinha());
    EXPECT_EQ(takeLog(LogLevel::Info, "FRACASSADA: Você foi preso pela polícia."), 1);
    // It can be taken again at once.
    const auto missao = KelsaMissoes::MissoesDoJogo::Todas().front();
    EXPECT_EQ(missao->Estado(), KelsaMissoes::EstadoDaMissao::Disponivel);
    EXPECT_FALSE(missao->PorQueNaoInicia());
    missao->Iniciar();
    frame(2);
    EXPECT_EQ(diretor->ObjetivoAtual(), "Vá falar com o Vozozu Rovo");
    // Not running, a later arrest fails nothing.
    ZavivuvAzuv::Captura::AoPrender.raise();
    frame(2);
    // takeLog removed the first failure's line further up, so this counts the second arrest alone.
    // Being sent to talk to the Motoca is not yet a running mission: the stage is still
    // NaoComecou.
    EXPECT_EQ(takeLog(LogLevel::Info, "FRACASSADA"), 0);
}

TEST_F(MissaoDoMotocaTest, RiddenWhileItIsFetchedTheWreckGoesNoFasterThanAWalk) {
    gravar(Etapa::Buscar, Lugar::Chao);
    RegistroDaMissao::SetViuAMoto(true);
    RegistroDaMissao::GuardarMoto({12, 0, 12}, 0, true);
    start();
    const Ref<MissaoDoMotoca> diretor = pronto();
    ASSERT_TRUE(diretor && diretor->Moto());
    const Ref<MotoDoMotoca> moto = diretor->Moto();
    const auto ponte = moto->Ponte();
    run(1);
    *MotoDoMotoca::PodeMontarNaCena = true;
    // Stands the player at the mount point of one side, 0.3 m further out from the bike.
    movePlayer(ponte->MountPointGround(-1) - ponte->LevelFrame()->right() * 0.3f);
    run(0.3);
    SimulatedInput::key(Key::F, true);
    frame(2);
    SimulatedInput::key(Key::F, false);
    // Mounting takes time after the key press, so the test waits for its end before it touches the
    // velocity.
    ASSERT_TRUE(runUntil([&] { return ponte->Montado(); }, 6));
    const Ref<RigidBody> corpo = moto->Corpo();
    // The horizontal speed is the root of 81 + 36, about 10.8 m/s. One frame has to bring the two
    // axes together under 4.2, so capping each axis by itself would not be enough.
    corpo->setVelocity({9, 0, 6});
    frame(1);
    const Vec3 v = corpo->velocity();
    EXPECT_LE(std::sqrt(v.x * v.x + v.z * v.z), 4.2f + 0.05f);
    // Once the repair is under way the cap no longer applies, though the bike stays locked.
    RegistroDaMissao::SetEtapaAtual(Etapa::Consertar);
    corpo->setVelocity({9, 0, 6});
    frame(1);
    // The same push of 10.8 is still above 6 after a frame, well over the 4.2 that would apply
    // while fetching.
    EXPECT_GT(corpo->velocity().flat().length(), 6);
}

} // namespace
