/*
 * Exercises the register of stolen motorcycles: their ids, ownership, the cool-down after a theft,
 * the tools, the dismantling batch and police seizure. Clean money from Carteira pays for tools
 * and fines, while DinheiroSujo pays for the main bike and takes the proceeds of a batch. A bike
 * is first made his with Furtar or a purchase, and may then be lost, dismantled or seized. State
 * lives in Settings, so the tests call Loop::reset() to see what was saved and write keys directly
 * to imitate old or damaged saves. Mudou is counted because tools, batches and the purchase
 * announce themselves and thefts do not.
 */
#include "game/crime/RegistroDaXJ6.h"

#include "engine/core/DateTime.h"
#include "engine/platform/Settings.h"
#include "game/crime/DinheiroSujo.h"
#include "game/economy/Carteira.h"
#include "game/jobs/services/Avisos.h"
#include "game/police/Habilitacao.h"
#include "game/police/VeiculosApreendidos.h"
#include "game/police/licence/Prontuario.h"
#include "game/vehicles/CatalogoDeVeiculos.h"
#include "game/vehicles/PosseDeVeiculos.h"
#include "support/GameTest.h"

namespace {

using namespace KelsaXJ6;
using KelsaEconomia::Carteira;
using KelsaEconomia::TipoDeLancamento;

class RegistroTest : public GameTest {
protected:
    RegistroTest() {
        RegistroDaXJ6::Mudou.add([this] { ++mudancas; });
    }

    // ASSERT_TRUE returns from the enclosing function, so that function must be void. A failure
    // here ends the helper and is recorded, but the calling test goes on.
    static void darDinheiro(int centavos) {
        ASSERT_TRUE(Carteira::Creditar(centavos, "prova", TipoDeLancamento::Missao));
    }

    int mudancas = 0;
};

TEST_F(RegistroTest, StolenIdsAndTheirBases) {
    struct Caso {
        std::string_view id;
        bool eh;
        std::string base;
    };
    // XJ6Roubada is an id of its own whose base is ZJ6; the others lose the prefix Roubada_. The
    // prefix alone still counts as stolen, with an empty base, and case matters, so roubada_XRE is
    // left as it is.
    for (const Caso& c : {Caso{"XJ6Roubada", true, "ZJ6"}, Caso{"Roubada_XRE", true, "XRE"}, Caso{"Roubada_", true, ""},
                          Caso{"roubada_XRE", false, "roubada_XRE"}, Caso{"", false, ""}, Caso{"XRE", false, "XRE"}}) {
        EXPECT_EQ(RegistroDaXJ6::Eh(c.id), c.eh) << c.id;
        EXPECT_EQ(RegistroDaXJ6::Base(c.id), c.base) << c.id;
    }
    EXPECT_EQ(RegistroDaXJ6::VersaoRoubada("ZJ6"), "XJ6Roubada");
    EXPECT_EQ(RegistroDaXJ6::VersaoRoubada("Tiger"), "Roubada_Tiger");
    // The main bike keeps its ownership under a key of its own; the copies share a pattern that
    // ends in their id.
    EXPECT_EQ(RegistroDaXJ6::Posse("XJ6Roubada"), "KelsaXJ6.v1.possui");
    EXPECT_EQ(RegistroDaXJ6::Posse("Roubada_XRE"), "KelsaMercado.posse.Roubada_XRE");
}

TEST_F(RegistroTest, AGetawayMakesTheBikeHisStolenAndStartsTheCoolDown) {
    EXPECT_TRUE(RegistroDaXJ6::Furtada("Roubada_XRE")) << "a copy is always stolen";
    // Unlike the copies, the main bike can also be bought, so whether it is stolen is stored and
    // starts out false.
    EXPECT_FALSE(RegistroDaXJ6::Furtada("XJ6Roubada"));
    RegistroDaXJ6::Furtar("XRE");
    EXPECT_TRUE(RegistroDaXJ6::QuebradaFria()) << "not a stolen id: nothing happens";
    EXPECT_FALSE(Settings::has("KelsaVeiculos.comprado.XRE"));

    // Put in the pound first, to show that stealing the bike again takes it out.
    KelsaCnh::VeiculosApreendidos::Marcar("XJ6Roubada");
    int posse = 0;
    KelsaVeiculos::PosseDeVeiculos::AoMudar.add([&] { ++posse; });
    RegistroDaXJ6::Furtar("XJ6Roubada");
    EXPECT_TRUE(RegistroDaXJ6::Tem("XJ6Roubada"));
    EXPECT_TRUE(RegistroDaXJ6::RoubadaParaAPolicia("XJ6Roubada"));
    EXPECT_EQ(Settings::getInt("KelsaVeiculos.desbloqueado.XJ6Roubada"), 1);
    EXPECT_FALSE(KelsaCnh::VeiculosApreendidos::NoPatio("XJ6Roubada"));
    EXPECT_FALSE(RegistroDaXJ6::QuebradaFria());
    // A fresh cool-down is 180 s; the one second less allows for the time since Furtar.
    EXPECT_GT(RegistroDaXJ6::FaltaParaEsfriar().ticks(), Duration::fromSeconds(179).ticks());
    EXPECT_EQ(posse, 1);
    EXPECT_EQ(mudancas, 0) << "a theft is not a change of the tools or the batch";

    // Stored on disk with the ownership.
    Loop::reset();
    EXPECT_TRUE(RegistroDaXJ6::Tem("XJ6Roubada"));
    RegistroDaXJ6::Perder("XJ6Roubada");
    EXPECT_FALSE(RegistroDaXJ6::Tem("XJ6Roubada"));
    EXPECT_FALSE(RegistroDaXJ6::Furtada("XJ6Roubada"));
    // Losing the bike removes the garage's key altogether instead of storing a zero.
    EXPECT_FALSE(Settings::has("KelsaVeiculos.comprado.XJ6Roubada"));
}

TEST_F(RegistroTest, TheCoolDownReadsClampedAndDamagedTextAsCooled) {
    // The cool-down is stored as text, the UTC tick at which it ends.
    const int64_t agora = DateTime::utcNow().ticks();
    struct Caso {
        std::string guardado;
        double segundos;
    };
    // An hour ahead is cut to 180 s, so a clock set back cannot hold him up longer, and spaces
    // around the number are accepted. The long row of nines does not fit 64 bits. The last row is
    // the lowest int64, from which subtracting the present tick would overflow.
    for (const Caso& c : {Caso{fmt::format("{}", agora + Duration::fromHours(1).ticks()), 180},
                          Caso{fmt::format(" {} ", agora + Duration::fromSeconds(60).ticks()), 60},
                          Caso{fmt::format("{}", agora - 10), 0}, Caso{"abc", 0}, Caso{"", 0},
                          Caso{"99999999999999999999999", 0}, Caso{"-9223372036854775808", 0}}) {
        Settings::setString("KelsaXJ6.v1.esfria", c.guardado);
        // One second of tolerance, because the clock runs on after agora was taken.
        EXPECT_NEAR(RegistroDaXJ6::FaltaParaEsfriar().inSeconds(), c.segundos, 1) << c.guardado;
        EXPECT_EQ(RegistroDaXJ6::QuebradaFria(), c.segundos == 0) << c.guardado;
    }
}

TEST_F(RegistroTest, TsAndBombsAreBoughtWithCleanMoneyUpToThree) {
    EXPECT_FALSE(RegistroDaXJ6::ComprarMicha(80000)) << "a short wallet";
    EXPECT_EQ(RegistroDaXJ6::Michas(), 0);
    EXPECT_EQ(mudancas, 0);
    darDinheiro(1000000);
    const int antes = Carteira::Centavos();
    EXPECT_FALSE(RegistroDaXJ6::ComprarMicha(0));
    EXPECT_TRUE(RegistroDaXJ6::ComprarMicha(80000));
    EXPECT_TRUE(RegistroDaXJ6::ComprarBomba(40000));
    // 80000 for the T and 40000 for the bomb.
    EXPECT_EQ(Carteira::Centavos(), antes - 120000);
    EXPECT_EQ(mudancas, 2);
    // With the one he bought, two grants make three, so the next grant and the next purchase are
    // both refused.
    EXPECT_TRUE(RegistroDaXJ6::GanharMicha());
    EXPECT_TRUE(RegistroDaXJ6::GanharMicha());
    EXPECT_FALSE(RegistroDaXJ6::GanharMicha());
    EXPECT_FALSE(RegistroDaXJ6::ComprarMicha(80000));
    EXPECT_EQ(Carteira::Centavos(), antes - 120000) << "a fourth T is refused before the wallet";
    EXPECT_EQ(mudancas, 4);
    EXPECT_TRUE(RegistroDaXJ6::ConsumirBomba());
    EXPECT_FALSE(RegistroDaXJ6::ConsumirBomba());
    // Two purchases, two grants and one bomb used; refusals are not announced.
    EXPECT_EQ(mudancas, 5);

    Loop::reset();
    EXPECT_EQ(RegistroDaXJ6::Michas(), 3);
    // Edited counts out of range are rubbish, read as none with a warning once: held to the most, they would hand
    // him tools he never bought.
    Settings::setInt("KelsaXJ6.v1.michas", 40);
    Settings::setInt("KelsaMercado.bombas", -2);
    EXPECT_EQ(RegistroDaXJ6::Michas(), 0);
    EXPECT_EQ(RegistroDaXJ6::Bombas(), 0);
    EXPECT_EQ(RegistroDaXJ6::Michas(), 0);
    EXPECT_EQ(takeLog(LogLevel::Warning, "KelsaXJ6.v1.michas guardava 40, fora de 0 a 3: fica 0"), 1);
    EXPECT_EQ(takeLog(LogLevel::Warning, "KelsaMercado.bombas guardava -2, fora de 0 a 3: fica 0"), 1);
    // 40 are stored, but the count reads as none, so there is nothing to use.
    EXPECT_FALSE(RegistroDaXJ6::ConsumirMicha());
    EXPECT_EQ(RegistroDaXJ6::Michas(), 0);
}

TEST_F(RegistroTest, TheMainBikeIsSoldForDirtyMoneyAndIsThenClean) {
    // Zero asks for the catalogue price here, whereas ComprarXJ6(0) below is refused.
    EXPECT_EQ(RegistroDaXJ6::PrecoDaXJ6(0), 2400000) << "the catalogue price of the ZJ6";
    EXPECT_EQ(RegistroDaXJ6::PrecoDaXJ6(500), 500);
    EXPECT_FALSE(RegistroDaXJ6::ComprarXJ6(500)) << "no dirty money";
    ASSERT_TRUE(DinheiroSujo::CreditarUmaVez("prova", 1000));
    // Owning it by theft blocks the purchase, so it has to be lost before he can buy it.
    RegistroDaXJ6::Furtar("XJ6Roubada");
    EXPECT_FALSE(RegistroDaXJ6::ComprarXJ6(500)) << "he has it already";
    RegistroDaXJ6::Perder("XJ6Roubada");
    EXPECT_FALSE(RegistroDaXJ6::ComprarXJ6(0));
    EXPECT_TRUE(RegistroDaXJ6::ComprarXJ6(500));
    EXPECT_EQ(DinheiroSujo::Centavos(), 500);
    EXPECT_TRUE(RegistroDaXJ6::Tem("XJ6Roubada"));
    EXPECT_FALSE(RegistroDaXJ6::Furtada("XJ6Roubada"));
    EXPECT_FALSE(RegistroDaXJ6::RoubadaParaAPolicia("XJ6Roubada"));
    // The purchase alone: neither Furtar nor Perder is announced.
    EXPECT_EQ(mudancas, 1);
    Loop::reset();
    EXPECT_EQ(DinheiroSujo::Centavos(), 500) << "the debit was saved with the purchase";
}

TEST_F(RegistroTest, ABatchIsValuedWhenItStartsAndSoldOnce) {
    RegistroDaXJ6::ComecarDesmanche("Roubada_R1250");
    EXPECT_FALSE(RegistroDaXJ6::Desmontando()) << "not his";
    RegistroDaXJ6::Furtar("Roubada_R1250");
    RegistroDaXJ6::ComecarDesmanche("Roubada_R1250");
    ASSERT_TRUE(RegistroDaXJ6::Desmontando());
    EXPECT_FALSE(RegistroDaXJ6::Tem("Roubada_R1250")) << "it is on the bench now";
    EXPECT_EQ(RegistroDaXJ6::Desmanchada(), "Roubada_R1250");
    // Counts the batches started, including cancelled ones: the next test reaches 2 after
    // cancelling its first.
    EXPECT_EQ(RegistroDaXJ6::Lote(), 1);
    EXPECT_EQ(RegistroDaXJ6::ValorDoLote(), 750000);
    EXPECT_EQ(RegistroDaXJ6::ValorEmDobro(), 1500000);
    // 750000 / 8500000 is 8.8 %, rounded to 9.
    EXPECT_EQ(RegistroDaXJ6::PorcentagemDoLote(), 9) << "750000 of 8500000";
    EXPECT_EQ(mudancas, 0);

    // A batch sells with eight parts: seven are refused, and twelve are held to eight.
    RegistroDaXJ6::GuardarPecas(7);
    EXPECT_FALSE(RegistroDaXJ6::Vender(false));
    RegistroDaXJ6::GuardarPecas(12);
    EXPECT_EQ(RegistroDaXJ6::Pecas(), 8);
    Loop::reset();
    RegistroDaXJ6::EsquecerOGuardado();
    EXPECT_TRUE(RegistroDaXJ6::Desmontando());
    EXPECT_EQ(RegistroDaXJ6::Pecas(), 8);
    EXPECT_TRUE(RegistroDaXJ6::Vender(true));
    // Vender(true) pays the doubled value, 2 x 750000.
    EXPECT_EQ(DinheiroSujo::Centavos(), 1500000);
    EXPECT_FALSE(RegistroDaXJ6::Desmontando());
    EXPECT_FALSE(RegistroDaXJ6::Vender(false)) << "nothing left on the bench";
    EXPECT_EQ(RegistroDaXJ6::ValorDoLote(), 0);

    // A save that kept the batch after its payment: the bench is cleared without paying twice.
    RegistroDaXJ6::GravarDesmontando(1);
    // No new batch was started, so its number is still that of the paid one. Vender returns true
    // and empties the bench, yet the balance stays at 1500000.
    RegistroDaXJ6::GravarPecas(8);
    EXPECT_TRUE(RegistroDaXJ6::Vender(false));
    EXPECT_EQ(DinheiroSujo::Centavos(), 1500000);
    EXPECT_FALSE(RegistroDaXJ6::Desmontando());
}

TEST_F(RegistroTest, AModelWithoutAFixedValueFetchesItsShareAndAMissingOneNothing) {
    RegistroDaXJ6::Furtar("XJ6Roubada");
    RegistroDaXJ6::ComecarDesmanche("XJ6Roubada");
    EXPECT_EQ(RegistroDaXJ6::ValorDoLote(), 672000) << "28 % of the ZJ6's 2400000";
    EXPECT_EQ(RegistroDaXJ6::PorcentagemDoLote(), 28);
    // Batches stored before the value was: it is worked out again.
    Settings::remove("KelsaXJ6.v1.valor");
    EXPECT_EQ(RegistroDaXJ6::ValorDoLote(), 672000);
    // A missing value is worked out again, but a negative one is not: it reads as zero, with one
    // warning for both reads.
    Settings::setInt("KelsaXJ6.v1.valor", -5);
    EXPECT_EQ(RegistroDaXJ6::ValorDoLote(), 0);
    EXPECT_EQ(RegistroDaXJ6::ValorDoLote(), 0);
    EXPECT_EQ(takeLog(LogLevel::Warning, "KelsaXJ6.v1.valor guardava -5, um valor abaixo de zero: fica 0"), 1);
    RegistroDaXJ6::CancelarDesmanche();
    // Cancelling is announced; stealing the bike and starting the batch were not.
    EXPECT_EQ(mudancas, 1);
    EXPECT_FALSE(RegistroDaXJ6::Desmontando());

    // The prefix is enough for Furtar, so an id that the catalogue does not list can still be
    // owned and dismantled.
    RegistroDaXJ6::Furtar("Roubada_Nada");
    RegistroDaXJ6::ComecarDesmanche("Roubada_Nada");
    EXPECT_EQ(RegistroDaXJ6::ValorDaMoto("Roubada_Nada"), 0);
    EXPECT_EQ(RegistroDaXJ6::ValorDoLote(), 0);
    // The percentage falls back to the usual share even though the value is zero.
    EXPECT_EQ(RegistroDaXJ6::PorcentagemDoLote(), 28);
    // With all eight parts stored, the refusal below comes from the value and not from an
    // unfinished batch.
    RegistroDaXJ6::GuardarPecas(8);
    EXPECT_FALSE(RegistroDaXJ6::Vender(false)) << "worth nothing: not sold";
    EXPECT_EQ(RegistroDaXJ6::Lote(), 2);
}

TEST_F(RegistroTest, ASeizureTakesTheBikeWithItsFineAndPoints) {
    std::vector<std::string> avisos;
    KelsaTrabalhos::Avisos::AoAvisar.add(
        [&](const std::string& frase, const std::string&) { avisos.push_back(frase); });
    RegistroDaXJ6::Apreender("Roubada_XRE");
    EXPECT_TRUE(avisos.empty()) << "not his: nothing, no fine";
    EXPECT_TRUE(KelsaCnh::Prontuario::Infracoes().empty());

    ASSERT_TRUE(KelsaAutoEscola::Habilitacao::Aprovar(KelsaAutoEscola::TipoDeAula::Moto, 60));
    struct Caso {
        int dinheiro;
        bool paga;
    };
    // The unpaid case must come first: its twenty points suspend the licence, which is why the
    // paid one then records none.
    for (const Caso& c : {Caso{0, false}, Caso{300000, true}}) {
        Carteira::Reiniciar();
        if (c.dinheiro) darDinheiro(c.dinheiro);
        const int antes = Carteira::Centavos();
        avisos.clear();
        RegistroDaXJ6::Furtar("Roubada_XRE");
        RegistroDaXJ6::Apreender("Roubada_XRE");
        EXPECT_FALSE(RegistroDaXJ6::Tem("Roubada_XRE"));
        // The fine is 300000 centavos, the R$ 3.000,00 of the notice. A wallet that cannot cover
        // it is left alone instead of being partly debited.
        EXPECT_EQ(Carteira::Centavos(), c.paga ? antes - 300000 : antes);
        // The licence's own suspension notice may come with it.
        const std::string esperado =
            c.paga ? "MOTO ROUBADA APREENDIDA. CNH SUSPENSA. MULTA: R$ 3.000,00"
                   : "MOTO ROUBADA APREENDIDA. CNH SUSPENSA. MULTA: R$ 3.000,00 (SALDO INSUFICIENTE).";
        EXPECT_EQ(std::count(avisos.begin(), avisos.end(), esperado), 1);
        // The newest infraction stands at the front of the record.
        const KelsaCnh::Infracao& ultima = KelsaCnh::Prontuario::Infracoes().front();
        EXPECT_EQ(ultima.Descricao, "Moto roubada sem documento");
        EXPECT_EQ(ultima.Local, "Apreensão policial");
        EXPECT_EQ(ultima.Veiculo, "Sertão 300");
        EXPECT_EQ(ultima.Pontos, c.paga ? 0 : 20) << "twenty points suspend the licence, and then count no more";
        EXPECT_EQ(ultima.Paga, c.paga);
        EXPECT_TRUE(ultima.Removido);
    }
    EXPECT_TRUE(KelsaCnh::Prontuario::Suspensa());
    // An id the catalogue does not list is named as it is.
    RegistroDaXJ6::Furtar("Roubada_Nada");
    RegistroDaXJ6::Apreender("Roubada_Nada");
    EXPECT_EQ(KelsaCnh::Prontuario::Infracoes().front().Veiculo, "Roubada_Nada");
}

} // namespace
