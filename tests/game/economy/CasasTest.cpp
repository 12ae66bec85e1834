/*
 * Covers buying the mansion, choosing it as the main home and where the player then starts. Money
 * comes from Carteira, and CasasDoJogador allows the move only after the purchase. The second test
 * restarts the game, so the choice has to survive in what was saved.
 */
#include "engine/platform/Settings.h"
#include "framework/onfoot/Respawner.h"
#include "game/character/JogadorAtivo.h"
#include "game/economy/Carteira.h"
#include "game/economy/CasasDoJogador.h"
#include "support/GameTest.h"

namespace {

using namespace KelsaEconomia;
using Casa = CasasDoJogador::Casa;
using CasasTest = GameTest;

TEST_F(CasasTest, TheMansionIsPaidForOnceAndMustBeOwnedToLiveIn) {
    // The saved choice names the mansion although it was never bought, so the default house must
    // be used instead.
    Settings::setInt("KelsaCasas.principal", 1);
    EXPECT_EQ(CasasDoJogador::Principal(), Casa::Padrao);
    EXPECT_FALSE(CasasDoJogador::TornarPrincipal(Casa::Mansao));

    // Brings the balance to exactly one centavo below the price, whatever it was before.
    Carteira::Creditar(CasasDoJogador::PrecoDaMansao - Carteira::Centavos() - 1, "test", TipoDeLancamento::Missao);
    EXPECT_EQ(CasasDoJogador::ComprarMansao(), "SALDO INSUFICIENTE: FALTAM R$ 0,01.");
    Carteira::Creditar(1, "test", TipoDeLancamento::Missao);
    EXPECT_EQ(CasasDoJogador::ComprarMansao(), std::nullopt);
    EXPECT_EQ(CasasDoJogador::ComprarMansao(), "A MANSÃO JÁ É SUA.");
    EXPECT_EQ(Carteira::Centavos(), 0);
    // Only the successful purchase raises the count; the two refused ones leave it alone.
    EXPECT_EQ(CasasDoJogador::Versao(), 1);
}

TEST_F(CasasTest, AfterMovingInTheGameStartsAtTheMansionWithHisBike) {
    Carteira::Creditar(CasasDoJogador::PrecoDaMansao, "test", TipoDeLancamento::Missao);
    CasasDoJogador::ComprarMansao();
    ASSERT_TRUE(CasasDoJogador::TornarPrincipal(Casa::Mansao));
    restartGame();
    startInCity();
    run(1);

    const Ref<SceneObject> jogador = KelsaPersonagem::JogadorAtivo::Objeto();
    const Vec3 mansao = CasasDoJogador::Nascer(Casa::Mansao).position;
    EXPECT_TRUE(isNear(jogador->transform()->position(), mansao, 0.5f));
    EXPECT_TRUE(isNear(jogador->get<onfoot::Respawner>()->startPosition, mansao));
    EXPECT_LT(distance(Find::byName("Vevir")->transform()->position(), CasasDoJogador::GaragemDaMansao), 6);

    // Moving back must change the respawn point in the running game, without another restart.
    CasasDoJogador::TornarPrincipal(Casa::Padrao);
    EXPECT_LT(distance(jogador->get<onfoot::Respawner>()->startPosition, CasasDoJogador::PortaDaCasaPadrao), 5);
}

} // namespace
