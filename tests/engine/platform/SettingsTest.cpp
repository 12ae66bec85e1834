/*
 * Checks that settings outlive crashes, damaged files, full or read-only disks, a second process
 * and a kill in the middle of a save. A test puts text into the settings file, by saves or by
 * hand, drops the store in memory, and reads values again, which loads the file anew. The results
 * to compare are the values, the damage report, the warnings logged and the files on disk: the
 * settings file, its last good copy under `.bak`, and damaged texts kept under `.damaged-N`.
 * Warnings are taken out of the log as they are counted, so each count covers what came since the
 * last one.
 */
#include "engine/platform/Settings.h"

#include "engine/core/Json.h"
#include "engine/platform/Files.h"
#include "engine/platform/SpillFile.h"
#include "support/EngineTest.h"
#include "support/SmallDisk.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

namespace {

class SettingsTest : public EngineTest {
protected:
    /// Forgets the store without the save that quitting does.
    static void crash() { Loop::reset(); }

    // Two calls in a row leave the first balance in the last good copy: after 1 and then 2, the
    // file says 2 and the copy 1. A failed assertion returns from this helper alone, so the
    // calling test runs on, marked as failed.
    static void saveBalance(int balance) {
        Settings::setInt("balance", balance);
        ASSERT_TRUE(Settings::save());
    }

    /// Saves two keys that must always agree, for ever; says through the pipe when the first save is done.
    [[noreturn]] static void saveUntilKilled(int pipe) {
        // Both keys go into the same save and `mirror` ends in the count, so a file mixed from two
        // saves would show as a mismatch. The 50,000 characters make a save long enough for a kill
        // to fall inside it.
        for (int count = 1;; ++count) {
            Settings::setInt("count", count);
            Settings::setString("mirror", std::string(50'000, 'x') + std::to_string(count));
            Settings::save();
            // The parent has closed its own write end, so closing this one gives its read the end
            // of the file: it returns 0 with no byte sent. Done once only, since the descriptor's
            // number may belong to another file later.
            if (count == 1) ::close(pipe);
        }
    }

    /// The balance in the file as a player leaves it, 973500, and in its last good copy, 973000; then the file as
    /// `damaged` leaves it.
    static void balanceDamaged(const std::string& damaged) {
        // The second save moves the file of the first, with 973000, into the last good copy.
        for (const int balance : {973000, 973500}) {
            Settings::setInt("balance", balance);
            ASSERT_TRUE(Settings::save());
        }
        // Written after both saves, as a later one would replace the text. The reset that follows
        // makes the next read load it from the disk, where the store in memory would still answer
        // 973500.
        Files::writeText(Settings::filePath(), damaged);
        Loop::reset();
    }

    /// The balance that the last good copy holds, read as the game would read it if the file were lost.
    int balanceInTheLastGoodCopy() {
        // With the file moved away, a read has only the copy to go by; -1 comes back if that holds
        // no balance. The file is put back at the end, and the caller's next read is a new start
        // from it.
        const std::string file = Settings::filePath(), aside = file + ".aside";
        Loop::reset();
        Files::move(file, aside);
        const int balance = Settings::getInt("balance", -1);
        // The store now holds the copy's values; dropped here, they can neither answer the
        // caller's next read nor be saved over the file.
        Loop::reset();
        Files::remove(file);
        Files::move(aside, file);
        // Reading from the copy is warned of. Those warnings belong to this helper, and are taken
        // so that the caller's counts leave them out.
        takeLog(LogLevel::Warning);
        return balance;
    }
};

TEST_F(SettingsTest, OnlyWhatWasSavedSurvivesACrash) {
    Settings::setInt("int", -7);
    // 0.1 has no exact binary form, so the text on the disk needs enough digits to give back the
    // very same float: the check below is for equality. The string after it does the same for
    // quotes, a line break and letters outside ASCII.
    Settings::setFloat("float", 0.1f);
    Settings::setString("text", "{\"a\":\"ção\"}\n");
    Settings::setInt("gone", 1);
    Settings::remove("gone");
    ASSERT_TRUE(Settings::save());
    // Set after the save, so the crash loses it and -7 is read again.
    Settings::setInt("int", 8);
    crash();

    EXPECT_EQ(Settings::getInt("int"), -7);
    EXPECT_EQ(Settings::getFloat("float"), 0.1f);
    EXPECT_EQ(Settings::getString("text"), "{\"a\":\"ção\"}\n");
    EXPECT_EQ(Settings::getFloat("int", 3), 3) << "another kind gives the fallback";
    EXPECT_FALSE(Settings::has("gone"));
}

TEST_F(SettingsTest, GoingToTheBackgroundAndQuittingSave) {
    Settings::setInt("balance", 1);
    // The crash after it saves nothing, so the 1 read back can only have been written by the
    // pause. The restart below shows the same for quitting, with 2.
    Loop::setPaused(true);
    crash();
    EXPECT_EQ(Settings::getInt("balance"), 1);

    Settings::setInt("balance", 2);
    restartEngine();
    EXPECT_EQ(Settings::getInt("balance"), 2);
}

TEST_F(SettingsTest, ADamagedFileIsSetAsideAndTheLastGoodCopyUsed) {
    int setAside = 0;
    // Three ways to be damaged: an empty file, JSON cut off in the middle, and whole JSON that is
    // no object. Each round saves 1 and then 2 again, so that the copy holds 1 whatever the round
    // before left.
    for (const char* damage : {"", "{\"ints\": {\"balance\": 2", "[1]"}) {
        saveBalance(1);
        saveBalance(2);
        Files::writeText(Settings::filePath(), damage);
        crash();

        EXPECT_EQ(Settings::getInt("balance"), 1);
        EXPECT_EQ(takeLog(LogLevel::Warning, "is damaged"), 1);
        saveBalance(3);
        // The number goes up while older ones lie there: the three rounds give `.damaged-1` to
        // `.damaged-3`. The save of 3 just before must leave the text set aside as it was.
        EXPECT_EQ(*Files::readText(fmt::format("{}.damaged-{}", Settings::filePath(), ++setAside)), damage);
    }
}

TEST_F(SettingsTest, AStoredFloatThatReadsAsInfinityOrNaNIsForgotten) {
    Files::writeText(Settings::filePath(), R"({"ints": {"balance": 5}, "strings": {},
        "floats": {"nan": "NaN", "up": "Infinity", "down": "-Infinity", "huge": 1e39, "trip": 2.5}})");
    crash();

    // 1e39 is an ordinary number in JSON, but the largest float is about 3.4e38, so it would turn
    // into infinity and goes the way of the three texts. The 7 read back is the fallback, and
    // `trip` beside them is kept.
    for (const char* key : {"nan", "up", "down", "huge"}) {
        EXPECT_FALSE(Settings::has(key)) << key;
        EXPECT_EQ(Settings::getFloat(key, 7), 7) << key;
    }
    EXPECT_EQ(takeLog(LogLevel::Warning, "it is forgotten"), 4);
    EXPECT_EQ(Settings::getFloat("trip"), 2.5f);
    ASSERT_TRUE(Settings::save());
    crash();
    EXPECT_EQ(Settings::getInt("balance"), 5);
    EXPECT_EQ(takeLog(LogLevel::Warning, "it is forgotten"), 0) << "the save left them out";
}

TEST_F(SettingsTest, AValueReadsAsItsKindWhereItCanAndOnlyWhatCannotIsForgotten) {
    // The text " 973000" reads as a number in spite of its space, and 12.0 as 12, since nothing is
    // lost. 2147483648 is one more than an int holds, and 3.5 would lose its half, so these two
    // give the reader's fallback.
    Files::writeText(Settings::filePath(),
                     R"({"ints": {"balance": " 973000", "whole": 12.0, "flag": true, "level": 3, "bad": "lixo{",
        "volume": [80], "big": 1e12, "bigText": "2147483648", "half": 3.5},
        "floats": {"gain": "0.25", "count": 4, "loud": "alto", "trip": 2.5},
        "strings": {"plate": 7, "city": "Kelsa", "list": []}})");
    crash();

    const std::pair<const char*, int> ints[] = {{"balance", 973000}, {"whole", 12}, {"level", 3}};
    for (const auto& [key, value] : ints) EXPECT_EQ(Settings::getInt(key), value) << key;
    EXPECT_EQ(Settings::getFloat("gain"), 0.25f);
    EXPECT_EQ(Settings::getFloat("count"), 4);
    EXPECT_EQ(Settings::getFloat("trip"), 2.5f);
    EXPECT_EQ(Settings::getString("plate"), "7");
    EXPECT_EQ(Settings::getString("city"), "Kelsa");
    // The reader's default, not a 0: a fraction is no whole number, nor its truncation.
    for (const char* key : {"bad", "volume", "big", "bigText", "half"})
        EXPECT_EQ(Settings::getInt(key, 25000), 25000) << key;
    EXPECT_EQ(Settings::getFloat("loud", 0.5f), 0.5f);
    EXPECT_FALSE(Settings::has("list"));
    // Five under ints (bad, volume, big, bigText, half), then `loud` and `list`, make seven. The
    // flag is not among them: it is counted apart below, when a reader asks for it as a number.
    EXPECT_EQ(takeLog(LogLevel::Warning, "it is forgotten"), 7);
    EXPECT_EQ(Settings::readDamage().valuesSetAside, 7);
    // With no last good copy to hold it, a flag where a number belongs is what its reader means.
    EXPECT_EQ(Settings::getInt("flag", 25000), 1);
    EXPECT_EQ(Settings::readDamage().flagsReadAsNumbers, 1);
    EXPECT_EQ(takeLog(LogLevel::Warning, "it is read as 1"), 1);

    ASSERT_TRUE(Settings::save());
    crash();
    EXPECT_EQ(Settings::getInt("balance"), 973000);
    EXPECT_FALSE(Settings::readDamage().any()) << "the save took them off the disk, and is told no more";
    EXPECT_EQ(takeLog(LogLevel::Warning, "it is forgotten"), 0);
}

TEST_F(SettingsTest, AFileThatLostValuesNeverTakesTheGoodCopysPlace) {
    saveBalance(973000);
    saveBalance(973500);
    // A value that the last good copy does not hold either.
    const std::string damaged = R"({"ints": {"balance": 973500, "loan": 2147483648}, "floats": {}, "strings": {}})";
    Files::writeText(Settings::filePath(), damaged);
    crash();
    EXPECT_EQ(Settings::getInt("loan", 25000), 25000);
    EXPECT_EQ(Settings::readDamage().valuesSetAside, 1);
    EXPECT_EQ(takeLog(LogLevel::Warning, "it is forgotten"), 1);
    ASSERT_EQ(Settings::readDamage().keptAside.size(), 1u);
    EXPECT_EQ(*Files::readText(Settings::readDamage().keptAside[0]), damaged) << "kept as it was, to be mended";

    // Every save of this run leaves the last good copy as it was.
    for (const int balance : {100, 200}) saveBalance(balance);
    // After two ordinary saves the copy would hold 100. With the file gone the next start reads
    // the copy, and finds 973000.
    Files::remove(Settings::filePath());
    crash();
    EXPECT_EQ(Settings::getInt("balance"), 973000);
    EXPECT_TRUE(Settings::readDamage().fromBackup);
    EXPECT_EQ(takeLog(LogLevel::Warning, "last good copy"), 1);
}

TEST_F(SettingsTest, AKeyStoredTwiceKeepsTheFirstValueThatReadsAndTheLastGoodCopy) {
    // In each case one key is stored twice, within a section, across two kinds or in a repeated
    // section, and the balance of 973500 comes first. So the count is 1 for each, and the later
    // value is dropped even where it could be read.
    const std::pair<const char*, const char*> twice[] = {
        {"a second ints section at the end",
         R"({"ints": {"balance": 973500, "level": 3}, "floats": {}, "strings": {}, "ints": {"level": 4}})"},
        {"the balance again as a text", R"({"ints": {"balance": 973500}, "floats": {}, "strings": {"balance": "0"}})"},
        {"the balance again as a fraction",
         R"({"ints": {"balance": 973500}, "floats": {"balance": 0.5}, "strings": {}})"},
        {"a second balance that does not read", R"({"ints": {"balance": 973500, "balance": null}, "floats": {},
            "strings": {}})"},
    };
    for (const auto& [name, damaged] : twice) {
        SCOPED_TRACE(name);
        balanceDamaged(damaged);
        EXPECT_EQ(Settings::getInt("balance"), 973500);
        // Only the first case stores a level, where 3 must win over the later 4. In the others the
        // 3 is the fallback, so one check serves them all.
        EXPECT_EQ(Settings::getInt("level", 3), 3);
        EXPECT_TRUE(Settings::readDamage().any()) << "the player is told";
        EXPECT_EQ(Settings::readDamage().valuesStoredTwice, 1);
        EXPECT_EQ(takeLog(LogLevel::Warning, "is stored more than once"), 1);
        EXPECT_EQ(Settings::readDamage().keptAside, std::vector{Settings::filePath() + ".damaged-1"});
        const Result<std::string> aside = Files::readText(Settings::filePath() + ".damaged-1");
        EXPECT_EQ(aside ? *aside : "", damaged);
        // Removed so that the next case finds the name free and gets `.damaged-1` again.
        Files::remove(Settings::filePath() + ".damaged-1");

        // The saves of this run leave the last good copy as it was; the next run is clean.
        for (const int balance : {100, 200}) saveBalance(balance);
        // This helper ends with the store dropped and the file back in place, so the 200 below is
        // read by a new start.
        EXPECT_EQ(balanceInTheLastGoodCopy(), 973000);
        EXPECT_EQ(Settings::getInt("balance"), 200);
        EXPECT_FALSE(Settings::readDamage().any());
        EXPECT_EQ(takeLog(LogLevel::Warning), 0);
    }
}

TEST_F(SettingsTest, AValueThatCannotBeReadIsTakenFromTheLastGoodCopyAndStaysThereOverTwoStarts) {
    // Numbers too large for an int, a fraction, texts that are no plain decimal number, an array,
    // null and a flag. None may be cut down to something near it: 1023000.5 gives the copy's
    // 973000, not 1023000.
    for (const char* rubbish :
         {"2147483648", "1023000.5", "1e300", "\"0x10\"", "[1023000]", "null", "\"nan\"", "\"inf\"", "true"}) {
        SCOPED_TRACE(rubbish);
        balanceDamaged(
            fmt::format(R"({{"ints": {{"balance": {}, "level": 3}}, "floats": {{}}, "strings": {{}}}})", rubbish));
        EXPECT_EQ(Settings::getInt("balance"), 973000) << "from the last good copy";
        EXPECT_EQ(Settings::getInt("level"), 3);
        // `true` counts here as well: with a copy that holds the balance, the flag is not read as
        // 1.
        EXPECT_EQ(Settings::readDamage().valuesFromBackup, 1);
        EXPECT_EQ(Settings::readDamage().valuesSetAside, 0);
        EXPECT_TRUE(Settings::readDamage().any());
        EXPECT_EQ(takeLog(LogLevel::Warning, "taken from the last good copy"), 1);
        ASSERT_EQ(Settings::readDamage().keptAside.size(), 1u);
        Files::remove(Settings::readDamage().keptAside[0]);
        // Only the level is set. The balance has to reach the file from what was read out of the
        // copy, or the second start would find none.
        Settings::setInt("level", 4);
        ASSERT_TRUE(Settings::save());

        // The second start reads what the first saved, and its saves move the balance on into the last good copy.
        Loop::reset();
        EXPECT_EQ(Settings::getInt("balance"), 973000);
        EXPECT_FALSE(Settings::readDamage().any()) << "told once";
        for (const int level : {5, 6}) {
            Settings::setInt("level", level);
            ASSERT_TRUE(Settings::save());
        }
        // By now the copy comes from the saves of the second start, no longer from the file that
        // `balanceDamaged` saved, so the rescued balance has passed through a file and a copy like
        // any other value.
        EXPECT_EQ(balanceInTheLastGoodCopy(), 973000);
        EXPECT_EQ(takeLog(LogLevel::Warning), 0);
    }
}

TEST_F(SettingsTest, AValueUnderAnotherKindOrAFlagIsKeptOverTwoStartsAndSoIsTheLastGoodCopy) {
    // The last good copy holds the balance at 973000 and the licence pass unless `withPass` is false.
    struct Case {
        // `damaged` is the text put in place of the file; `balance` and `pass` are what both
        // starts must read.
        const char* name;
        const char* damaged;
        int balance, pass;
        bool told; // on the card: what could not be read exactly
        bool withPass = true;
    };
    // A number under the wrong kind is taken if it is whole, judged before a float can round it.
    // 16777217 is 2^24 + 1, which a float would make 16777216, yet it is read exactly. 12345600.5
    // would lose its half in a float, yet counts as a fraction and gives way to the copy's 973000.
    // Where ints holds the balance too, that one wins even if floats comes first. With no copy of
    // the pass to go by, true reads as 1 and false as 0.
    const Case cases[] = {
        {"the balance under floats", R"({"ints": {"pass": 1}, "floats": {"balance": 1023000}, "strings": {}})", 1023000,
         1, false},
        {"the balance under strings", R"({"ints": {"pass": 1}, "floats": {}, "strings": {"balance": "1023000"}})",
         1023000, 1, false},
        {"a fraction under floats", R"({"ints": {"pass": 1}, "floats": {"balance": 1023000.5}, "strings": {}})", 973000,
         1, true},
        {"a fraction that a float rounds away",
         R"({"ints": {"pass": 1}, "floats": {"balance": 12345600.5}, "strings": {}})", 973000, 1, true},
        {"a number that a float rounds", R"({"ints": {"pass": 1}, "floats": {"balance": 16777217}, "strings": {}})",
         16777217, 1, false},
        {"a name under strings", R"({"ints": {"pass": 1}, "floats": {}, "strings": {"balance": "Kelsa"}})", 973000, 1,
         true},
        {"sorted, the same number under floats first",
         R"({"floats": {"balance": 1023000}, "ints": {"balance": 1023000, "pass": 1}, "strings": {}})", 1023000, 1,
         true},
        {"sorted, a fraction under floats first",
         R"({"floats": {"balance": 0.5}, "ints": {"balance": 1023000, "pass": 1}, "strings": {}})", 1023000, 1, true},
        {"the pass as true", R"({"ints": {"balance": 1023000, "pass": true}, "floats": {}, "strings": {}})", 1023000, 1,
         true},
        {"the pass as true, no copy holding it",
         R"({"ints": {"balance": 1023000, "pass": true}, "floats": {}, "strings": {}})", 1023000, 1, true, false},
        {"the pass as false, no copy holding it",
         R"({"ints": {"balance": 1023000, "pass": false}, "floats": {}, "strings": {}})", 1023000, 0, true, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        // Dropped before the files are removed, so that no value of the case before gets into the
        // new file. The prefix takes the copy and the texts set aside along with the file itself.
        Loop::reset();
        for (const std::string& file : Files::list(Files::dataFolder()))
            if (Files::nameOf(file).starts_with("settings.json")) Files::remove(file);
        Settings::setInt("balance", 973000);
        if (each.withPass) Settings::setInt("pass", 1);
        ASSERT_TRUE(Settings::save());
        // Copied by hand from the single save, so that the copy holds the good values before the
        // file is overwritten.
        ASSERT_TRUE(Files::copy(Settings::filePath(), Settings::filePath() + ".bak"));
        Files::writeText(Settings::filePath(), each.damaged);
        for (const int start : {1, 2}) {
            SCOPED_TRACE(start);
            Loop::reset();
            // The range reaches 1073741824, well above the largest balance in the table, so no
            // expected value comes from a clamp.
            EXPECT_EQ(Settings::getIntWithin("balance", 25000, 0, 1 << 30), each.balance);
            EXPECT_EQ(Settings::getInt("pass", -1), each.pass);
            EXPECT_EQ(Settings::readDamage().any(), start == 1 && each.told) << "told once, where it lost something";
            Settings::setInt("level", start); // a save that writes
            ASSERT_TRUE(Settings::save());
            const Result<Json> saved = Json::parse(*Files::readText(Settings::filePath()));
            ASSERT_TRUE(saved);
            EXPECT_EQ((*saved)["ints"]["balance"].asInt(-1), each.balance) << "saved under its kind";
            EXPECT_FALSE((*saved)["floats"].has("balance") || (*saved)["strings"].has("balance"));
            const Result<Json> backup = Json::parse(*Files::readText(Settings::filePath() + ".bak"));
            ASSERT_TRUE(backup);
            const int backupBalance = (*backup)["ints"]["balance"].asInt();
            // At start 1 the file on the disk is the damaged one, and it may not replace the copy
            // even in the cases that are not told. At start 2 it is the file that start 1 saved,
            // which moves into the copy as usual.
            EXPECT_EQ(backupBalance, start == 1 ? 973000 : each.balance) << "the last good copy stays for a run";
            // Without the pass, the copy has none until start 2 moves the mended file into it.
            if (each.withPass || start == 2) {
                EXPECT_EQ((*backup)["ints"]["pass"].asInt(-1), each.pass);
            }
        }
        takeLog(LogLevel::Warning);
    }
}

TEST_F(SettingsTest, AValueUnderAnotherKindKeepsTheLastGoodCopyThroughSavesBeforeItIsAskedFor) {
    // The balance is asked for only once a job pays, after other saves of this start and maybe of the next.
    Settings::setInt("balance", 973000);
    ASSERT_TRUE(Settings::save());
    ASSERT_TRUE(Files::copy(Settings::filePath(), Settings::filePath() + ".bak"));
    Files::writeText(Settings::filePath(), R"({"ints": {}, "floats": {}, "strings": {"balance": "Kelsa"}})");
    for (const int start : {1, 2}) {
        SCOPED_TRACE(start);
        crash();
        // Only the level is touched. Until the balance is asked for as a number, nothing shows
        // that its text is of no use, so neither save may give up the copy with 973000.
        Settings::setInt("level", start);
        ASSERT_TRUE(Settings::save());
    }
    crash();
    EXPECT_EQ(Settings::getIntWithin("balance", 25000, 0, 1 << 30), 973000);
    EXPECT_EQ(takeLog(LogLevel::Warning, "taken from the last good copy"), 1);
    // This writes the rescued balance under its own kind, so the start after it reads 973000 with
    // no damage to tell.
    ASSERT_TRUE(Settings::save());
    crash();
    EXPECT_EQ(Settings::getInt("balance", -1), 973000);
    EXPECT_FALSE(Settings::readDamage().any());

    // A key that the game now stores as another kind lets the copy go once it is asked for so.
    Settings::setString("balance", "Kelsa");
    ASSERT_TRUE(Settings::save());
    crash();
    EXPECT_EQ(Settings::getString("balance"), "Kelsa");
    // A save moves the file before it into the copy, so one more is needed before "Kelsa" can be
    // found there. The read as a string above comes first, as it is what lets the old copy go.
    Settings::setInt("level", 3);
    ASSERT_TRUE(Settings::save());
    const Result<Json> backup = Json::parse(*Files::readText(Settings::filePath() + ".bak"));
    ASSERT_TRUE(backup);
    EXPECT_EQ((*backup)["strings"]["balance"].asString(), "Kelsa");
}

TEST_F(SettingsTest, AValueUnderAnotherKindThatNoCopyHoldsIsToldOnceAndForgotten) {
    Files::writeText(Settings::filePath(), R"({"ints": {}, "floats": {}, "strings": {"balance": "Kelsa"}})");
    for (const int start : {1, 2}) {
        SCOPED_TRACE(start);
        crash();
        EXPECT_EQ(Settings::getInt("balance", 25000), 25000);
        EXPECT_EQ(Settings::readDamage().any(), start == 1);
        EXPECT_EQ(takeLog(LogLevel::Warning, "the game's own default is used"), start == 1 ? 1 : 0);
        // The save leaves the useless text out. Start 2 then finds no balance at all, and gives
        // the same 25000 without a warning.
        ASSERT_TRUE(Settings::save());
    }
}

TEST_F(SettingsTest, BothFilesDamagedStartAfreshAndSayWhereTheirCopiesAre) {
    saveBalance(1);
    saveBalance(2);
    Files::writeText(Settings::filePath(), "{\"ints\": {");
    Files::writeText(Settings::filePath() + ".bak", "[1]");
    crash();

    EXPECT_FALSE(Settings::has("balance"));
    const Settings::ReadDamage& damage = Settings::readDamage();
    EXPECT_TRUE(damage.startedFresh);
    // In the order in which they were tried: the file first, then its last good copy. Each brings
    // a warning of its own, and the fresh start a third.
    ASSERT_EQ(damage.keptAside.size(), 2u);
    EXPECT_EQ(*Files::readText(damage.keptAside[0]), "{\"ints\": {");
    EXPECT_EQ(*Files::readText(damage.keptAside[1]), "[1]");
    EXPECT_EQ(takeLog(LogLevel::Warning, "is damaged"), 2);
    EXPECT_EQ(takeLog(LogLevel::Warning, "starts afresh"), 1);
}

TEST_F(SettingsTest, TwiceStoredHugeAndOutOfRangeValuesAreEachWarnedOf) {
    // One character over the limit, the shortest text that is refused.
    const std::string huge(Settings::kLargestText + 1, 'x');
    // "spoilt" and "torn" end on a damaged value, which must not take the earlier one away.
    Files::writeText(Settings::filePath(),
                     R"({"ints": {"twice": 1, "twice": 2, "kind": 3, "balance": -500, "spoilt": 4, "torn": 5,
        "torn": "x"}, "floats": {"level": 1.5}, "strings": {"kind": "text", "spoilt": {"a": 6}, "unknown": ")" +
                         huge + R"(", "name": "Kelsa"}})");
    crash();

    EXPECT_EQ(Settings::getInt("twice"), 1) << "the first one stands";
    EXPECT_EQ(Settings::getInt("kind"), 3) << "of the first kind";
    EXPECT_FALSE(Settings::has("unknown"));
    EXPECT_EQ(Settings::getInt("spoilt"), 4);
    EXPECT_EQ(Settings::getInt("torn"), 5);
    // The four are twice, kind, spoilt and torn. A second value counts even if it cannot be read,
    // like the object under `spoilt`.
    EXPECT_EQ(takeLog(LogLevel::Warning, "is stored more than once"), 4);
    EXPECT_EQ(Settings::readDamage().valuesStoredTwice, 4);
    EXPECT_EQ(takeLog(LogLevel::Warning, "far more than the game ever stores"), 1);
    // -500 is raised to 0 and the level of 1.5 lowered to 1, which makes the two warnings. The 7
    // for `absent` lies outside 0 to 5 as well, but comes back unchanged and without one.
    EXPECT_EQ(Settings::getIntWithin("balance", 25000, 0, 1'000'000), 0);
    EXPECT_EQ(Settings::getFloatWithin("level", 0.5f, 0, 1), 1);
    EXPECT_EQ(Settings::getIntWithin("absent", 7, 0, 5), 7) << "a fallback is the caller's own";
    EXPECT_EQ(takeLog(LogLevel::Warning, "outside"), 2);
    EXPECT_EQ(Settings::getString("name"), "Kelsa");

    ASSERT_TRUE(Settings::save());
    crash();
    EXPECT_EQ(Settings::getInt("twice"), 1);
    EXPECT_EQ(takeLog(LogLevel::Warning), 0) << "the save wrote each key once, and left the huge one out";
    EXPECT_LT(Files::readText(Settings::filePath())->size(), 1000u);
}

TEST_F(SettingsTest, UnderOneSaveEverySaveIsOneWriteAtTheEnd) {
    int writes = 0;
    // Adds the flag itself, so that a save that failed would not count as a write.
    Settings::saved().add(this, [&](bool written) { writes += written; });
    saveBalance(1);
    {
        const Settings::OneSave together;
        Settings::setInt("balance", 2);
        // True although nothing is on the disk yet: under a OneSave the answer does not mean that
        // the value is written.
        EXPECT_TRUE(Settings::save());
        {
            const Settings::OneSave inner;
            Settings::setInt("paid", 1);
            Settings::save();
        }
        // The inner one has ended by now, and has written nothing: only the end of the outermost
        // does.
        EXPECT_EQ(writes, 1) << "nothing yet";
    }
    EXPECT_EQ(writes, 2);
    crash();
    EXPECT_EQ(Settings::getInt("balance"), 2);
    EXPECT_EQ(Settings::getInt("paid"), 1);

    // Killed before it ends, neither reaches the disk.
    {
        const Settings::OneSave together;
        Settings::setInt("balance", 3);
        Settings::save();
        Settings::setInt("paid", 2);
        // The store goes while `together` still lives. Its end, right after, must not write the 3,
        // nor may its hold last on into the next save.
        crash();
    }
    EXPECT_EQ(Settings::getInt("balance"), 2);
    EXPECT_EQ(Settings::getInt("paid"), 1);
    Settings::setInt("paid", 3);
    EXPECT_TRUE(Settings::save());
    EXPECT_NE(Files::readText(Settings::filePath())->find("\"paid\": 3"), std::string::npos)
        << "the next save is not held";
}

TEST_F(SettingsTest, AFailedSaveIsReportedAndLosesNothing) {
    // A folder under this name is enough to make a save fail while the settings file stays
    // readable.
    const std::string temporary = Settings::filePath() + ".tmp";
    SmallDisk disk(Files::dataFolder(), 1 << 20);
    struct Obstacle {
        const char* name;
        std::function<void()> block, clear;
    };
    // A name that cannot be opened for writing, and a full disk, whose writes fail after the open.
    std::vector<Obstacle> obstacles = {
        {"a folder in the way", [&] { Files::createFolder(temporary); }, [&] { Files::removeFolder(temporary); }}};
    // Where no small disk can be had, the test still runs with the first obstacle alone.
    if (disk.ready()) obstacles.push_back({"a full disk", [&] { disk.fill(); }, [&] { disk.empty(); }});
    for (const auto& [name, block, clear] : obstacles) {
        SCOPED_TRACE(name);
        Settings::install();
        saveBalance(1);
        block();
        Settings::setInt("balance", 2);
        // More than the page that the last good copy gives back as it moves on.
        Settings::setString("statement", std::string(20'000, 's'));
        EXPECT_FALSE(Settings::save());
        EXPECT_EQ(takeLog(LogLevel::Error, "could not save"), 1);
        // The crash comes straight after the failed save, so the read shows what that save left on
        // the disk: the whole old file, with no damage to warn of.
        crash();
        EXPECT_EQ(Settings::getInt("balance"), 1) << "the old file stands";
        EXPECT_EQ(takeLog(LogLevel::Warning), 0);

        clear();
        // Set again, because the crash took the 2 that was only in memory.
        Settings::setInt("balance", 2);
        EXPECT_TRUE(Settings::save());
        crash();
        EXPECT_EQ(Settings::getInt("balance"), 2);
    }
}

TEST_F(SettingsTest, ASaveThatWaitsForRoomKeepsTheSpillOffTheDiskAndIsMadeAsSoonAsTheFileFits) {
    const std::vector<std::byte> texture(256 * 1024, std::byte{7});
    // The spill file is the process's own, and may already lie on another disk; made here, it would too.
    SpillFile::drop(*SpillFile::put(texture));
    SmallDisk disk(Files::dataFolder(), 4 << 20);
    if (!disk.ready()) GTEST_SKIP() << "no disk of its own can be mounted here";
    Settings::install();
    saveBalance(1);
    // Counts failed saves too, unlike a count of writes, so a retry that fails would show.
    int tries = 0;
    Settings::saved().add(this, [&](bool) { ++tries; });

    disk.fill();
    Settings::setInt("balance", 2); // a pay, and its line in the statement
    Settings::setString("statement", std::string(20'000, 's'));
    EXPECT_FALSE(Settings::save());
    EXPECT_EQ(takeLog(LogLevel::Error, "could not save"), 1);
    frame(60);
    EXPECT_EQ(tries, 1) << "a disk with no more room than before is not tried again";

    // Room for the file and little more: neither the old file nor the last good copy takes any more of it.
    disk.empty();
    // Leaves 24 x 1024 = 24,576 bytes, a little more than the file with its statement of 20,000
    // characters needs.
    disk.fill(24 << 10);
    EXPECT_FALSE(SpillFile::put(texture)) << "the freed room is kept for the save";
    frame(30);
    EXPECT_NE(Files::readText(Settings::filePath())->find("\"balance\": 2"), std::string::npos)
        << "tried again by itself within half a second";
    EXPECT_EQ(Settings::saveTrouble(), Files::Trouble::None);
    disk.empty();
    const std::optional<SpillFile::Place> spilled = SpillFile::put(texture);
    EXPECT_TRUE(spilled) << "and the spill may grow again";
    if (spilled) SpillFile::drop(*spilled);
    // Save was called only once since the 2 was set, and failed, so the 2 read after this crash
    // was written by the retry.
    crash();
    EXPECT_EQ(Settings::getInt("balance"), 2);
}

TEST_F(SettingsTest, ASaveRefusedForAnotherReasonIsTriedAgainByItselfEverySecond) {
    const std::string temporary = Settings::filePath() + ".tmp";
    SmallDisk disk(Files::dataFolder(), 1 << 20);
    struct Obstacle {
        const char* name;
        std::function<void()> block, clear;
        Files::Trouble trouble;
    };
    // The two kinds of trouble differ: a folder in the way is reported as Other, a read-only disk
    // as Refused. Neither is a lack of room, so the retry goes by time and does not wait for the
    // disk to grow.
    std::vector<Obstacle> obstacles = {{"a folder in the way", [&] { Files::createFolder(temporary); },
                                        [&] { Files::removeFolder(temporary); }, Files::Trouble::Other}};
    // Read-only, which refuses the system's root too.
    if (disk.ready())
        obstacles.push_back({"a disk that takes no writes", [&] { ASSERT_TRUE(disk.setReadOnly(true)); },
                             [&] { ASSERT_TRUE(disk.setReadOnly(false)); }, Files::Trouble::Refused});
    for (const auto& [name, block, clear, trouble] : obstacles) {
        SCOPED_TRACE(name);
        Settings::install();
        saveBalance(1);
        block();
        Settings::setInt("balance", 2);
        EXPECT_FALSE(Settings::save());
        EXPECT_EQ(takeLog(LogLevel::Error, "could not save"), 1);
        EXPECT_EQ(Settings::saveTrouble(), trouble);
        // Long enough for several tries, one a second, which all meet the obstacle.
        run(3);
        EXPECT_EQ(takeLog(LogLevel::Error), 0) << "a try that fails as the last did is not logged again";
        EXPECT_EQ(takeLog(LogLevel::Info, "failed again"), 0);

        clear();
        // A little more than the second between two tries, so that one falls within it wherever
        // the last one was.
        run(1.1);
        EXPECT_EQ(takeLog(LogLevel::Info, "the waiting save reached the disk"), 1);
        EXPECT_EQ(Settings::saveTrouble(), Files::Trouble::None);
        crash();
        EXPECT_EQ(Settings::getInt("balance"), 2) << "with no save asked for";
    }
}

TEST_F(SettingsTest, AProfileThatAnotherGameHoldsIsReadAndNeverWrittenUntilThatGameDies) {
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    // Forked before this test reads a setting: a first read holds the profile, and here it has to
    // be the child's.
    const pid_t other = ::fork();
    ASSERT_GE(other, 0);
    if (other == 0) {
        Settings::has("balance"); // holds the profile, as its first read does
        ::close(pipe[1]);
        // The child stays here until it is killed. If it went on, it would run the rest of the
        // test a second time.
        for (;;) ::pause();
    }
    bool killed = false;
    const auto kill = [&] {
        // Called by hand below and again at the end of the test. The second call must do nothing,
        // since a process number that has been waited for may be given to another process.
        if (std::exchange(killed, true)) return;
        ::kill(other, SIGKILL);
        ::waitpid(other, nullptr, 0);
    };
    // An assertion that fails returns from the test early, and this still ends the child then.
    const Finally killAtTheEnd(kill);
    ::close(pipe[1]);
    char nothing = 0;
    // Returns once the child has closed its end, which it does after its read, so the profile is
    // held from here on. The write end here had to be closed first, or this would wait for ever.
    EXPECT_EQ(::read(pipe[0], &nothing, 1), 0);
    ::close(pipe[0]);
    // Where the other game stands: its file damaged by a hand, and its last good copy.
    Files::writeText(Settings::filePath(), "{\"ints\": {");
    Files::writeText(Settings::filePath() + ".bak", R"({"ints": {"balance": 973000}, "floats": {}, "strings": {}})");
    // Taken after both files are written, and compared below after two starts that each try a save
    // and then quit.
    const std::vector<std::string> before = Files::list(Files::dataFolder());

    for (int start = 0; start < 2; ++start) {
        EXPECT_TRUE(Settings::profileInUse());
        EXPECT_EQ(Settings::getInt("balance"), 973000) << "read from where the other game stands";
        EXPECT_FALSE(Settings::readDamage().any()) << "the other game's to tell";
        Settings::setInt("balance", 25000);
        EXPECT_FALSE(Settings::save());
        restartEngine(); // a quit saves too
    }
    EXPECT_EQ(Files::list(Files::dataFolder()), before) << "nothing set aside, copied or written";
    EXPECT_EQ(*Files::readText(Settings::filePath()), "{\"ints\": {");

    // Killed, it lets go: the next start holds the profile, and deals with what it found.
    kill();
    // The run before began while the profile was held; only a new start tries to hold it again.
    crash();
    EXPECT_FALSE(Settings::profileInUse());
    EXPECT_EQ(Settings::getInt("balance"), 973000);
    EXPECT_TRUE(Settings::readDamage().fromBackup);
    EXPECT_EQ(takeLog(LogLevel::Warning, "[Settings]"), 2);
    saveBalance(973500);
    crash();
    EXPECT_EQ(Settings::getInt("balance"), 973500);
}

TEST_F(SettingsTest, KilledDuringASaveItIsOldOrNewButWhole) {
    constexpr int kKills = 25;
    // The wait after the first save grows by this much each time, from 0 to 24 x 170 = 4080
    // microseconds, so the kills fall at different points of a save.
    constexpr int kMicrosecondsBetweenKills = 170;
    for (int kill = 0; kill < kKills; ++kill) {
        int pipe[2];
        ASSERT_EQ(::pipe(pipe), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) saveUntilKilled(pipe[1]);
        ::close(pipe[1]);
        char nothing = 0;
        // Waits for the child's first save, so that there is a whole file to find even if the kill
        // comes at once.
        EXPECT_EQ(::read(pipe[0], &nothing, 1), 0);
        ::close(pipe[0]);
        ::usleep(kill * kMicrosecondsBetweenKills);
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);

        crash();
        EXPECT_GT(Settings::getInt("count"), 0);
        // The "x" before the number makes the whole number count: without it, a mirror that ends
        // in 12 would pass for a count of 2.
        EXPECT_TRUE(Settings::getString("mirror").ends_with("x" + std::to_string(Settings::getInt("count"))));
        EXPECT_EQ(takeLog(LogLevel::Warning), 0);
    }
}

} // namespace
