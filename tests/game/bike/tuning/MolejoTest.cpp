/*
 * Exercises the tuning record with no bike or screen: the catalogue, the snapping and writing out
 * of values, the presets, and the way to and from the store. Single edits, profiles, tab defaults
 * and drawers all change one shared record, settle its name and raise AoMudar. Gravar writes that
 * record when a write is due, whereas a drawer is written as soon as it is filled. Numbers read
 * from the store are held to the same grid and range as edits.
 */
#include "game/bike/tuning/AjusteDoMolejo.h"

#include "engine/platform/Settings.h"
#include "game/bike/tuning/AjusteDoGasEFreio.h"
#include "game/bike/tuning/AppZevova.h"
#include "game/bike/tuning/FailingSave.h"
#include "game/boot/language/Idioma.h"
#include "support/EngineTest.h"

#include <set>

namespace {

using namespace KelsaBikeIntegration;
using Ajuste = AjusteDoMolejo;

// EXPECT is used because ASSERT needs a function that returns void. After a miss, the static blank
// item keeps the returned reference valid.
const ItemDoMolejo& Item(std::string_view id) {
    const ItemDoMolejo* item = Ajuste::Achar(id);
    EXPECT_NE(item, nullptr) << id;
    static const ItemDoMolejo nenhum;
    return item ? *item : nenhum;
}

class MolejoTest : public EngineTest {
protected:
    /// The store read afresh, as at the next start.
    static void Reler() {
        Ajuste::Zerar();
        // Called for its effect: the stored record has been read by the time Reler returns, so a
        // test can take the warnings straight after.
        Ajuste::Config();
    }
};

TEST_F(MolejoTest, TheCatalogueHoldsEveryItemOnceWithItsRecordsDefaultAndPresetsOnItsGrid) {
    ASSERT_EQ(Ajuste::Itens().size(), 72u);
    // Items per tab, in tab order: 15 + 11 + 15 + 12 + 19 = 72, the whole catalogue.
    const size_t porAba[] = {15, 11, 15, 12, 19};
    for (int aba = 0; aba < 5; ++aba) EXPECT_EQ(Ajuste::DaAba(AbaDoMolejo(aba)).size(), porAba[aba]) << aba;
    EXPECT_TRUE(Ajuste::DaAba(AbaDoMolejo(5)).empty());
    EXPECT_EQ(Ajuste::Achar(""), nullptr);
    EXPECT_EQ(Ajuste::Achar("mola.nada"), nullptr);

    std::set<std::string> chaves;
    // A vector searched by equality, since pointers to members have no order for a std::set. Two
    // items on one field would overwrite each other's value.
    std::vector<float ConfigDoMolejo::*> campos;
    const ConfigDoMolejo padrao;
    for (const ItemDoMolejo& item : Ajuste::Itens()) {
        EXPECT_TRUE(chaves.insert(item.Id).second) << item.Id;
        EXPECT_EQ(std::count(campos.begin(), campos.end(), item.Campo), 0) << item.Id << " shares its field";
        campos.push_back(item.Campo);
        EXPECT_EQ(item.Ler(padrao), item.Padrao) << item.Id;
        EXPECT_EQ(item.Limitar(item.Padrao), item.Padrao) << item.Id;
        for (int perfil = 0; perfil < 6; ++perfil) {
            const float v = item.Ler(CatalogoDoMolejo::Perfil(perfil));
            // A preset value off its item's grid would be altered by Limitar, and the preset would
            // no longer be what the catalogue says.
            EXPECT_TRUE(Ajuste::Igual(item, item.Limitar(v), v)) << item.Id << " in " << perfil;
        }
    }
    EXPECT_EQ(std::count_if(Ajuste::Itens().begin(), Ajuste::Itens().end(), [](auto& i) { return i.LigaDesliga; }), 1);
}

TEST_F(MolejoTest, ValuesSnapToAGridFromTheItemsMinimumWithTiesToEven) {
    // The limit moves in steps of 0.5, so 7.25 is halfway between 7 and 7.5 and goes to the even
    // step, 7. Infinity gives 6, not the top of the range, 12, where 13 ends up. The switch does
    // not follow the tie rule: 0.5 already turns it on.
    const struct {
        const char* item;
        float valor, esperado;
    } casos[] = {
        {"mola.limite", 7.3f, 7.5f},   {"mola.limite", 7.25f, 7},      {"mola.limite", 13, 12},
        {"mola.limite", NAN, 6},       {"mola.limite", INFINITY, 6},   {"mola.ligado", 0.49f, 0},
        {"mola.ligado", 0.5f, 1},      {"grau.salvarpeito", -31, -30}, {"grau.salvarpeito", 2.5f, 2},
        {"curva.peitonofim", 23, 25},  {"curva.peitonofim", 21, 20},   {"mola.intensidade", 102, 100},
        {"mola.firmeza", 2.24f, 2.2f}, {"mola.firmeza", 9, 5},         {"mola.amortecimento", 0, 10},
    };
    for (const auto& caso : casos)
        EXPECT_FLOAT_EQ(Item(caso.item).Limitar(caso.valor), caso.esperado) << caso.item << " " << caso.valor;
}

TEST_F(MolejoTest, ValuesReadAsThePlayerSeesThem) {
    // A negative that rounds to zero loses its sign: −0.02 reads 0,0 cm and −0.4 reads 0°. A tie
    // goes to the even digit, so 0.25 reads 0,2.
    const struct {
        const char* item;
        float valor;
        const char* texto;
    } casos[] = {
        {"mola.firmeza", 2.2f, "2,2 Hz"},   {"mola.intensidade", 100, "100%"},      {"grau.bundatras", -4, "-4,0 cm"},
        {"grau.salvarpeito", 0, "0°"},      {"mola.gingaate", 60, "60 km/h"},       {"mola.ligado", 1, "LIGADO"},
        {"mola.ligado", 0.2f, "DESLIGADO"}, {"grau.alturabunda", -0.02f, "0,0 cm"}, {"grau.salvarpeito", -0.4f, "0°"},
        {"mola.limite", 0.25f, "0,2 cm"},
    };
    for (const auto& caso : casos) EXPECT_EQ(Item(caso.item).Formatar(caso.valor), caso.texto) << caso.item;
}

// The tuning apps' numbers in each language: a decimal point in English only.
TEST_F(MolejoTest, DecimalsReadAsTheLanguageWritesThem) {
    using KelsaIdioma::Idioma;
    using KelsaIdioma::Lingua;
    const struct {
        Lingua lingua;
        const char* firmeza;
        const char* altura;
        const char* tempo;
        const char* ritmo;
    } casos[] = {
        {Lingua::Ingles, "2.2 Hz", "-4.0 cm", "1.25 s", "7.5"},
        {Lingua::Espanhol, "2,2 Hz", "-4,0 cm", "1,25 s", "7,5"},
        {Lingua::Portugues, "2,2 Hz", "-4,0 cm", "1,25 s", "7,5"},
    };
    for (const auto& caso : casos) {
        // The language is shared state, so it is set before any text is formatted. The last case
        // leaves Portuguese in place, whose decimal comma the test above expects.
        Idioma::Mudar(caso.lingua);
        EXPECT_EQ(Item("mola.firmeza").Formatar(2.2f), caso.firmeza);
        EXPECT_EQ(Item("grau.bundatras").Formatar(-4), caso.altura);
        EXPECT_EQ(GasEFreio::ItemDoGasEFreio::FormatarTempo(1.25f), caso.tempo);
        EXPECT_EQ(KelsaCelular::AppZevova::UmaCasa(7.46f), caso.ritmo);
    }
}

TEST_F(MolejoTest, PresetsCarryTheirNameAndOnlyTheirOwnValues) {
    ConfigDoMolejo original = CatalogoDoMolejo::Perfil(1);
    EXPECT_EQ(original.Perfil, "ORIGINAL");
    // The name is changed in a copy, so comparing the whole records as JSON leaves just the values
    // to tell them apart.
    original.Perfil = "PADRÃO";
    EXPECT_EQ(json::write(original), json::write(ConfigDoMolejo{})) << "it differs from the default only by its name";
    for (const int fora : {7, -1})
        EXPECT_EQ(json::write(CatalogoDoMolejo::Perfil(fora)), json::write(ConfigDoMolejo{}));

    const ConfigDoMolejo macio = CatalogoDoMolejo::Perfil(2);
    EXPECT_EQ(macio.Perfil, "MACIO");
    EXPECT_EQ(macio.Ligado, 1);
    EXPECT_FLOAT_EQ(macio.Firmeza, 1.6f);
    EXPECT_EQ(macio.TrancoMola, 85);
    EXPECT_EQ(macio.FrenteTras, 100) << "a blank cell keeps the default";
    const ConfigDoMolejo exagerado = CatalogoDoMolejo::Perfil(5);
    EXPECT_EQ(exagerado.Joelhos, 250);
    EXPECT_EQ(exagerado.Limite, 11);
    EXPECT_EQ(exagerado.RitmoDaGinga, 1);
}

TEST_F(MolejoTest, AFirstStartIsTheDefaultWithTheSpringOffAndWritesNothing) {
    EXPECT_EQ(Ajuste::PerfilAtual(), "PADRÃO");
    EXPECT_EQ(Ajuste::Config().Ligado, 0);
    // Nothing was edited or corrected, so no write is due and the key stays absent.
    Ajuste::Gravar();
    EXPECT_FALSE(Settings::has(Ajuste::k_Chave));
}

TEST_F(MolejoTest, AStoredRecordIsReadOverTheDefaultsClampedAndAnOldDefaultSwitchedOff) {
    // Firmeza 9 is held to 5 and Limite 7.3 moves to 7.5, with one warning each. Ligado goes to 0
    // because the record is named PADRÃO, and that is not counted among the two. The unknown key
    // Outra does not stop the read.
    Settings::setString(Ajuste::k_Chave, R"({"Perfil":"PADRÃO","Ligado":1,"Firmeza":9,"Limite":7.3,"Outra":3})");
    Reler();
    EXPECT_EQ(Ajuste::Config().Ligado, 0) << "the default ships with the spring off";
    EXPECT_FLOAT_EQ(Ajuste::Config().Firmeza, 5);
    EXPECT_FLOAT_EQ(Ajuste::Config().Limite, 7.5f);
    EXPECT_FLOAT_EQ(Ajuste::Config().Cabeca, 60) << "an absent key keeps its default";
    EXPECT_EQ(takeLog(LogLevel::Warning, "fora do que o ajuste aceita"), 2) << "the two numbers held to range";
    // No edit was made, yet this writes: a correction during the read is enough to make a write
    // due.
    Ajuste::Gravar();
    Reler();
    EXPECT_EQ(Ajuste::Config().Ligado, 0);
    EXPECT_NE(Settings::getString(Ajuste::k_Chave).find("\"Ligado\":0"), std::string::npos) << "written back";

    Settings::setString(Ajuste::k_Chave, R"({"Perfil":"PERSONALIZADO","Ligado":1,"Firmeza":2.24})");
    Reler();
    EXPECT_EQ(Ajuste::Config().Ligado, 1);
    EXPECT_FLOAT_EQ(Ajuste::Config().Firmeza, 2.2f);
    EXPECT_EQ(takeLog(LogLevel::Warning, "fora do que o ajuste aceita"), 1) << "off its step";

    // Rubbish as large as a number gets is held to the switch, not read as an old default left on.
    Settings::setString(Ajuste::k_Chave, R"({"Perfil":"PERSONALIZADO","Ligado":9223372036854775808})");
    Reler();
    // The stored number is 2^63, one more than a signed 64-bit integer can hold; it ends at 1, the
    // switch's upper limit.
    EXPECT_EQ(Ajuste::Config().Ligado, 1);
    EXPECT_EQ(takeLog(LogLevel::Warning, "mola.ligado guardado era"), 1);

    Settings::setString(Ajuste::k_Chave, R"({"Perfil":"","Ginga":40})");
    Reler();
    EXPECT_EQ(Ajuste::PerfilAtual(), "PERSONALIZADO");

    Settings::setString(Ajuste::k_Chave, R"({"Perfil":"MACIO","Ligado":)");
    // The text breaks off after Ligado, so none of it is used: the name MACIO is dropped too.
    Reler();
    EXPECT_EQ(takeLog(LogLevel::Warning, "[Molejo] configuracao guardada estragada, usando o padrao: "), 1);
    EXPECT_EQ(Ajuste::PerfilAtual(), "PADRÃO");
}

TEST_F(MolejoTest, OnlyARealChangeRenamesTheRecordAndRaisesTheEvent) {
    int mudancas = 0;
    const ListenerToken ouvinte = Ajuste::AoMudar.add([&] { ++mudancas; });
    Ajuste::Mudar(Item("mola.intensidade"), 102);
    Ajuste::Mudar(Item("mola.tronco"), 100);
    EXPECT_EQ(mudancas, 0);
    EXPECT_EQ(Ajuste::PerfilAtual(), "PADRÃO");

    Ajuste::Mudar(Item("mola.tronco"), 200);
    // 203 snaps to the 200 already held, so it does not count. The three changes counted in the
    // end are tronco to 200, ligado to 1 and tronco back to 100; the blank item adds none.
    Ajuste::Mudar(Item("mola.tronco"), 203);
    EXPECT_EQ(mudancas, 1);
    Ajuste::Mudar(Item("mola.ligado"), 0.7f);
    EXPECT_EQ(Ajuste::Config().Ligado, 1);
    Ajuste::Mudar(Item("mola.tronco"), 100);
    EXPECT_EQ(Ajuste::PerfilAtual(), "PERSONALIZADO") << "even back at its default";
    Ajuste::Mudar(ItemDoMolejo{}, 5);
    EXPECT_EQ(mudancas, 3);
    Ajuste::AoMudar.remove(ouvinte);
}

TEST_F(MolejoTest, ATabsDefaultsNameTheRecordDefaultOnlyWhenNoOtherTabDiffers) {
    Ajuste::Mudar(Item("mola.cabeca"), 150);
    Ajuste::Mudar(Item("corpo.drift"), 250);
    int mudancas = 0;
    const ListenerToken ouvinte = Ajuste::AoMudar.add([&] { ++mudancas; });
    // MOLA is back at its defaults, but drift on CORPO is still 250, so the record cannot take the
    // default's name yet.
    Ajuste::PadraoDaAba(AbaDoMolejo::Mola);
    EXPECT_EQ(Ajuste::PerfilAtual(), "PERSONALIZADO");
    EXPECT_EQ(Ajuste::Config().Cabeca, 60);
    Ajuste::PadraoDaAba(AbaDoMolejo::Corpo);
    EXPECT_EQ(Ajuste::PerfilAtual(), "PADRÃO");
    Ajuste::PadraoDaAba(AbaDoMolejo::Corpo);
    EXPECT_EQ(mudancas, 3) << "raised also when nothing changed";

    // Every profile of the catalogue lies within its items' ranges: none of them is taken for damage.
    for (int perfil = 0; perfil < int(Ajuste::NomesDosPerfis().size()); ++perfil) Ajuste::UsarPerfil(perfil);
    EXPECT_EQ(takeLog(LogLevel::Warning, "fora do que o ajuste aceita"), 0);
    // Going through the profiles raised events too, so the count is set back before 6 and −1, both
    // outside the list, are shown to raise none.
    mudancas = 3;
    Ajuste::UsarPerfil(6);
    Ajuste::UsarPerfil(-1);
    EXPECT_EQ(mudancas, 3);
    // Config() refers to the same object through profile changes and a full reset, so a reference
    // taken once goes on showing the current values.
    ConfigDoMolejo& mesmo = Ajuste::Config();
    Ajuste::UsarPerfil(4);
    EXPECT_EQ(&Ajuste::Config(), &mesmo);
    EXPECT_EQ(Ajuste::PerfilAtual(), "FIRME");
    EXPECT_FLOAT_EQ(mesmo.Firmeza, 3.5f);
    Ajuste::RestaurarTudo();
    EXPECT_EQ(Ajuste::PerfilAtual(), "PADRÃO");
    EXPECT_FLOAT_EQ(mesmo.Firmeza, 2.2f);
    Ajuste::AoMudar.remove(ouvinte);
}

TEST_F(MolejoTest, ADrawerIsWrittenAtOnceAndGivesItsRecordAndNameBack) {
    // There is no drawer 3, so saving to it does nothing.
    Ajuste::GuardarNaGaveta(3);
    EXPECT_FALSE(Ajuste::GavetaTemAlgo(3));
    EXPECT_FALSE(Ajuste::UsarGaveta(1)) << "an empty drawer";

    Ajuste::UsarPerfil(3);
    Ajuste::Mudar(Item("mola.ginga"), 50);
    Ajuste::GuardarNaGaveta(0);
    EXPECT_TRUE(Settings::has("KelsaMolejo.v1.gaveta0"));
    // The default is put in use and saved before the store is read again, so a Ginga of 50 can
    // come only from the drawer.
    Ajuste::UsarPerfil(0);
    Ajuste::Gravar();
    Reler();
    ASSERT_TRUE(Ajuste::GavetaTemAlgo(0));
    EXPECT_TRUE(Ajuste::UsarGaveta(0));
    EXPECT_EQ(Ajuste::PerfilAtual(), "PERSONALIZADO");
    EXPECT_EQ(Ajuste::Config().Ginga, 50);

    Ajuste::UsarPerfil(2);
    Ajuste::GuardarNaGaveta(2);
    Ajuste::UsarPerfil(0);
    EXPECT_TRUE(Ajuste::UsarGaveta(2));
    EXPECT_EQ(Ajuste::PerfilAtual(), "MACIO");

    // A drawer that cannot be read changes nothing, and says so to its caller.
    Settings::setString("KelsaMolejo.v1.gaveta2", "{\"Ginga\":");
    // Done before the listener is added, so that this change is not counted against the failed
    // read.
    Ajuste::UsarPerfil(0);
    int mudancas = 0;
    const ListenerToken ouvinte = Ajuste::AoMudar.add([&] { ++mudancas; });
    EXPECT_FALSE(Ajuste::UsarGaveta(2));
    EXPECT_EQ(takeLog(LogLevel::Warning, "[Molejo] configuracao guardada estragada"), 1);
    EXPECT_EQ(Ajuste::PerfilAtual(), "PADRÃO");
    EXPECT_EQ(mudancas, 0);
    Ajuste::AoMudar.remove(ouvinte);
}

TEST_F(MolejoTest, AListenerThatChangesTheRecordGetsAtMostTwoMorePasses) {
    int chamadas = 0;
    // Mudar sets 5 and starts the first pass, in which this listener makes it 10; the second pass
    // makes it 15 and the third 20. There the passes stop, and the last value is kept although no
    // listener is told of it.
    const ListenerToken ouvinte = Ajuste::AoMudar.add([&] {
        ++chamadas;
        Ajuste::Mudar(Item("mola.ginga"), Ajuste::Valor(Item("mola.ginga")) + 5);
    });
    const ListenerToken falha = Ajuste::AoMudar.add([] { throw std::runtime_error("quebrou"); });
    Ajuste::Mudar(Item("mola.ginga"), 5);
    EXPECT_EQ(chamadas, 3);
    EXPECT_EQ(takeLog(LogLevel::Exception, "quebrou"), 3) << "a failing listener is logged and the others still run";
    EXPECT_EQ(Ajuste::Config().Ginga, 20);
    Ajuste::AoMudar.remove(ouvinte);
    Ajuste::AoMudar.remove(falha);
}

TEST_F(MolejoTest, AFailedWriteIsTriedAgainAtTheNextSavePoint) {
    Ajuste::UsarPerfil(2);
    // The count is 1 only if a failed write leaves the edit marked as due; were the mark cleared,
    // the next save would write nothing.
    EXPECT_EQ(SavesAfterAFailedOne(Ajuste::Gravar), 1) << "the edit is still due, and written once";
    EXPECT_EQ(takeLog(LogLevel::Error, "could not save"), 1);
    // Reading the store again shows that the retry reached it, and not just the record in memory.
    Reler();
    EXPECT_EQ(Ajuste::PerfilAtual(), "MACIO");
}

} // namespace
