/*
 * Tests the mission's entry in the phone, which keeps no progress of its own: its state, reward
 * text and permission to start are worked out from the static record, the boot flag, the vehicle
 * ownership and whether the city is there. No city is started here, so starting is refused
 * throughout.
 */
#include "game/missions/motoca/MissaoNoCelular.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/economy/Carteira.h"
#include "game/missions/motoca/RegistroDaMissao.h"
#include "game/vehicles/PosseDeVeiculos.h"
#include "support/GameTest.h"

namespace {

using namespace KelsaMissaoMotoca;
using KelsaMissoes::EstadoDaMissao;
using KelsaVeiculos::CatalogoDeVeiculos;
using KelsaVeiculos::PosseDeVeiculos;
using Etapa = RegistroDaMissao::Etapa;

class MissaoNoCelularTest : public GameTest {
protected:
    // The record is static and outlives a test, so it is booted again for each one.
    MissaoNoCelularTest() { RegistroDaMissao::NoBoot(); }
    MissaoNoCelular m_Missao;
};

TEST_F(MissaoNoCelularTest, ItsStateFollowsTheRecordAndTheFlag) {
    EXPECT_EQ(m_Missao.Id(), "VozozuRovo");
    EXPECT_EQ(m_Missao.Estado(), EstadoDaMissao::Disponivel);
    RegistroDaMissao::SetIniciada(true);
    EXPECT_EQ(m_Missao.Estado(), EstadoDaMissao::EmAndamento);
    RegistroDaMissao::SetEtapaAtual(Etapa::Concluida);
    EXPECT_EQ(m_Missao.Estado(), EstadoDaMissao::Disponivel) << "a completed mission is offered again";
    // No count was set here; a completed stage alone is already worth one completion.
    EXPECT_GE(m_Missao.VezesConcluida(), 1);
    KelsaBoot::ProximaAtualizacao::MissaoMotoca = false;
    EXPECT_EQ(m_Missao.Estado(), EstadoDaMissao::Escondida);
    // The flag is static too and has to be on again for whatever runs next.
    KelsaBoot::ProximaAtualizacao::MissaoMotoca = true;
}

TEST_F(MissaoNoCelularTest, TheRewardNamesTheBikeItUnlocks) {
    const std::string dinheiro = KelsaEconomia::Carteira::Formatar(300000);
    EXPECT_EQ(m_Missao.Recompensa(), dinheiro + " + Tormenta 700 liberada para comprar ou alugar");
    const Asset<CatalogoDeVeiculos> catalogo = CatalogoDeVeiculos::Carregar();
    ASSERT_TRUE(catalogo);
    // Owning the unlock changes only the second half of the text; the money is offered again on a
    // repeat.
    PosseDeVeiculos::Desbloquear(catalogo->Achar("MT07"));
    EXPECT_EQ(m_Missao.Recompensa(), dinheiro + " · Tormenta 700 já liberada");
}

TEST_F(MissaoNoCelularTest, OutsideTheCityItRefusesToStart) {
    EXPECT_EQ(m_Missao.PorQueNaoInicia(), "ENTRE NA CIDADE PARA COMEÇAR");
    EXPECT_FALSE(m_Missao.Agora());
    // Iniciar() makes the check itself, so a caller that ignores the reason still cannot start the
    // mission.
    m_Missao.Iniciar();
    EXPECT_FALSE(RegistroDaMissao::Iniciada());
    EXPECT_EQ(takeLog(LogLevel::Info, "INICIADA"), 0);
}

} // namespace
