/*
 * Pins down vehicle financing: quotes, fines and the settlement price in exact cents, then
 * signing, paying and reloading a contract. The first test works on the rules and a contract
 * directly, with dates it makes up. The others go through Financiamento and the wallet, ownership
 * and settings file that change with it. Two of them copy the settings file while money is moving,
 * restart on the copy, and check that balance, contract and ownership agree.
 */
#include "game/economy/Financiamento.h"

#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/economy/Carteira.h"
#include "game/vehicles/PosseDeVeiculos.h"
#include "support/GameTest.h"

#include <filesystem>

namespace {

using namespace KelsaEconomia;
using KelsaVeiculos::PosseDeVeiculos;
using Regras = RegrasDoFinanciamento;

TEST(RegrasDoFinanciamento, QuotesAndFines) {
    // The instalments match the 800,000 cents left after the 20% down payment, spread at 1% a
    // period and rounded up: over 7 that is 118,902.6, so 118,903.
    for (const auto& [parcelas, parcela] : {std::pair{7, 118903}, {15, 57700}, {30, 30999}}) {
        const SimulacaoDoFinanciamento s = Regras::Simular(1'000'000, parcelas);
        EXPECT_EQ(s.Entrada, 200'000);
        EXPECT_EQ(s.Parcela, parcela);
    }
    EXPECT_EQ(Regras::Reais(-123456705), "-R$ 1.234.567,05");

    const DateTime assinado(2025, 3, 1, 13);
    auto contrato = ContratoDeFinanciamento::Novo("x", "X", false, Regras::Simular(1'000'000, 7), assinado);
    EXPECT_EQ(contrato.Lembretes(assinado, 7).size(), 7u);
    const DateTime hoje = contrato.Hoje(assinado.plusDays(3));
    // On day 3 two instalments are late, by two days and by one, and the third is due without a
    // fine. A late one grows by 2% plus 1% a day, rounded up: 118,903 becomes 123,660 and 122,471,
    // which with 118,903 make 365,034.
    EXPECT_EQ(contrato.Atrasadas(hoje), 2);
    EXPECT_EQ(contrato.ValorDaProxima(hoje), 123660);
    EXPECT_EQ(contrato.ValorDoQueVenceu(hoje), 365034);
    // Settling drops the interest: the 800,000 financed plus the fines of 4,757 and 3,568.
    EXPECT_EQ(contrato.ValorParaQuitar(hoje), 808325);
    // The contract keeps the latest day it has been shown, so an earlier clock cannot shrink the
    // fines.
    EXPECT_EQ(contrato.Hoje(assinado), hoje) << "turning the clock back";
    // The fine stops at 20% of the instalment: 23,780.6, rounded up.
    EXPECT_EQ(contrato.MultaDaParcela(1, assinado.plusDays(40)), 23781);
}

/// The bike is in no catalogue: a contract must end well even so.
class FinanciamentoTest : public GameTest {
protected:
    FinanciamentoTest() {
        Ligar();
        Settings::setInt("KelsaAutoEscola.Moto.aprovado", 1);
    }

    static void Ligar() { KelsaBoot::ProximaAtualizacao::Financiamento = true; }
    static void Receber(int centavos) { Carteira::Creditar(centavos, "test", TipoDeLancamento::Missao); }
    static void PassarDias(int dias) { Time::skipVirtual(dias * 86400.0); }

    Financiamento::Veiculo m_Moto{.Id = "Teste", .Nome = "TESTE", .Tipo = "MOTO", .PrecoEmCentavos = 1'000'000};
    Financiamento::Veiculo m_Carro{.Id = "Outro", .Nome = "OUTRO", .Tipo = "CARRO", .PrecoEmCentavos = 100};
    std::string m_Mensagem;
};

TEST_F(FinanciamentoTest, RefusalsTakeNoMoney) {
    EXPECT_EQ(Financiamento::PorQueNao(&m_Carro), "PRECISA DE CNH B");
    EXPECT_FALSE(Financiamento::Contratar(&m_Moto, 10, m_Mensagem));
    EXPECT_EQ(m_Mensagem, "ESCOLHA AS PARCELAS");
    // The down payment is 200,000 and the starting balance 25,000, so 175,000 cents are missing.
    EXPECT_FALSE(Financiamento::Contratar(&m_Moto, 7, m_Mensagem));
    EXPECT_EQ(m_Mensagem, "SALDO INSUFICIENTE: FALTAM R$ 1.750,00");
    KelsaBoot::ProximaAtualizacao::Financiamento = false;
    EXPECT_EQ(Financiamento::PorQueNao(&m_Moto), "EM BREVE");
    EXPECT_EQ(Carteira::Centavos(), Carteira::k_SaldoDeFabrica);
}

TEST_F(FinanciamentoTest, AContractSurvivesARestartAndIsPaidToTheEnd) {
    // With the 25,000 of the start, 272,320 cents remain after the down payment. On day 3 the
    // first two instalments take 123,660 and 122,471, and the 26,189 left cannot pay the third.
    Receber(200'000 + 2 * 123'660);
    ASSERT_TRUE(Financiamento::Contratar(&m_Moto, 7, m_Mensagem));
    EXPECT_EQ(Financiamento::PorQueNao(&m_Carro), "UM FINANCIAMENTO POR VEZ");
    // The money is there, but the first instalment falls due a day after signing.
    EXPECT_FALSE(Financiamento::PagarParcela(m_Mensagem));
    EXPECT_NE(Settings::getString(Financiamento::ChaveDosLembretes).find("|A parcela 1/7 da TESTE"), std::string::npos);

    restartGame();
    Ligar();
    ASSERT_TRUE(PosseDeVeiculos::Financiado(&m_Moto));
    PassarDias(3);
    EXPECT_TRUE(Financiamento::PagarTudo(m_Mensagem));
    EXPECT_EQ(m_Mensagem, "2 PARCELAS PAGAS: FALTOU SALDO PARA 1");

    PassarDias(4);
    Receber(1'000'000);
    EXPECT_TRUE(Financiamento::PagarTudo(m_Mensagem));
    EXPECT_EQ(m_Mensagem, "ÚLTIMA PARCELA PAGA! TESTE É 100% SUA");
    EXPECT_TRUE(PosseDeVeiculos::Comprado(&m_Moto));
    EXPECT_EQ(Settings::getString(Financiamento::ChaveDosLembretes), "");
}

TEST_F(FinanciamentoTest, ASigningCutShortLeavesTheMoneyOrTheContract) {
    Receber(200'000);
    const int saldo = Carteira::Centavos();
    // What a kill would leave on the disk at each point where the signing runs other code.
    std::vector<std::string> discos;
    for (Event<>* evento : {&*Extrato::AoMudar, &*Carteira::AoMudar, &*Financiamento::AoMudar})
        evento->add([&discos] { discos.push_back(*Files::readText(Settings::filePath())); });
    ASSERT_TRUE(Financiamento::Contratar(&m_Moto, 15, m_Mensagem));
    ASSERT_EQ(discos.size(), 3u);

    for (const std::string& disco : discos) {
        restartGame();
        // The snapshot goes in after the restart and before contract, balance or ownership is
        // read, so the three answers come from the same file.
        ASSERT_TRUE(Files::writeText(Settings::filePath(), disco));
        Ligar();
        const bool assinado = Financiamento::Ativo() != nullptr;
        // Either outcome is allowed, but not a mix: 25,000 cents with the contract or 225,000
        // without it.
        EXPECT_EQ(Carteira::Centavos(), saldo - (assinado ? 200'000 : 0));
        EXPECT_EQ(PosseDeVeiculos::Financiado(&m_Moto), assinado);
    }
}

TEST_F(FinanciamentoTest, TheSaveThatTakesTheLastMoneyAlsoGivesTheVehicle) {
    const auto quitar = [](std::string& mensagem) { return Financiamento::Quitar(mensagem); };
    const auto pagarAUltima = [](std::string& mensagem) {
        PassarDias(7);
        return Financiamento::PagarTudo(mensagem);
    };
    // The unary plus turns each captureless lambda into a plain function pointer, which gives both
    // pairs one type.
    for (const auto& [comoPaga, mensagem] : {std::pair{+quitar, "TESTE QUITADA! AGORA É 100% SUA"},
                                             {+pagarAUltima, "ÚLTIMA PARCELA PAGA! TESTE É 100% SUA"}}) {
        SCOPED_TRACE(mensagem);
        Settings::removeAll();
        restartGame();
        Ligar();
        Settings::setInt("KelsaAutoEscola.Moto.aprovado", 1);
        Receber(2'000'000);
        ASSERT_TRUE(Financiamento::Contratar(&m_Moto, 7, m_Mensagem));
        // Read after the down payment, so a lower balance in the copy proves that the final
        // payment had reached the file.
        const int saldo = Carteira::Centavos();
        const std::string arquivo = Settings::filePath();
        const std::string copia = arquivo + ".copy";
        // The last save before each debit's listeners: the one that took the last money.
        Carteira::AoMudar.add(
            [&] { std::filesystem::copy_file(arquivo, copia, std::filesystem::copy_options::overwrite_existing); });
        ASSERT_TRUE(comoPaga(m_Mensagem));
        EXPECT_EQ(m_Mensagem, mensagem);

        // As if the game had been killed the moment the money left.
        restartGame();
        std::filesystem::rename(copia, arquivo);
        Ligar();
        EXPECT_LT(Carteira::Centavos(), saldo);
        EXPECT_FALSE(Financiamento::Ativo());
        EXPECT_EQ(Financiamento::Ultimo()->Veiculo, "Teste");
        EXPECT_TRUE(PosseDeVeiculos::Comprado(&m_Moto));
    }
}

TEST_F(FinanciamentoTest, DamagedOrFinishedContractsAreDropped) {
    // The first entry is paid in full and the second names no vehicle, so neither becomes active
    // although the JSON is valid.
    Settings::setString("KelsaBanco.financiamento",
                        R"({"Ativos":[{"Veiculo":"A","Parcelas":7,"Pagas":7},{"Parcelas":7}]})");
    EXPECT_FALSE(Financiamento::Ativo());

    Financiamento::Zerar();
    Settings::setString("KelsaBanco.financiamento", "{\"Ativos\":[");
    EXPECT_FALSE(Financiamento::Ativo());
    EXPECT_EQ(takeLog(LogLevel::Warning, "ilegivel"), 1);
}

} // namespace
