/*
 * Stores the mission's record as JSON text under a settings key, reads it back and compares what
 * the getters say with what was stored. The record is static state. A test puts a text into the
 * settings, has NoBoot load it as a program start would, and then looks at three results: the
 * getters, the text now stored and the warnings logged. The number of completions lies under a key
 * of its own, so it must survive damage, forgetting and starting again. A call to takeLog also
 * uses up the entries it counts, so each check sees just what was logged since the last one.
 */
#include "game/missions/motoca/RegistroDaMissao.h"
#include "engine/core/Json.h"
#include "engine/core/Text.h"
#include "engine/platform/Settings.h"
#include "game/boot/ProximaAtualizacao.h"
#include "game/boot/ui/AvisoDeGravacao.h"
#include "support/GameTest.h"

namespace {

using namespace std::string_view_literals;
using KelsaMissaoMotoca::RegistroDaMissao;
using Etapa = RegistroDaMissao::Etapa;
using Lugar = RegistroDaMissao::Lugar;

class RegistroDaMissaoTest : public GameTest {
protected:
    // The record outlives a test object because it is static. Loading it here keeps one test's
    // changes in memory from reaching the next.
    RegistroDaMissaoTest() { RegistroDaMissao::NoBoot(); }

    /// As a later run of the game finds it on disk.
    static void Guardado(std::string_view texto) {
        // The text has to be in the settings before NoBoot reads them. The other way round, the
        // getters would still answer from the record loaded earlier.
        Settings::setString(RegistroDaMissao::k_Chave, texto);
        RegistroDaMissao::NoBoot();
    }

    // Goes past the getters to the stored text, which tells a value that was written from one
    // changed only in memory. The result of the parse is used unchecked, so the key must hold
    // valid JSON when this is called.
    static Json Gravado() { return *Json::parse(Settings::getString(RegistroDaMissao::k_Chave)); }
};

TEST_F(RegistroDaMissaoTest, AFreshRecordAndAnEmptyObjectReadAsANewMission) {
    for (const std::string_view guardado : {"", "{}", "null"}) {
        SCOPED_TRACE(guardado);
        Guardado(guardado);
        EXPECT_EQ(RegistroDaMissao::EtapaAtual(), Etapa::NaoComecou);
        EXPECT_EQ(RegistroDaMissao::LugarDaMoto(), Lugar::Abandonada);
        EXPECT_FLOAT_EQ(RegistroDaMissao::Sujeira(), 0.82f);
        EXPECT_EQ(RegistroDaMissao::Vaga(), "D");
        EXPECT_TRUE(RegistroDaMissao::Faltando().empty());
        EXPECT_EQ(RegistroDaMissao::VezesConcluida(), 0);
        EXPECT_FALSE(RegistroDaMissao::Iniciada());
        // With no names in the missing list the total is still 2: the summary counts two parts on
        // top of the listed ones.
        EXPECT_EQ(RegistroDaMissao::Resumo(), "etapa NaoComecou, lugar Abandonada, pecas 0/2 (a mao 0), sujeira 0.82");
    }
    // Checked after the loop, so one warning from any of the three texts fails it.
    EXPECT_EQ(takeLog(LogLevel::Warning), 0) << "nothing there is no damage";
}

TEST_F(RegistroDaMissaoTest, WritesEveryMemberInOrderAndReadsItBack) {
    RegistroDaMissao::SetEtapaAtual(Etapa::Consertar);
    RegistroDaMissao::SetLugarDaMoto(Lugar::Bancada);
    RegistroDaMissao::DefinirFaltando({"frente", "bico"});
    RegistroDaMissao::GuardarMoto({551.46f, 23.03f, 569.62f}, 90, true);
    RegistroDaMissao::SetVaga("E");

    const Json gravado = Gravado();
    std::vector<std::string> nomes;
    for (const JsonMember& membro : gravado.members()) nomes.push_back(membro.name);
    // The vectors are compared position by position, so this pins the order as well as the names.
    // A member added to the record has to be added here at the place where it is written.
    EXPECT_EQ(nomes,
              (std::vector<std::string>{"etapa", "lugar", "moto", "carretinha", "vaga", "carro", "reboque", "engatada",
                                        "viuAMoto", "levantou", "maquinaLigada", "faltando", "pecasPostas",
                                        "consertosAMao", "sujeira", "pago", "iniciada", "avisouNoApp"}));
    EXPECT_FLOAT_EQ(gravado["moto"]["pos"]["z"].asFloat(), 569.62f);

    // Loading again makes the checks below read what was stored, not what the setters left in
    // memory.
    RegistroDaMissao::NoBoot();
    EXPECT_EQ(RegistroDaMissao::EtapaAtual(), Etapa::Consertar);
    EXPECT_EQ(RegistroDaMissao::Vaga(), "E");
    EXPECT_EQ(RegistroDaMissao::Faltando(), (std::vector<std::string>{"frente", "bico"}));
    EXPECT_TRUE(RegistroDaMissao::Iniciada()) << "a stage past the start counts as started";
    // Two missing names plus the fixed two give the total of 4. Coordinates are rounded to one
    // decimal, so 551.46 shows as 551.5 and 23.03 as 23.0.
    EXPECT_EQ(RegistroDaMissao::Resumo(), "etapa Consertar, lugar Bancada, pecas 0/4 (a mao 0), sujeira 0.82, moto em "
                                          "(551.5, 23.0, 569.6)");
}

TEST_F(RegistroDaMissaoTest, DamagedTextStartsAfreshWithAWarningAndKeepsTheCount) {
    // Set under its own key before the damaged texts are loaded, so the 3 has to come through each
    // of them.
    Settings::setInt(RegistroDaMissao::k_ChaveDasVezes, 3);
    // The sv suffix keeps the literal's full length. Without it, the text that begins with a zero
    // byte would end before its first character.
    for (const std::string_view lixo : {"}{#!garbage"sv, "{\"etapa\":2,"sv, "\0\xff"sv}) {
        SCOPED_TRACE(lixo);
        Guardado(lixo);
        EXPECT_EQ(RegistroDaMissao::EtapaAtual(), Etapa::NaoComecou);
        EXPECT_EQ(RegistroDaMissao::VezesConcluida(), 3);
        EXPECT_EQ(takeLog(LogLevel::Warning, "registro da missao do Motoca ilegivel ("), 1);
    }
}

TEST_F(RegistroDaMissaoTest, OutOfRangeAndWrongKindsAreTamedAndTheRestKept) {
    using KelsaUI::AvisoDeGravacao;
    // What each damaged text must read as. Dirt out of range goes to the nearer end, 1.7 to 1 and
    // -0.5 to 0, while a text or a list in its place gives the default 0.82.
    struct Caso {
        std::string_view guardado;
        Etapa etapa;
        float sujeira;
        bool temMoto;
    };
    // The last two cases part the bike's position from its heading. A coordinate that is no finite
    // number drops the bike, but a bad yaw beside a good position keeps it.
    const Caso casos[] = {
        // A stage past the last one is rubbish, not a completed story (which pays on entry).
        {R"({"etapa":9,"sujeira":1.7,"vaga":""})", Etapa::NaoComecou, 1, false},
        {R"({"etapa":-3,"sujeira":-0.5})", Etapa::NaoComecou, 0, false},
        {R"({"etapa":"#!garbage","sujeira":"NaN","moto":{"tem":true,"pos":{"x":"Infinity","y":0,"z":0}}})",
         Etapa::NaoComecou, 0.82f, false},
        {R"({"etapa":9223372036854775808,"sujeira":[["x"]],"moto":{"tem":true,"pos":{"x":1,"y":2,"z":3},"yaw":"NaN"}})",
         Etapa::NaoComecou, 0.82f, true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.guardado);
        Guardado(caso.guardado);
        EXPECT_EQ(RegistroDaMissao::EtapaAtual(), caso.etapa);
        EXPECT_FLOAT_EQ(RegistroDaMissao::Sujeira(), caso.sujeira);
        EXPECT_EQ(RegistroDaMissao::Vaga(), "D");
        EXPECT_EQ(RegistroDaMissao::Moto().tem, caso.temMoto);
        // Holds for the cases without a bike too: the yaw must be finite whatever was stored.
        EXPECT_TRUE(std::isfinite(RegistroDaMissao::Moto().yaw));
    }

    EXPECT_EQ(takeLog(LogLevel::Warning, "etapa guardava"), 4) << "9, -3, a text and 2^63, each rubbish of its own";

    // One damaged member leaves the others as they were.
    Guardado(R"({"etapa":3,"lugar":4,"faltando":[["x"],"bico",7],"pecasPostas":{"a":{}},"pago":true})");
    EXPECT_EQ(RegistroDaMissao::EtapaAtual(), Etapa::Lavar);
    EXPECT_EQ(RegistroDaMissao::LugarDaMoto(), Lugar::Rua);
    // The list is mended entry by entry: the nested list and the 7 are dropped and the one text
    // stays.
    EXPECT_EQ(RegistroDaMissao::Faltando(), std::vector<std::string>{"bico"});
    EXPECT_EQ(RegistroDaMissao::PecasPostas(), 0);
    EXPECT_TRUE(RegistroDaMissao::Pago());
    // Members of the wrong kind fall back silently here, unlike a bad stage or a count out of
    // range, which are logged.
    EXPECT_EQ(takeLog(LogLevel::Warning), 0);

    // More parts fitted than the bench holds would count the repair as done: rubbish, back to none.
    Guardado(R"({"etapa":2,"faltando":["bico"],"pecasPostas":4,"consertosAMao":-2})");
    // One missing name plus the fixed two make room for 3 parts. 4 goes back to 0 rather than down
    // to 3, and the 3 stored further below is accepted.
    EXPECT_EQ(RegistroDaMissao::PecasPostas(), 0);
    EXPECT_EQ(RegistroDaMissao::ConsertosAMao(), 0);
    // One warning for the 4 and one for the -2.
    EXPECT_EQ(takeLog(LogLevel::Warning, "guardava"), 2);
    EXPECT_EQ(Gravado()["pecasPostas"].write(), "0") << "written again tamed";
    EXPECT_EQ(AvisoDeGravacao::Danos(), std::vector<std::string>{AvisoDeGravacao::k_MissaoDanificada});
    Guardado(R"({"etapa":2,"faltando":["bico"],"pecasPostas":3})");
    EXPECT_EQ(RegistroDaMissao::PecasPostas(), 3);

    // A place that no place answers is kept as stored and named by its number, by the log and the driver alike.
    for (const int32_t lugar : {7, -1}) {
        // Doubled braces come out of the format as single ones, so 7 gives {"etapa":1,"lugar":7}.
        Guardado(text::format(R"({{"etapa":1,"lugar":{0}}})", lugar));
        // The enum can therefore hold a value that has no enumerator. Code that chooses by place
        // must cope with that, whereas an unknown stage has already become NaoComecou.
        EXPECT_EQ(int32_t(RegistroDaMissao::LugarDaMoto()), lugar);
        EXPECT_EQ(RegistroDaMissao::NomeDoLugar(lugar), std::to_string(lugar));
        EXPECT_EQ(RegistroDaMissao::Resumo(),
                  text::format("etapa Buscar, lugar {0}, pecas 0/2 (a mao 0), sujeira 0.82", lugar));
    }
    EXPECT_EQ(takeLog(LogLevel::Warning), 0);
    EXPECT_EQ(RegistroDaMissao::NomeDoLugar(int32_t(Lugar::Bancada)), "Bancada");
}

/// A stage that is not the whole number it says moves nothing forward: cut to a whole one, 4.5 would be the
/// delivery. It starts the story again, the record as it was is kept beside it, and the player is told.
TEST_F(RegistroDaMissaoTest, AStageThatIsNoWholeNumberStartsTheStoryAgainAndIsKeptAside) {
    using KelsaUI::AvisoDeGravacao;
    // The flag danificado stands for four results at once: the warning, the copy set aside, the
    // mended record and the notice to the player.
    const struct Caso {
        std::string_view guardado;
        Etapa etapa;
        bool danificado;
    } casos[] = {
        {R"({"etapa":4.5,"lugar":4,"pago":false})", Etapa::NaoComecou, true},
        {R"({"etapa":3.999,"lugar":4})", Etapa::NaoComecou, true},
        {R"({"etapa":"4","lugar":4})", Etapa::NaoComecou, true},
        {R"({"etapa":1e300,"lugar":4})", Etapa::NaoComecou, true},
        {R"({"etapa":[4],"lugar":4})", Etapa::NaoComecou, true},
        {"{\"etapa\":4,", Etapa::NaoComecou, true},
        {"[4]", Etapa::NaoComecou, true},
        // A whole number written with a fraction's zero is the stage it says.
        {R"({"etapa":4.0,"lugar":4})", Etapa::Entregar, false},
        {R"({"etapa":4,"lugar":4})", Etapa::Entregar, false},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.guardado);
        // Clears the copy an earlier case set aside. Otherwise the undamaged cases at the end
        // would still find one under the .danificado key.
        Settings::removeAll();
        Guardado(caso.guardado);
        EXPECT_EQ(RegistroDaMissao::EtapaAtual(), caso.etapa);
        // The flag turned into a number is the count expected: 1 for a damaged record, 0 for a
        // good one.
        EXPECT_EQ(takeLog(LogLevel::Warning, "registro da missao do Motoca"), int(caso.danificado));
        // The copy must equal the damaged text exactly, including one that doesn't parse.
        EXPECT_EQ(Settings::getString(std::string(RegistroDaMissao::k_Chave) + ".danificado"),
                  caso.danificado ? caso.guardado : "");
        if (caso.danificado) {
            EXPECT_EQ(Gravado()["etapa"].write(), "0") << "written again mended, to be read so";
        }
        EXPECT_EQ(AvisoDeGravacao::Danos(), caso.danificado
                                                ? std::vector<std::string>{AvisoDeGravacao::k_MissaoDanificada}
                                                : std::vector<std::string>{});
        restartGame(); // a start tells what it finds, once
    }
}

TEST_F(RegistroDaMissaoTest, SettersClampAndSkipWritesThatChangeNothing) {
    RegistroDaMissao::SetPecasPostas(-2);
    RegistroDaMissao::SetConsertosAMao(-1);
    RegistroDaMissao::SetSujeira(1.5f);
    // The fallback of -1 keeps a missing member from passing for a clamped 0.
    EXPECT_EQ(Gravado()["pecasPostas"].asInt(-1), 0);
    EXPECT_EQ(Gravado()["consertosAMao"].asInt(-1), 0);
    EXPECT_FLOAT_EQ(Gravado()["sujeira"].asFloat(), 1);
    RegistroDaMissao::SetVezesConcluida(-4);
    EXPECT_EQ(Settings::getInt(RegistroDaMissao::k_ChaveDasVezes, -1), 0);

    // A change only in memory shows whether a setter wrote the record.
    RegistroDaMissao::E().consertosAMao = 7;
    // Each of these four values is the one the record already holds. A write stores the whole
    // record, so if one of them wrote, the 7 would show up in the settings.
    RegistroDaMissao::SetViuAMoto(false);
    RegistroDaMissao::SetEtapaAtual(Etapa::NaoComecou);
    RegistroDaMissao::SetIniciada(false);
    RegistroDaMissao::SetLugarDaMoto(Lugar::Abandonada);
    EXPECT_EQ(Gravado()["consertosAMao"].asInt(), 0) << "unchanged values write nothing";
    RegistroDaMissao::SetCarretinha(0);
    EXPECT_EQ(Gravado()["consertosAMao"].asInt(), 7) << "the trailer's choice is written always";

    RegistroDaMissao::GuardarCarro({1, 2, 3}, 10);
    RegistroDaMissao::GuardarReboque({4, 5, 6}, 20, true);
    // GuardarCarro and GuardarReboque change only the memory. The stored text follows when Gravar
    // writes the whole record, with both vehicles and the hitched flag in it.
    EXPECT_FALSE(Gravado()["carro"]["tem"].asBool()) << "the vehicles wait for the director's save";
    RegistroDaMissao::Gravar();
    EXPECT_TRUE(Gravado()["reboque"]["tem"].asBool());
    EXPECT_TRUE(Gravado()["engatada"].asBool());
}

TEST_F(RegistroDaMissaoTest, ForgettingAndStartingAgainKeepTheCompletions) {
    Guardado(R"({"etapa":5,"pago":true,"faltando":["frente"]})");
    EXPECT_EQ(RegistroDaMissao::VezesConcluida(), 1) << "a completed record counts once without its key";
    // Starting again resets the stage and the payment but leaves the mission started and its app
    // notice given, so it doesn't read as a mission never met.
    RegistroDaMissao::Recomecar();
    // The count was only inferred from the completed record. Now it must be stored under its key,
    // as the record no longer shows a completion; the fallback of -1 would give away a missing
    // key.
    EXPECT_EQ(Settings::getInt(RegistroDaMissao::k_ChaveDasVezes, -1), 1);
    EXPECT_EQ(RegistroDaMissao::EtapaAtual(), Etapa::NaoComecou);
    EXPECT_FALSE(RegistroDaMissao::Pago());
    EXPECT_TRUE(RegistroDaMissao::Iniciada());
    EXPECT_TRUE(RegistroDaMissao::AvisouNoApp());

    RegistroDaMissao::SetVezesConcluida(3);
    RegistroDaMissao::SetEtapaAtual(Etapa::Lavar);
    // Unlike Recomecar, this removes the stored record altogether, and the mission no longer
    // counts as started.
    RegistroDaMissao::Esquecer();
    EXPECT_FALSE(Settings::has(RegistroDaMissao::k_Chave));
    EXPECT_EQ(RegistroDaMissao::EtapaAtual(), Etapa::NaoComecou);
    EXPECT_FALSE(RegistroDaMissao::Iniciada());
    EXPECT_EQ(RegistroDaMissao::VezesConcluida(), 3);
}

TEST_F(RegistroDaMissaoTest, TheRawTextReplacesTheRecordAndTheFlagHidesTheRun) {
    RegistroDaMissao::SetCru(R"({"etapa":2,"lugar":3})");
    EXPECT_EQ(RegistroDaMissao::EtapaAtual(), Etapa::Consertar);
    EXPECT_TRUE(RegistroDaMissao::EmAndamento());
    // Loading a sound record doesn't rewrite it: the two members come back as given, without the
    // others being filled in.
    EXPECT_EQ(RegistroDaMissao::Cru(), R"({"etapa":2,"lugar":3})");

    // With the flag off no stage from 0 to 5 may count as under way, not even Consertar, which did
    // just above.
    KelsaBoot::ProximaAtualizacao::MissaoMotoca = false;
    for (int etapa = 0; etapa <= 5; ++etapa) {
        RegistroDaMissao::SetEtapaAtual(Etapa(etapa));
        EXPECT_FALSE(RegistroDaMissao::EmAndamento()) << etapa;
    }
    // The loop left the record at stage 5, so with the flag on again the false below comes from
    // the completion and not from the flag.
    KelsaBoot::ProximaAtualizacao::MissaoMotoca = true;
    EXPECT_FALSE(RegistroDaMissao::EmAndamento()) << "completed";

    RegistroDaMissao::SetCru("");
    EXPECT_FALSE(Settings::has(RegistroDaMissao::k_Chave));
    EXPECT_EQ(RegistroDaMissao::EtapaAtual(), Etapa::NaoComecou);
}

} // namespace
