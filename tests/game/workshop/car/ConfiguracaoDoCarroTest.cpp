/*
 * Checks how a car's workshop setup is saved, read back and compared, and how the workshop's
 * catalogue is looked up. Setups are stored as JSON under one key for each car, and a key is kept
 * just for a setup that differs from the factory look. Reading fills in what a record lacks,
 * corrects or drops bad stickers, and falls back to the factory look when the text makes no sense.
 * A signature compares two setups by what changes the car, so it leaves out the stereo switch.
 */
#include "game/workshop/car/ConfiguracaoDoCarro.h"
#include "engine/platform/Settings.h"
#include "game/workshop/car/CatalogoDaVadarez.h"
#include "support/EngineTest.h"

namespace {

using KelsaVadarez::ConfiguracaoDoCarro;

class ConfiguracaoDoCarroTest : public EngineTest {};

TEST_F(ConfiguracaoDoCarroTest, OnlyWhatChangesTheCarKeepsAStoredKey) {
    struct Case {
        const char* what;
        std::function<void(ConfiguracaoDoCarro&)> change;
        bool stored;
    };
    // The cases come in pairs around each threshold: 0.0005 of height is nothing but 0.001 counts,
    // and camber counts from 0.01 on. Values that have no effect by themselves, such as a colour
    // without paint or a wheel size without a wheel change, must not count.
    const Case cases[] = {
        {"nothing", [](ConfiguracaoDoCarro&) {}, false},
        {"height under a millimetre", [](ConfiguracaoDoCarro& c) { c.Altura = 0.0005f; }, false},
        {"a millimetre lower", [](ConfiguracaoDoCarro& c) { c.Altura = -0.001f; }, true},
        {"camber just under 0.01", [](ConfiguracaoDoCarro& c) { c.CambagemTras = 0.009f; }, false},
        {"camber of 0.01", [](ConfiguracaoDoCarro& c) { c.CambagemFrente = 0.01f; }, true},
        {"the stereo switched on", [](ConfiguracaoDoCarro& c) { c.Som.Ligado = true; }, false},
        {"a size chosen while the wheels stay", [](ConfiguracaoDoCarro& c) { c.Rodas.Medida = "275/30R20"; }, false},
        {"a colour chosen without paint",
         [](ConfiguracaoDoCarro& c) {
             c.Cor = {0, 0, 1};
         },
         false},
        {"the diameter a hair off 1", [](ConfiguracaoDoCarro& c) { c.Rodas.Diametro = 1.0000001f; }, false},
        {"bigger wheels", [](ConfiguracaoDoCarro& c) { c.Rodas.Diametro = 1.36f; }, true},
        {"a rim colour", [](ConfiguracaoDoCarro& c) { c.Rodas.CorDoAro = 2; }, true},
        {"a finish", [](ConfiguracaoDoCarro& c) { c.Acabamento = 3; }, true},
        {"tweeters", [](ConfiguracaoDoCarro& c) { c.Som.Tweeter = 1; }, true},
        {"a sticker",
         [](ConfiguracaoDoCarro& c) { c.Adesivos.push_back(std::make_shared<KelsaVadarez::AdesivoDaMoto>()); }, true},
    };
    for (const Case& each : cases) {
        // A record is there beforehand, so the unchanged cases prove that saving removes the key
        // and does not merely skip writing it.
        Settings::setString(ConfiguracaoDoCarro::Chave("sabre"), "{}");
        ConfiguracaoDoCarro config;
        each.change(config);
        config.Salvar("sabre");
        EXPECT_EQ(ConfiguracaoDoCarro::Existe("sabre"), each.stored) << each.what;
    }
    EXPECT_EQ(ConfiguracaoDoCarro::Chave("sabre"), "KelsaVadarez.v1.sabre");
    EXPECT_FALSE(ConfiguracaoDoCarro::Existe(""));
}

TEST_F(ConfiguracaoDoCarroTest, ASavedCarReadsBackAndTheStereoSwitchIsNoChange) {
    ConfiguracaoDoCarro config;
    config.Altura = -0.08f;
    config.Rodas.Trocar = true;
    config.Rodas.Diametro = 1.36f;
    config.Pintar = true;
    config.Cor = {0.05f, 0.25f, 0.8f};
    config.Som.Caixa = 1;
    const std::string signature = config.Assinatura();
    // The switch is left out of the signature but still saved with a setup that has other changes,
    // as the reading below shows.
    config.Som.Ligado = true;
    EXPECT_EQ(config.Assinatura(), signature);
    config.Salvar("windsor");

    const ConfiguracaoDoCarro read = ConfiguracaoDoCarro::Carregar("windsor");
    EXPECT_EQ(read.Assinatura(), signature);
    EXPECT_TRUE(read.Som.Ligado);
    EXPECT_FLOAT_EQ(read.Altura, -0.08f);
    EXPECT_FLOAT_EQ(read.Rodas.Diametro, 1.36f);
}

TEST_F(ConfiguracaoDoCarroTest, AStoredRecordIsFilledInAndCleanedOfBadStickers) {
    // The first sticker has no size and the third no picture, so both go. The second stays, with
    // its size of 9 cut to the largest allowed and its view 7 brought down to 4.
    Settings::setString(ConfiguracaoDoCarro::Chave("sabre"),
                        R"({"Altura":0.05,"Adesivos":[{"Imagem":"cat:a","Tamanho":0},)"
                        R"({"Imagem":"cat:b","Tamanho":9,"Vista":7},{"Imagem":""}]})");
    const ConfiguracaoDoCarro config = ConfiguracaoDoCarro::Carregar("sabre");
    EXPECT_FLOAT_EQ(config.Altura, 0.05f);
    EXPECT_EQ(config.Som.Caixa, -1) << "no sound part stored";
    // A part missing from the record keeps its default values, so older or shorter records stay
    // readable.
    EXPECT_EQ(config.Rodas.Medida, "225/40R18");
    ASSERT_EQ(config.Adesivos.size(), 1u) << "a sticker of size zero and one without a picture are dropped";
    EXPECT_EQ(config.Adesivos[0]->Imagem, "cat:b");
    EXPECT_FLOAT_EQ(config.Adesivos[0]->Tamanho, KelsaVadarez::AdesivoDaMoto::k_MaiorNoCarro);
    EXPECT_EQ(config.Adesivos[0]->Vista, 4);
}

TEST_F(ConfiguracaoDoCarroTest, AnUnreadableRecordGivesTheFactoryLookAndKeepsItsKey) {
    // Cut short, or a value of JSON that is not a record: each is warned of, as a later save drops it.
    for (const char* stored : {R"({"Altura":0.05,"Rod)", "[]", "12345", R"("texto")"}) {
        // Each text replaces the one before under the same key, so each pass must give its own
        // warning.
        Settings::setString(ConfiguracaoDoCarro::Chave("sabre"), stored);
        const ConfiguracaoDoCarro config = ConfiguracaoDoCarro::Carregar("sabre");
        EXPECT_TRUE(config.Original()) << stored;
        EXPECT_EQ(takeLog(LogLevel::Warning, "configuracao salva do sabre nao deu para ler"), 1) << stored;
        EXPECT_TRUE(ConfiguracaoDoCarro::Existe("sabre")) << "what the player saved is left for a later version";
    }
    Settings::setString(ConfiguracaoDoCarro::Chave("sabre"), "null");
    EXPECT_TRUE(ConfiguracaoDoCarro::Carregar("sabre").Original()) << "null stands for none";
    // A car that was never saved reads like one with the factory look, so callers need not ask
    // whether a record exists.
    EXPECT_TRUE(ConfiguracaoDoCarro::Carregar("sem registro").Original());
}

TEST_F(ConfiguracaoDoCarroTest, ACatalogueItemIsHeldToItsList) {
    const std::vector<int> lista{10, 20, 30};
    // An index outside the list is moved to the nearest end: -3 gives the first item and 99 the
    // last. An empty list has no item to offer and gives null, which callers must check before
    // they follow the pointer.
    EXPECT_EQ(*KelsaVadarez::CatalogoDaVadarez::Item(lista, -3), 10);
    EXPECT_EQ(*KelsaVadarez::CatalogoDaVadarez::Item(lista, 1), 20);
    EXPECT_EQ(*KelsaVadarez::CatalogoDaVadarez::Item(lista, 99), 30);
    EXPECT_EQ(KelsaVadarez::CatalogoDaVadarez::Item(std::vector<int>{}, 0), nullptr);
}

TEST_F(ConfiguracaoDoCarroTest, AMissingSoundCatalogueIsWarnedOfOnEachTry) {
    EXPECT_EQ(KelsaVadarez::CatalogoDaVadarez::Carregar(), nullptr);
    // The failure is not remembered: the second call looks again and warns again, hence two
    // warnings.
    EXPECT_EQ(KelsaVadarez::CatalogoDaVadarez::Carregar(), nullptr);
    EXPECT_EQ(takeLog(LogLevel::Warning, "Resources/CatalogoDaVadarez nao encontrado"), 2);
}

} // namespace
