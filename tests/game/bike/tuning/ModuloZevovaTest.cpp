/*
 * Buys, adjusts, removes and imports a tuning module for a garage bike, and checks what that does
 * to the wallet, the stored records, the engine's pops and the bike's power. Purchase and setting
 * are stored under the bike's id, so they outlast a restart; the dyno record is stored by the same
 * id and shares the pop mode with the module. Changes go through limits taken from the bike's own
 * numbers, and one that the limits undo is not announced. A purchase has to come before a setting
 * can be imported.
 */
#include "game/bike/tuning/ModuloZevova.h"

#include "engine/platform/Settings.h"
#include "game/bike/engine/CorteDeGiro.h"
#include "game/bike/falls/MotorEstragado.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/bike/tuning/RemapDaMoto.h"
#include "game/economy/Carteira.h"
#include "game/vehicles/VeiculoDaGaragem.h"
#include "support/GameTest.h"

namespace {

using namespace KelsaZevova;
using Brivo_Pro::BrivoBikeController;
using KelsaBikeIntegration::CorteDeGiro;
using KelsaBikeIntegration::DadosDoDinamometro;
using KelsaBikeIntegration::LqmBikeDriveSource;
using KelsaBikeIntegration::MotorEstragado;
using KelsaBikeIntegration::RemapDaMoto;
using KelsaEconomia::Carteira;
using KelsaEconomia::TipoDeLancamento;

/// The town's Vevir as the garage spawns it.
class ModuloZevovaTest : public GameTest {
protected:
    Ref<LqmBikeDriveSource> ponte;
    std::string id;
    int mudancas = 0;

    void SetUp() override {
        startInEmptyCity();
        ponte = Moto(true);
        id = ModuloZevova::Id(ponte);
        ModuloZevova::AoMudar.add([this](const std::string&) { ++mudancas; });
    }

    Ref<LqmBikeDriveSource> Moto(bool daGaragem) {
        const Ref<SceneObject> moto = clone(Resources::loadTemplate("Veiculos/Vevir").get());
        // The mark goes on before the two frames run, so whatever starts up in them already finds
        // a garage bike with its id.
        if (daGaragem) moto->add<KelsaVeiculos::VeiculoDaGaragem>()->m_Id = "Vevir";
        frame(2);
        return moto->get<LqmBikeDriveSource>();
    }

    static void Saldo(int centavos) {
        Carteira::Reiniciar();
        // The reset wallet may hold a starting balance, so just the difference is booked, and
        // nothing at all when it is zero.
        if (centavos > Carteira::Centavos())
            Carteira::Creditar(centavos - Carteira::Centavos(), "teste", TipoDeLancamento::Gorjeta);
        else if (centavos < Carteira::Centavos())
            Carteira::Debitar(Carteira::Centavos() - centavos, "teste", TipoDeLancamento::Compra);
    }

    void Comprar() {
        Saldo(ModuloZevova::PrecoEmCentavos);
        std::string erro;
        ASSERT_TRUE(ModuloZevova::Comprar(ponte, erro)) << erro;
    }

    CorteDeGiro::ModoDePipoco Pipoco() const { return ponte->get<CorteDeGiro>()->pipoco; }
};

// One centavo short changes nothing; the exact price buys, fits the street setting, pairs the bike and survives a
// restart.
TEST_F(ModuloZevovaTest, BuyingTakesTheExactPriceOnceAndIsKept) {
    EXPECT_EQ(id, "Vevir");
    // The price is 250000 centavos, so this is one short and the message must name R$ 0,01.
    Saldo(249999);
    std::string erro;
    EXPECT_FALSE(ModuloZevova::Comprar(ponte, erro));
    EXPECT_EQ(erro, "SALDO INSUFICIENTE: FALTAM R$ 0,01");
    EXPECT_EQ(Carteira::Centavos(), 249999);
    EXPECT_FALSE(ModuloZevova::Comprado(id));
    EXPECT_FALSE(ModuloZevova::Config(id));
    EXPECT_EQ(mudancas, 0);

    Comprar();
    EXPECT_EQ(Carteira::Centavos(), 0);
    EXPECT_TRUE(ModuloZevova::Instalado(ponte));
    EXPECT_TRUE(ModuloZevova::AppDisponivel());
    EXPECT_TRUE(ModuloZevova::Novidade());
    EXPECT_EQ(mudancas, 1);
    const NumerosDaMoto n = ModuloZevova::Numeros(ponte);
    const ModuloZevova::Ajuste ajuste = ModuloZevova::Config(id);
    // The street cut is 500 above the factory one but never past the bike's maximum: with a
    // factory cut of 9000 and a maximum of 9300 it would be 9300.
    EXPECT_EQ(ajuste->RpmDoCorte, std::min(n.Maximo, n.Fabrica + 500));
    EXPECT_EQ(Pipoco(), CorteDeGiro::ModoDePipoco::NaReduzida) << "the street setting pops on lifting off";
    EXPECT_EQ(RemapDaMoto::Carregar(id).Pipoco, 1);
    const std::string texto = ajuste->Texto();

    restartGame();
    EXPECT_TRUE(ModuloZevova::Comprado(id));
    ASSERT_TRUE(ModuloZevova::Config(id));
    EXPECT_EQ(ModuloZevova::Config(id)->Texto(), texto);
    EXPECT_TRUE(ModuloZevova::Novidade());
}

// Taking it out gives the bike its earlier pops back; buying again is free, keeps the setting and takes the earlier
// mode afresh.
TEST_F(ModuloZevovaTest, RemovingKeepsTheSettingForAFreeReinstall) {
    DadosDoDinamometro dados;
    dados.Pipoco = 2;
    // Stored before the purchase, because buying notes the mode then in the dyno record as
    // PipocoDeAntes, and removing puts it back.
    RemapDaMoto::Salvar(id, dados);
    Comprar();
    EXPECT_EQ(ModuloZevova::Config(id)->PipocoDeAntes, 2);
    ModuloZevova::Alterar(ponte, [](ConfigDoZevova& c) { c.Fogo = 30; });

    ModuloZevova::Remover(ponte);
    EXPECT_FALSE(ModuloZevova::Instalado(id));
    EXPECT_TRUE(ModuloZevova::Comprado(id));
    EXPECT_EQ(Pipoco(), CorteDeGiro::ModoDePipoco::Rajadao);
    EXPECT_FALSE(ModuloZevova::AppDisponivel());

    // With the module out, the dyno's mode goes from 2 to 0, so the reinstall shows whether the
    // record is read again or the old note kept. The empty wallet below shows that it costs
    // nothing.
    dados = RemapDaMoto::Carregar(id);
    dados.Pipoco = 0;
    RemapDaMoto::Salvar(id, dados);
    Saldo(0);
    std::string erro;
    ASSERT_TRUE(ModuloZevova::Comprar(ponte, erro)) << erro;
    EXPECT_TRUE(ModuloZevova::Instalado(id));
    EXPECT_EQ(ModuloZevova::Config(id)->Fogo, 30);
    EXPECT_EQ(ModuloZevova::Config(id)->PipocoDeAntes, 0);
}

TEST_F(ModuloZevovaTest, OnlyAGarageBikeThatTakesItCanBuy) {
    // More than the price, so that no refusal below can be about money.
    Saldo(300000);
    std::string erro;
    const Ref<LqmBikeDriveSource> daRua = Moto(false);
    // Without its ponteira this bike fails on both counts, being neither from the garage nor able
    // to take the module, so the message tells which is asked first.
    daRua->get<CorteDeGiro>()->ponteira = nullptr;
    EXPECT_FALSE(ModuloZevova::Comprar(daRua, erro));
    EXPECT_EQ(erro, "O MÓDULO SÓ PODE SER INSTALADO NAS MOTOS DA SUA GARAGEM.") << "asked before compatibility";
    EXPECT_FALSE(ModuloZevova::Comprar(nullptr, erro));
    EXPECT_EQ(erro, "O MÓDULO SÓ PODE SER INSTALADO NAS MOTOS DA SUA GARAGEM.");
    ponte->get<CorteDeGiro>()->ponteira = nullptr;
    EXPECT_FALSE(ModuloZevova::Comprar(ponte, erro));
    EXPECT_EQ(erro, "ESTA MOTO NÃO ACEITA O MÓDULO.");
    EXPECT_EQ(Carteira::Centavos(), 300000);
}

// A stored setting that does not read comes back as the street setting, and the purchase stays.
TEST_F(ModuloZevovaTest, AnUnreadableSettingFallsBackAndKeepsThePurchase) {
    // Broken text, and text that reads but is no record.
    for (const char* texto : {"{\"Fogo\":", "[1, 2]", "7"}) {
        SCOPED_TRACE(texto);
        // Drops what the last round left in memory, so that Config has to read the new text from
        // the store.
        ModuloZevova::Zerar();
        // The purchase has its own key, apart from the setting, which is why broken setting text
        // does not undo it.
        Settings::setInt(std::string(ModuloZevova::k_Comprado) + id, 1);
        Settings::setString(std::string(ModuloZevova::k_Config) + id, texto);
        const ModuloZevova::Ajuste ajuste = ModuloZevova::Config(id);
        ASSERT_TRUE(ajuste);
        EXPECT_EQ(takeLog(LogLevel::Warning, "volta o padrao RUA, a compra continua."), 1);
        EXPECT_TRUE(ajuste->Instalado);
        EXPECT_TRUE(ajuste->Validar(ModuloZevova::Numeros(ponte)));
        EXPECT_EQ(ajuste->Preset, 1);
        EXPECT_TRUE(ModuloZevova::Comprado(id));
    }
}

// Rubbish in one field of a stored setting costs that field alone, and is told; a lost cut takes the street one.
TEST_F(ModuloZevovaTest, ADamagedFieldCostsOnlyItself) {
    // An object, a number one past the largest signed 64-bit integer, and a boolean: each reads as
    // JSON but does not fit an rpm field.
    for (const char* rubbish : {"{\"a\":{}}", "9223372036854775808", "true"}) {
        SCOPED_TRACE(rubbish);
        ModuloZevova::Zerar();
        Settings::setInt(std::string(ModuloZevova::k_Comprado) + id, 1);
        Settings::setString(std::string(ModuloZevova::k_Config) + id,
                            fmt::format(R"({{"Versao":1,"Instalado":true,"Preset":-1,"RpmDoCorte":{},"Histerese":400,)"
                                        R"("RpmDoTwoStep":6300,"Fogo":100,"Mapa":2}})",
                                        rubbish));
        const ModuloZevova::Ajuste ajuste = ModuloZevova::Config(id);
        ASSERT_TRUE(ajuste);
        EXPECT_EQ(takeLog(LogLevel::Warning, "o campo RpmDoCorte do ajuste salvo"), 1);
        // Config is given the id alone, while the street cut depends on the bike's numbers, so
        // Validar is called with them before the cut is checked.
        ajuste->Validar(ModuloZevova::Numeros(ponte));
        EXPECT_GT(ajuste->RpmDoCorte, 0);
        EXPECT_EQ(ajuste->Preset, -1);
        EXPECT_EQ(ajuste->Histerese, 400);
        EXPECT_EQ(ajuste->RpmDoTwoStep, 6300);
        EXPECT_EQ(ajuste->Fogo, 100);
        EXPECT_EQ(ajuste->Mapa, 2);
    }
}

// The Vevir is built for 130 km/h: its figure must not drop a step of 5 on the way through metres per second, or the
// speed limit stops at 120.
TEST_F(ModuloZevovaTest, TheTopSpeedFigureKeepsAWholeStep) {
    const NumerosDaMoto n = ModuloZevova::Numeros(ponte);
    EXPECT_EQ(n.KmhMaximo, 130);
    ConfigDoZevova ajuste = ConfigDoZevova::Padrao(n);
    // 500 is far over the range and is held one step of 5 below the top speed: 130 - 5 = 125. Had
    // 130 come back from metres per second as 129.99 and been cut down to 125, the limit would be
    // 120.
    ajuste.LimitadorKmh = 500;
    ajuste.Limitar(n);
    EXPECT_EQ(ajuste.LimitadorKmh, 125);
}

// A step against a limit is silent; a real one marks the setting custom and tells its listeners.
TEST_F(ModuloZevovaTest, ChangesThatTheLimitsUndoAreSilent) {
    Comprar();
    const int antes = mudancas;
    const int maximo = ModuloZevova::Numeros(ponte).Maximo;
    ModuloZevova::Alterar(ponte, [&](ConfigDoZevova& c) { c.RpmDoCorte = maximo; });
    ASSERT_EQ(mudancas, antes + 1);
    ModuloZevova::AplicarPreset(ponte, 3);
    // Preset 3 sits at the maximum too, so the limits take back the +100 below: the setting ends
    // as it began, the preset keeps its number and no listener is told.
    EXPECT_EQ(ModuloZevova::Config(id)->RpmDoCorte, maximo);
    const int depois = mudancas;
    ModuloZevova::Alterar(ponte, [](ConfigDoZevova& c) { c.RpmDoCorte += 100; });
    EXPECT_EQ(ModuloZevova::Config(id)->Preset, 3);
    EXPECT_EQ(mudancas, depois);

    // A change that lasts reaches three places: the setting, now custom as -1, the running engine
    // and the dyno record.
    ModuloZevova::DefinirModoDosPops(ponte, 2);
    EXPECT_EQ(ModuloZevova::Config(id)->Preset, -1);
    EXPECT_EQ(Pipoco(), CorteDeGiro::ModoDePipoco::Rajadao);
    EXPECT_EQ(RemapDaMoto::Carregar(id).Pipoco, 2);

    // The dyno's report repeats nothing; with the module out it leaves the setting alone.
    ModuloZevova::PipocoMudouNoDinamometro(id, 0);
    EXPECT_EQ(ModuloZevova::Config(id)->ModoDosPops, 0);
    ModuloZevova::Remover(ponte);
    ModuloZevova::PipocoMudouNoDinamometro(id, 1);
    EXPECT_EQ(ModuloZevova::Config(id)->ModoDosPops, 0);
}

// A file never buys, fits or removes; its preset is held to the known ones; a broken one changes nothing.
TEST_F(ModuloZevovaTest, ImportingKeepsWhatTheFileMustNotDecide) {
    std::string erro;
    EXPECT_FALSE(ModuloZevova::ImportarAjuste(ponte, "{}", erro));
    EXPECT_EQ(erro, "Compre o módulo Zevova para usar o ajuste.");
    Comprar();
    EXPECT_FALSE(ModuloZevova::ImportarAjuste(ponte, "", erro));
    EXPECT_EQ(erro, "O arquivo não tem ajuste do módulo.");

    const int pipocoDeAntes = ModuloZevova::Config(id)->PipocoDeAntes;
    // Presets run from -1 for custom to 3, so 9 is held to 3 and -5 to -1. Fogo is 40 both times,
    // so the number comes from the file and is not worked out again from the values.
    for (const auto& [dado, esperado] : {std::pair{9, 3}, std::pair{-5, -1}}) {
        // The text also claims an installed state, earlier pops and a version; those three stay as
        // the record has them, while Fogo, a plain setting, gets through.
        const std::string texto =
            fmt::format(R"({{"Instalado":false,"PipocoDeAntes":2,"Preset":{},"Fogo":40,"Versao":7}})", dado);
        ASSERT_TRUE(ModuloZevova::ImportarAjuste(ponte, texto, erro)) << erro;
        const ModuloZevova::Ajuste ajuste = ModuloZevova::Config(id);
        EXPECT_EQ(ajuste->Preset, esperado);
        EXPECT_TRUE(ajuste->Instalado);
        EXPECT_EQ(ajuste->PipocoDeAntes, pipocoDeAntes);
        EXPECT_EQ(ajuste->Versao, 1);
        EXPECT_EQ(ajuste->Fogo, 40);
    }

    const std::string antes = ModuloZevova::Config(id)->Texto();
    EXPECT_FALSE(ModuloZevova::ImportarAjuste(ponte, "{\"Fogo\":", erro));
    EXPECT_TRUE(erro.starts_with("O ajuste do arquivo está estragado (")) << erro;
    EXPECT_EQ(ModuloZevova::Config(id)->Texto(), antes);
    EXPECT_EQ(ModuloZevova::AjusteParaExportar(ponte), antes);
}

// The product always starts from the factory values; the module's map moves the acceleration only.
TEST_F(ModuloZevovaTest, TheRemapMultipliesTheFactoryValuesByEveryFactor) {
    const Ref<BrivoBikeController> moto = ponte->get<BrivoBikeController>();
    const RemapDaMoto::DeFabrica fabrica = RemapDaMoto::Fabrica(moto);
    // With a zero here the products below would be zero as well, and the factors would prove
    // nothing.
    ASSERT_GT(fabrica.Aceleracao, 0);
    RemapDaMoto::Aplicar(moto, true);
    // Applied twice on purpose: were the second call to start from the first one's result,
    // acceleration would end at 1.18 x 1.18, about 1.39 times the factory value.
    RemapDaMoto::Aplicar(moto, true);
    EXPECT_FLOAT_EQ(moto->bikeSettings.acceleration, fabrica.Aceleracao * 1.18f);
    EXPECT_FLOAT_EQ(moto->bikeSettings.maxSpeed, fabrica.VelocidadeMaxima * 1.04f);

    Comprar();
    ModuloZevova::Alterar(ponte, [](ConfigDoZevova& c) { c.Mapa = 3; });
    MotorEstragado::Definir(id, true);
    RemapDaMoto::Aplicar(moto, true);
    // Remap 1.18, map 1.1 and broken engine 0.6 multiply to about 0.78. Top speed takes 1.04 and
    // 0.85, about 0.88, with no factor from the map.
    EXPECT_FLOAT_EQ(moto->bikeSettings.acceleration, fabrica.Aceleracao * 1.18f * 1.1f * 0.6f);
    EXPECT_FLOAT_EQ(moto->bikeSettings.maxSpeed, fabrica.VelocidadeMaxima * 1.04f * 0.85f);
    EXPECT_EQ(RemapDaMoto::Fabrica(moto).Aceleracao, fabrica.Aceleracao) << "the first look is kept";

    // A copy of the bike that is not the garage's takes no module power.
    EXPECT_FLOAT_EQ(ModuloZevova::FatorDePotencia(Moto(false)->get<BrivoBikeController>()), 1);
}

// Records load field by field: missing fields stay fresh, a broken text warns and starts over.
TEST_F(ModuloZevovaTest, DynoRecordsLoadWhatTheyCan) {
    EXPECT_FALSE(RemapDaMoto::Carregar(id).Remapada);
    const std::string chave = std::string(RemapDaMoto::k_Chave) + id;
    Settings::setString(chave, R"({"Remapada":true,"PicoDeFabrica":12.5})");
    const DadosDoDinamometro parcial = RemapDaMoto::Carregar(id);
    EXPECT_TRUE(parcial.Remapada);
    EXPECT_FLOAT_EQ(parcial.PicoDeFabrica, 12.5f);
    EXPECT_EQ(parcial.Versao, 1);
    // The peak alone does not make a factory reading; the record saved further down has a curve,
    // and that one counts.
    EXPECT_FALSE(parcial.TemFabrica());

    Settings::setString(chave, "[1,");
    EXPECT_FALSE(RemapDaMoto::Carregar(id).Remapada);
    EXPECT_EQ(takeLog(LogLevel::Warning, "nao deu para ler"), 1);
    EXPECT_EQ(Settings::getString(chave), "[1,") << "the bad text stays until the next store";

    DadosDoDinamometro dados;
    dados.CurvaDeFabrica = {1, 2.5f, 3};
    dados.Marchas = 5;
    RemapDaMoto::Salvar(id, dados);
    const DadosDoDinamometro lido = RemapDaMoto::Carregar(id);
    EXPECT_EQ(lido.CurvaDeFabrica, dados.CurvaDeFabrica);
    EXPECT_TRUE(lido.TemFabrica());
    EXPECT_EQ(lido.Marchas, 5);
}

} // namespace
