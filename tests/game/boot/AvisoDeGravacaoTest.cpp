#include "game/boot/ui/AvisoDeGravacao.h"

#include "engine/platform/Files.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Label.h"
#include "support/GameTest.h"

#include <sys/resource.h>

#include <csignal>

#include <filesystem>

namespace {

using KelsaUI::AvisoDeGravacao;

class AvisoDeGravacaoTest : public GameTest {
protected:
    AvisoDeGravacaoTest() { startInEmptyCity(); }

    static std::string folder() { return std::filesystem::path(Settings::filePath()).parent_path().string(); }
    static bool shows(std::string_view words) {
        return std::ranges::any_of(Find::all<Label>(), [&](const Ref<Label>& label) {
            return label->isVisible() && label->shownText().find(words) != std::string::npos;
        });
    }
    static bool saveBalance(int balance) {
        Settings::setInt("balance", balance);
        return Settings::save();
    }
};

TEST_F(AvisoDeGravacaoTest, AnUnwritableSaveIsToldOnceARunAndTriedAgainAtTheNext) {
    const std::string file = Settings::filePath(), aside = folder() + ".aside";
    rlimit limits{};
    ::getrlimit(RLIMIT_FSIZE, &limits);
    // What stops a save, and what takes it away again.
    const std::tuple<const char*, std::function<void()>, std::function<void()>> obstacles[] = {
        {"the settings file is a folder", [&] { Files::remove(file), Files::createFolder(file); },
         [&] { Files::removeFolder(file); }},
        {"the data folder is a file", [&] { Files::move(folder(), aside), Files::writeText(folder(), "not a folder"); },
         [&] { Files::remove(folder()), Files::move(aside, folder()); }},
        // Writes that fail past a few bytes, as on a full disk, until it is let go.
        {"the disk is full",
         [&] {
             std::signal(SIGXFSZ, SIG_IGN);
             const rlimit few{16, limits.rlim_max};
             ::setrlimit(RLIMIT_FSIZE, &few);
         },
         [&] { ::setrlimit(RLIMIT_FSIZE, &limits); }},
    };
    for (const auto& [name, block, unblock] : obstacles) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(saveBalance(1));
        block();
        EXPECT_FALSE(saveBalance(2));
        EXPECT_EQ(takeLog(LogLevel::Error, "could not save"), 1);
        frame(2);
        EXPECT_TRUE(shows(AvisoDeGravacao::k_Titulo));
        EXPECT_FALSE(saveBalance(3));
        EXPECT_EQ(takeLog(LogLevel::Error, "could not save"), 1);
        run(AvisoDeGravacao::k_Duracao + 1);
        EXPECT_FALSE(shows(AvisoDeGravacao::k_Titulo)) << "once a run";
        EXPECT_EQ(AvisoDeGravacao::Mostrados(), 1);

        unblock();
        EXPECT_TRUE(Settings::save()) << "what changed waited for the next save";
        restartGame();
        EXPECT_EQ(Settings::getInt("balance"), 3);
        startInEmptyCity();
    }
}

} // namespace
