/*
 * Covers the saved look of a bike: parts and stickers are filled into a ConfiguracaoDaMoto, Salvar
 * writes it to Settings under one key per bike, and Carregar reads it back and tidies it. Whether
 * a look differs from the factory one decides if it is stored and what counts in Assinatura. Some
 * tests write the stored text themselves, to feed Carregar records that Salvar would not produce.
 */
#include "game/workshop/parts/ConfiguracaoDaMoto.h"
#include "engine/platform/Settings.h"
#include "support/EngineTest.h"

namespace {

using namespace KelsaVadarez;

class ConfiguracaoDaMotoTest : public EngineTest {};

std::shared_ptr<AdesivoDaMoto> Adesivo(std::string imagem, float tamanho = 0.2f) {
    auto adesivo = std::make_shared<AdesivoDaMoto>();
    adesivo->Imagem = std::move(imagem);
    adesivo->Tamanho = tamanho;
    return adesivo;
}

TEST_F(ConfiguracaoDaMotoTest, OnlyAChangedLookIsStoredAndFactoryDeletesTheKey) {
    struct Caso {
        const char* nome;
        std::function<void(PinturaDaPeca&)> mudar;
        bool guardado;
    };
    // A colour without Pintar and a Molde flag without a picture change nothing that can be seen,
    // so they do not count as a changed look. A turn of 0.0001 does count: there is no tolerance.
    const Caso casos[] = {
        {"nothing", [](PinturaDaPeca&) {}, false},
        {"a colour with the paint off", [](PinturaDaPeca& p) { p.Cor = Color::red(); }, false},
        {"a template flag alone", [](PinturaDaPeca& p) { p.Molde = true; }, false},
        {"painted", [](PinturaDaPeca& p) { p.Pintar = true; }, true},
        {"a turn of the antenna", [](PinturaDaPeca& p) { p.Giro = 0.0001f; }, true},
        {"removed", [](PinturaDaPeca& p) { p.Removida = true; }, true},
        {"another model", [](PinturaDaPeca& p) { p.Opcao = "mt03"; }, true},
    };
    for (const Caso& caso : casos) {
        ConfiguracaoDaMoto config;
        caso.mudar(config.Peca("tanque"));
        config.Salvar("MT07");
        EXPECT_EQ(ConfiguracaoDaMoto::Existe("MT07"), caso.guardado) << caso.nome;
        EXPECT_EQ(Settings::has("KelsaVadarez.moto.v1.MT07"), caso.guardado) << caso.nome;
    }
    // Without a bike name there is no key to write, and Existe must say so too.
    ConfiguracaoDaMoto nada;
    nada.Salvar("");
    EXPECT_FALSE(ConfiguracaoDaMoto::Existe(""));
}

TEST_F(ConfiguracaoDaMotoTest, AStoredRecordComesBackWholeAfterARestart) {
    ConfiguracaoDaMoto config;
    PinturaDaPeca& tanque = config.Peca("tanque");
    tanque.Pintar = true;
    tanque.Cor = {0.05f, 0.25f, 0.8f, 1};
    tanque.Acabamento = 3;
    tanque.Imagem = "imp:a.png";
    config.Peca("antena").Dobra = 45;
    config.Adesivos.push_back(Adesivo("cat:chama"));
    config.Salvar("XRE");
    // Restarting makes Carregar depend on what was stored and not on what the running engine
    // remembers.
    restartEngine();

    const ConfiguracaoDaMoto lida = ConfiguracaoDaMoto::Carregar("XRE");
    ASSERT_NE(lida.Achar("tanque"), nullptr);
    EXPECT_EQ(lida.Achar("tanque")->Cor, tanque.Cor);
    EXPECT_EQ(lida.Achar("tanque")->Acabamento, 3);
    EXPECT_EQ(lida.Achar("tanque")->Imagem, "imp:a.png");
    // The antenna has only a bend and no paint, and that alone must be enough for the part to be
    // kept.
    EXPECT_FLOAT_EQ(lida.Achar("antena")->Dobra, 45);
    ASSERT_EQ(lida.Adesivos.size(), 1u);
    EXPECT_EQ(lida.Assinatura(), config.Assinatura());
}

TEST_F(ConfiguracaoDaMotoTest, LoadingCleansWhatItReads) {
    Settings::setString("KelsaVadarez.moto.v1.Tiger",
                        R"({"Versao": 2, "Pecas": [{"Pintar": true}, null, {"Id": "tanque", "Removida": true},
                            {"Id": "frente", "Pintar": true}],
                            "Adesivos": [{"Tamanho": 0.5}, {"Imagem": "cat:a", "Tamanho": 5, "Giro": 725}]})");
    const ConfiguracaoDaMoto config = ConfiguracaoDaMoto::Carregar("Tiger");
    EXPECT_EQ(config.Versao, 2);
    // Four entries were written; the one without an Id and the null one are dropped.
    ASSERT_EQ(config.Pecas.size(), 2u);
    EXPECT_TRUE(config.Achar("tanque")->Removida);
    EXPECT_EQ(config.Achar("frente")->Opcao, "");
    EXPECT_EQ(config.Achar("frente")->Imagem, "");
    ASSERT_EQ(config.Adesivos.size(), 1u) << "the sticker without a picture is dropped";
    // The size 5 is cut down to the limit of 1.4, and the turn loses its whole rounds: 725 - 2 x
    // 360 = 5.
    EXPECT_FLOAT_EQ(config.Adesivos[0]->Tamanho, 1.4f);
    EXPECT_FLOAT_EQ(config.Adesivos[0]->Giro, 5);
    // Tidying a readable record is silent; the warning is kept for records that do not open.
    EXPECT_EQ(takeLog(LogLevel::Warning), 0);
}

TEST_F(ConfiguracaoDaMotoTest, AnUnreadableRecordGivesTheFactoryLookAndKeepsTheKey) {
    // The first text is cut short. The other two are valid JSON but not an object, and must be
    // refused just the same.
    for (const char* texto : {"{\"Versao\": 1, \"Pecas\": [", "[1, 2]", "\"tanque\""}) {
        Settings::setString("KelsaVadarez.moto.v1.ZJ6", texto);
        const ConfiguracaoDaMoto config = ConfiguracaoDaMoto::Carregar("ZJ6");
        EXPECT_TRUE(config.Original()) << texto;
        EXPECT_TRUE(config.Pecas.empty()) << texto;
        EXPECT_EQ(takeLog(LogLevel::Warning, "a configuracao salva da moto 'ZJ6' nao abriu"), 1) << texto;
        // Reading must not overwrite or delete what it could not understand, so the stored text
        // stays as it was.
        EXPECT_EQ(Settings::getString("KelsaVadarez.moto.v1.ZJ6"), texto) << texto;
    }
}

TEST_F(ConfiguracaoDaMotoTest, TheSignatureIgnoresOriginalPartsAndTheirOrderButNotTheStickersOrder) {
    ConfiguracaoDaMoto a, b;
    a.Peca("tanque").Pintar = true;
    a.Peca("frente").Removida = true;
    // Merely asking for a part adds a record with nothing changed. Neither this one nor the rabeta
    // below, with a colour but no paint, may alter the signature.
    a.Peca("banco");
    b.Peca("frente").Removida = true;
    b.Peca("tanque").Pintar = true;
    b.Peca("rabeta").Cor = Color::green();
    EXPECT_EQ(a.Assinatura(), b.Assinatura());

    // Both lists hold the very same two objects, so only their order can make the signatures
    // differ.
    const auto primeiro = Adesivo("cat:a"), segundo = Adesivo("cat:b");
    a.Adesivos = {primeiro, segundo};
    b.Adesivos = {segundo, primeiro};
    EXPECT_NE(a.Assinatura(), b.Assinatura());
}

TEST_F(ConfiguracaoDaMotoTest, PecaAddsOneRecordAndAcharNone) {
    ConfiguracaoDaMoto config;
    EXPECT_EQ(config.Achar("bolha"), nullptr);
    EXPECT_TRUE(config.Pecas.empty());
    PinturaDaPeca& primeira = config.Peca("bolha");
    // The second call has to return the same record, not a copy or a new one, so the addresses are
    // compared.
    EXPECT_EQ(&config.Peca("bolha"), &primeira);
    EXPECT_EQ(config.Pecas.size(), 1u);
    EXPECT_EQ(primeira.Id, "bolha");
}

} // namespace
