/*
 * Tests the two conditions that hold the balaclava back outside the plain on-foot case: a moving
 * bike and a work uniform. Each test starts in the riding yard with the head bare and asks
 * Balaclava for its reason or reads the notice it leaves.
 */
#include "game/bike/rider/RidingYard.h"

#include "game/character/UniformeDeTrabalho.h"
#include "game/character/outfit/Balaclava.h"
#include "game/character/outfit/Capacete.h"
#include "game/jobs/services/AvisoDeAcao.h"

namespace {

using KelsaPersonagem::Balaclava;
using KelsaPersonagem::Capacete;
using KelsaTrabalhos::AvisoDeAcao;

class BalaclavaNaMotoTest : public RidingYard {
protected:
    BalaclavaNaMotoTest() {
        run(0.2);
        Capacete::TirarTudoNaHora("teste");
    }
};

TEST_F(BalaclavaNaMotoTest, OnTheBikeItWaitsUntilTheBikeIsAlmostStill) {
    getOn();
    // The limit itself is allowed: 1.6 is refused and 1.5 is not.
    controller().localBikeVelocity = {0, 0, 1.6f};
    EXPECT_EQ(Balaclava::PorQueNaoPode(), "Pare a moto para mexer na balaclava.");
    controller().localBikeVelocity = {0, 0, 1.5f};
    EXPECT_EQ(Balaclava::PorQueNaoPode(), std::nullopt);
}

TEST_F(BalaclavaNaMotoTest, AWorkUniformTakesNoBalaclavaButLetsOneComeOff) {
    // With the helmet service gone the balaclava changes at once, so the checks can follow each
    // toggle without running time.
    destroyNow(Capacete::Instancia()->object().get());
    KelsaPersonagem::UniformeDeTrabalho::DoJogador()->VestirPorVontade("Lenhador");
    run(2);
    ASSERT_TRUE(KelsaPersonagem::UniformeDeTrabalho::JogadorDeUniforme());
    // Clears earlier notices, so the message read below can come only from the toggle.
    AvisoDeAcao::Limpar();
    Balaclava::Alternar();
    EXPECT_EQ(AvisoDeAcao::MensagemAtual(), "Skin de trabalho não usa balaclava.");
    EXPECT_FALSE(Balaclava::Posta());
    // Worn already, it may come off in the uniform.
    Balaclava::Instancia()->Pedido(true);
    Balaclava::Alternar();
    EXPECT_FALSE(Balaclava::Posta());
}

} // namespace
