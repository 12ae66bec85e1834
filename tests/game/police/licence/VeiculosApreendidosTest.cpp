/*
 * Exercises the list of impounded vehicles, which lives as comma-separated ids under one settings
 * key. The tests mark and release ids, or write the raw text themselves and then read the list so
 * that loading has to clean it. Both paths are judged by the list read back, the text left in the
 * store and the number of change events. Financing contracts are written to the bank's own key,
 * because a late one is what keeps a listed vehicle impounded.
 */
#include "game/police/VeiculosApreendidos.h"

#include "engine/core/Json.h"
#include "engine/platform/Settings.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/economy/ContratoDeFinanciamento.h"
#include "game/economy/RegrasDoFinanciamento.h"
#include "support/GameTest.h"

namespace {

using KelsaCnh::VeiculosApreendidos;
using namespace KelsaEconomia;

class VeiculosApreendidosTest : public GameTest {
protected:
    VeiculosApreendidosTest() {
        VeiculosApreendidos::AoMudar.add([this] { ++m_Mudancas; });
    }

    /// A bank contract for that vehicle, signed so many days ago.
    static void Financiar(const std::string& id, int diasAtras) {
        const DateTime assinado = DateTime::localNow().plusDays(-diasAtras);
        const auto contrato =
            ContratoDeFinanciamento::Novo(id, id, false, RegrasDoFinanciamento::Simular(1'000'000, 7), assinado);
        Json dados = Json::object();
        // Each call replaces the whole stored value, so a second call for the same id leaves just
        // the newer contract.
        dados.add("Versao", 1);
        dados.add("Ativos", Json::array().push(json::toValue(contrato)));
        Settings::setString("KelsaBanco.financiamento", dados.write());
    }

    int m_Mudancas = 0;
};

TEST_F(VeiculosApreendidosTest, MarksOnceAndReleasesOnlyWhatIsListed) {
    VeiculosApreendidos::Marcar("Vevir");
    VeiculosApreendidos::Marcar("Vevir");
    VeiculosApreendidos::Marcar("");
    EXPECT_EQ(VeiculosApreendidos::Todos(), std::vector<std::string>{"Vevir"});
    EXPECT_EQ(m_Mudancas, 1);
    EXPECT_EQ(Settings::getString(VeiculosApreendidos::k_Chave), "Vevir");

    // Releasing an id that isn't listed, or an empty one, must raise no event, so the count stays
    // at 1.
    VeiculosApreendidos::Soltar("Outra");
    VeiculosApreendidos::Soltar("");
    EXPECT_EQ(m_Mudancas, 1);
    EXPECT_FALSE(VeiculosApreendidos::NoPatio(""));
    VeiculosApreendidos::Soltar("Vevir");
    EXPECT_FALSE(VeiculosApreendidos::NoPatio("Vevir"));
    EXPECT_EQ(m_Mudancas, 2);
    EXPECT_EQ(Settings::getString(VeiculosApreendidos::k_Chave), "");
}

TEST_F(VeiculosApreendidosTest, LoadingCleansTheListAndLetsGoOfWhatIsPaidFor) {
    // Financing off, as shipped, and nothing stolen: nothing can be owed.
    Settings::setString(VeiculosApreendidos::k_Chave, "Vevir,,  Biz ,Vevir");
    EXPECT_TRUE(VeiculosApreendidos::Todos().empty());
    // "Vevir" appears twice and "Biz" has spaces around it, which makes two distinct ids and two
    // log lines, yet a single change event.
    EXPECT_EQ(takeLog(LogLevel::Info, "liberado do patio (parcelas em dia ou contrato encerrado)"), 2);
    EXPECT_EQ(Settings::getString(VeiculosApreendidos::k_Chave), "");
    EXPECT_EQ(m_Mudancas, 1);

    // With a late instalment on one of them, that one stays, cleaned.
    restartGame();
    // Set before the list is first read, since that read decides what is still owed.
    KelsaBoot::ProximaAtualizacao::Financiamento = true;
    Financiar("Biz", 10);
    // The last entry holds no comma, so it stays in one piece and gives one warning. "Vevir" has
    // no contract and is let go.
    Settings::setString(VeiculosApreendidos::k_Chave, " Biz,,Vevir, Biz ,{\"Versao\":\"nine\"}");
    EXPECT_EQ(VeiculosApreendidos::Todos(), std::vector<std::string>{"Biz"});
    EXPECT_EQ(Settings::getString(VeiculosApreendidos::k_Chave), "Biz");
    EXPECT_EQ(takeLog(LogLevel::Warning, "que nao e um veiculo: fica de fora."), 1) << "rubbish is told, not released";

    // A contract that is paid up releases it at the next check.
    Financiar("Biz", 0);
    // Restarting makes the next read load the list afresh, now against a contract signed today,
    // which has nothing late.
    restartGame();
    KelsaBoot::ProximaAtualizacao::Financiamento = true;
    EXPECT_FALSE(VeiculosApreendidos::NoPatio("Biz"));
    KelsaBoot::ProximaAtualizacao::Financiamento = false;
}

} // namespace
