/*
 * Checks the card that tells the player when settings could not be saved or read. The tests break
 * the real settings file, its ".bak" copy or the folder around them, then save or start the game
 * again and let frames pass. They judge the outcome by the visible labels, the number of cards
 * shown in this run and the messages in the log. Damage meant for the next start is done between
 * killGame and startInEmptyCity.
 */
#include "game/boot/ui/AvisoDeGravacao.h"

#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Label.h"
#include "support/GameTest.h"
#include "support/SmallDisk.h"

#include <sys/resource.h>

#include <csignal>

#include <filesystem>

namespace {

using KelsaUI::AvisoDeGravacao;

class AvisoDeGravacaoTest : public GameTest {
protected:
    AvisoDeGravacaoTest() { startInEmptyCity(); }

    static std::string folder() { return std::filesystem::path(Settings::filePath()).parent_path().string(); }
    // Matches part of a visible label's text, so a cause is found even when the card says more
    // around it.
    static bool shows(std::string_view words) {
        return std::ranges::any_of(Find::all<Label>(), [&](const Ref<Label>& label) {
            return label->isVisible() && label->shownText().find(words) != std::string::npos;
        });
    }
    // The value is set in memory even when the save fails, which is why a later save can still
    // write it.
    static bool saveBalance(int balance) {
        Settings::setInt("balance", balance);
        return Settings::save();
    }
};

TEST_F(AvisoDeGravacaoTest, AnUnwritableSaveIsToldOnceARunWithItsCauseAndTriedAgain) {
    const std::string file = Settings::filePath(), aside = folder() + ".aside";
    // Read before anything is changed, since unblocking the full disk puts exactly these limits
    // back.
    rlimit limits{};
    ::getrlimit(RLIMIT_FSIZE, &limits);
    struct Obstacle {
        const char* name;
        std::function<void()> block, unblock; ///< what stops a save, and what takes it away again
        const char* cause;                    ///< what the card blames
    };
    std::vector<Obstacle> obstacles = {
        {"the settings file is a folder", [&] { Files::remove(file), Files::createFolder(file); },
         [&] { Files::removeFolder(file); }, AvisoDeGravacao::k_TextoDeOutraFalha},
        {"the data folder is a file", [&] { Files::move(folder(), aside), Files::writeText(folder(), "not a folder"); },
         [&] { Files::remove(folder()), Files::move(aside, folder()); }, AvisoDeGravacao::k_TextoDeOutraFalha},
        // Writes that fail past a few bytes, as on a full disk, until it is let go.
        {"the disk is full",
         [&] {
             // Writing past the size limit raises this signal, which would end the process by
             // default; ignored, the write merely fails with an error.
             std::signal(SIGXFSZ, SIG_IGN);
             // Lowers the soft limit to 16 bytes and keeps the hard one, so that the process may
             // raise it again afterwards.
             const rlimit few{16, limits.rlim_max};
             ::setrlimit(RLIMIT_FSIZE, &few);
         },
         [&] { ::setrlimit(RLIMIT_FSIZE, &limits); }, AvisoDeGravacao::k_Texto},
    };
    // Last, a disk of its own mounted read-only, which refuses the system's root too: a folder under a mount cannot be
    // moved aside.
    std::optional<SmallDisk> disk;
    // The lambdas hold the still empty optional by reference; the loop fills it before it calls
    // them.
    obstacles.push_back({"the folder takes no writes", [&] { ASSERT_TRUE(disk->setReadOnly(true)); },
                         [&] { ASSERT_TRUE(disk->setReadOnly(false)); }, AvisoDeGravacao::k_TextoSemPermissao});
    for (const auto& [name, block, unblock, cause] : obstacles) {
        SCOPED_TRACE(name);
        // Mounts the 1 MiB disk just for the last case. Where the mount cannot be made, the loop
        // ends there and that case is skipped.
        if (cause == AvisoDeGravacao::k_TextoSemPermissao && !disk.emplace(folder(), 1 << 20).ready()) break;
        // A save that works comes first, so the obstacle alone explains the failures after it.
        ASSERT_TRUE(saveBalance(1));
        block();
        EXPECT_FALSE(saveBalance(2));
        EXPECT_EQ(takeLog(LogLevel::Error, "could not save"), 1);
        frame(2);
        EXPECT_TRUE(shows(AvisoDeGravacao::k_Titulo));
        EXPECT_TRUE(shows(cause));
        // The second failure is logged like the first but must not bring a second card, as the
        // count of 1 below confirms.
        EXPECT_FALSE(saveBalance(3));
        EXPECT_EQ(takeLog(LogLevel::Error, "could not save"), 1);
        // One second longer than the card stays up, so it has gone by the time it is looked for.
        run(AvisoDeGravacao::k_Duracao + 1);
        EXPECT_FALSE(shows(AvisoDeGravacao::k_Titulo)) << "once a run";
        EXPECT_EQ(AvisoDeGravacao::Mostrados(), 1);

        unblock();
        // Nothing is set anew here: this save has to write the 3 left over from the failed one.
        EXPECT_TRUE(Settings::save()) << "what changed waited for the next save";
        // Starting again makes the balance come from disk rather than from memory, and gives the
        // next obstacle a new run with its own count of cards.
        restartGame();
        EXPECT_EQ(Settings::getInt("balance"), 3);
        startInEmptyCity();
    }
}

TEST_F(AvisoDeGravacaoTest, WhatCouldNotBeReadIsToldOnceAndWhereTheCopiesAreWhenNothingCould) {
    ASSERT_TRUE(saveBalance(973000));
    // A second good save, because several cases below rely on a last good copy beside the file.
    ASSERT_TRUE(saveBalance(973500));
    struct Dano {
        const char* nome;
        std::function<void()> fazer;
        const char* titulo;
        std::string_view texto; ///< its beginning
        int avisos;             ///< of the store, in the log
    };
    // The expected number of warnings follows the damage: one when just a value or section is at
    // fault and no copy helps, two when the copy is used, three when the copy is damaged as well.
    const Dano danos[] = {
        {"one value of the wrong kind, whole in the last good copy",
         [] {
             // 2147483648 is one more than the largest 32-bit integer, 2147483647, so the text is
             // valid JSON but the balance cannot be read as an int.
             Files::writeText(Settings::filePath(),
                              R"({"ints": {"balance": 2147483648}, "floats": {}, "strings": {}})");
         },
         AvisoDeGravacao::k_TituloDeParte, AvisoDeGravacao::k_TextoRecuperado, 2},
        {"one value of the wrong kind that no copy holds",
         [] {
             // The balance is good and only "loan" is out of range. It was never saved before, so
             // the copy cannot supply it.
             Files::writeText(Settings::filePath(),
                              R"({"ints": {"balance": 973500, "loan": 2147483648}, "floats": {}, "strings": {}})");
         },
         AvisoDeGravacao::k_TituloDeParte, AvisoDeGravacao::k_TextoDeParte, 1},
        {"a flag where a number belongs that no copy holds",
         [] {
             Files::writeText(Settings::filePath(),
                              R"({"ints": {"balance": 973500, "pass": true}, "floats": {}, "strings": {}})");
         },
         AvisoDeGravacao::k_TituloDeParte, AvisoDeGravacao::k_TextoLidoNoQuePode, 1},
        {"a second section that holds a value again",
         [] {
             // Both "ints" sections are readable, but they disagree on the balance, 973500 against
             // 0, so the repetition itself has to be reported.
             Files::writeText(Settings::filePath(),
                              R"({"ints": {"balance": 973500}, "floats": {}, "strings": {}, "ints": {"balance": 0}})");
         },
         AvisoDeGravacao::k_TituloDeParte, AvisoDeGravacao::k_TextoRepetido, 1},
        {"the file damaged, its last good copy whole", [] { Files::writeText(Settings::filePath(), "[1]"); },
         AvisoDeGravacao::k_TituloDeParte, AvisoDeGravacao::k_TextoDaCopia, 2},
        {"both files damaged",
         [] {
             // The file breaks off in the middle of an object and the copy is an array instead of
             // an object, which leaves nothing to recover from.
             Files::writeText(Settings::filePath(), "{\"ints\": {");
             Files::writeText(Settings::filePath() + ".bak", "[1]");
         },
         AvisoDeGravacao::k_TituloDoZero, std::string_view(AvisoDeGravacao::k_TextoDoZero).substr(0, 40), 3},
    };
    for (const auto& [nome, fazer, titulo, texto, avisos] : danos) {
        SCOPED_TRACE(nome);
        // The game has to be down while the files are changed, so that the damage is what the next
        // start reads.
        killGame();
        fazer();
        startInEmptyCity();
        frame(2);
        EXPECT_TRUE(shows(titulo));
        EXPECT_TRUE(shows(texto));
        EXPECT_EQ(takeLog(LogLevel::Warning, "[Settings]"), avisos);
        run(AvisoDeGravacao::k_Duracao + 1);
        EXPECT_FALSE(shows(titulo));
        EXPECT_EQ(AvisoDeGravacao::Mostrados(), 1);

        // Told once: the next run reads what the game wrote.
        restartGame();
        startInEmptyCity();
        frame(2);
        EXPECT_EQ(AvisoDeGravacao::Mostrados(), 0);
    }
}

TEST_F(AvisoDeGravacaoTest, AValueFoundDamagedAsTheGameFirstAsksForItIsToldOnce) {
    killGame();
    // Both values are sound floats, so the start finds nothing wrong. The mismatch appears when
    // the game asks for them as integers: "late" is then taken from the copy as 7, while "later"
    // is in neither file as an integer and falls back to the caller's 3.
    Files::writeText(Settings::filePath(), R"({"ints": {}, "floats": {"late": 7.5, "later": 8.5}, "strings": {}})");
    Files::writeText(Settings::filePath() + ".bak", R"({"ints": {"late": 7}, "floats": {}, "strings": {}})");
    startInEmptyCity();
    frame(2);
    EXPECT_EQ(AvisoDeGravacao::Mostrados(), 0) << "nothing was found yet";
    EXPECT_EQ(Settings::getInt("late"), 7);
    frame(2);
    EXPECT_TRUE(shows(AvisoDeGravacao::k_TextoRecuperado));
    EXPECT_EQ(Settings::getInt("later", 3), 3);
    run(AvisoDeGravacao::k_Duracao + 1);
    EXPECT_EQ(AvisoDeGravacao::Mostrados(), 1) << "the read is told once a run";
    // Both mismatches are logged, though they share a single card.
    EXPECT_EQ(takeLog(LogLevel::Warning, "[Settings]"), 2);
}

TEST_F(AvisoDeGravacaoTest, TheDamagedCopiesAreShownInTheirFolderWithTheHomeAsATilde) {
    const std::string casa = std::getenv("HOME") ? std::getenv("HOME") : "";
    // Skips an unset home and one that is just "/", where a tilde would shorten nothing.
    if (casa.size() > 1) {
        EXPECT_EQ(AvisoDeGravacao::PastaParaOJogador(casa + "/.local/share/kelsa"), "~/.local/share/kelsa");
        // This path begins with the same letters but lies in a sibling folder, so a plain prefix
        // match would shorten it wrongly.
        EXPECT_EQ(AvisoDeGravacao::PastaParaOJogador(casa + "x/kelsa"), casa + "x/kelsa");
    }
    killGame();
    Files::writeText(Settings::filePath(), "[");
    startInEmptyCity();
    frame(2);
    EXPECT_TRUE(shows(AvisoDeGravacao::k_TituloDoZero));
    // Expects the full path, which holds while the test's data folder lies outside the home
    // folder.
    EXPECT_TRUE(shows(folder())) << "where the damaged copy is";
    EXPECT_EQ(takeLog(LogLevel::Warning, "[Settings]"), 2);
}

/// A record that the game reads by itself and finds damaged is told on the same card, after the one on screen, and
/// each once a run.
TEST_F(AvisoDeGravacaoTest, ARecordFoundDamagedIsToldAfterTheCardOnScreen) {
    killGame();
    Files::writeText(Settings::filePath(), R"({"ints": {"balance": 2147483648}, "floats": {}, "strings": {}})");
    startInEmptyCity();
    AvisoDeGravacao::AvisarDano(AvisoDeGravacao::k_ListaDeMusicas);
    // The same record reported twice must make one card: with the one for the settings, the total
    // at the end is 2.
    AvisoDeGravacao::AvisarDano(AvisoDeGravacao::k_ListaDeMusicas);
    frame(2);
    EXPECT_TRUE(shows(AvisoDeGravacao::k_TextoDeParte));
    EXPECT_FALSE(shows(AvisoDeGravacao::k_ListaDeMusicas)) << "it waits for the card on screen";
    // The first card's time runs out here and the waiting one takes its place; it then needs a
    // full duration of its own.
    run(AvisoDeGravacao::k_Duracao + 1);
    EXPECT_TRUE(shows(AvisoDeGravacao::k_ListaDeMusicas));
    run(AvisoDeGravacao::k_Duracao + 1);
    EXPECT_FALSE(shows(AvisoDeGravacao::k_TituloDeParte));
    EXPECT_EQ(AvisoDeGravacao::Mostrados(), 2);
    EXPECT_EQ(takeLog(LogLevel::Warning, "[Settings]"), 1);
}

} // namespace
