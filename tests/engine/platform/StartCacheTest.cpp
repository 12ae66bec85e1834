/*
 * Checks a cache that keeps the result of start-up work as a file, in a folder named by an
 * environment variable. The fixture points that variable at a folder in the test's profile, and
 * keep() asks for the same five numbers each time, so the count of makings tells a fresh result
 * from one read back. Most tests spoil the entry or its folder and still expect the right numbers.
 * The key test does without the fixture and reads the key in forked children.
 */
#include "engine/platform/StartCache.h"
#include "engine/platform/Files.h"
#include "support/EngineTest.h"

#include <cstdlib>
#include <dlfcn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Numbers = std::vector<int>;

/// A cache in the test's profile, and a piece of work that counts how often it is done.
class StartCacheTest : public EngineTest {
protected:
    StartCacheTest() : m_folder(Files::dataPath("start-cache")) {
        ::setenv(StartCache::kVariable, m_folder.c_str(), 1);
    }
    ~StartCacheTest() override { ::unsetenv(StartCache::kVariable); }

    Numbers keep() {
        return StartCache::keep<Numbers>(
            "numbers",
            [this] {
                ++m_made;
                return Numbers{3, 1, 4, 1, 5};
            },
            [](const Numbers& numbers) {
                // One byte for each number, so only values from 0 to 255 come back unchanged;
                // these five give five bytes, the length that the reader below insists on.
                std::vector<uint8_t> bytes;
                for (const int number : numbers) bytes.push_back(uint8_t(number));
                return bytes;
            },
            [](std::span<const uint8_t> bytes) -> std::optional<Numbers> {
                if (bytes.size() != 5) return std::nullopt;
                return Numbers(bytes.begin(), bytes.end());
            });
    }

    std::string entry() const { return Files::join(m_folder, "numbers"); }

    std::string m_folder;
    int m_made = 0;
};

/// The build key that a child process reads after loading `library`, as the graphics driver loads its own part-way
/// through a start; first in the program, so that nothing has asked for the key before the children are made.
std::uint64_t keyAfterLoading(const char* library) {
    int ends[2];
    if (::pipe(ends) != 0) return 0;
    const pid_t child = ::fork();
    if (child == 0) {
        if (library) ::dlopen(library, RTLD_NOW | RTLD_LOCAL);
        const std::uint64_t key = StartCache::buildKey();
        // _exit skips the exit handlers and stream buffers copied from the parent, which would
        // otherwise run and be flushed a second time.
        _exit(::write(ends[1], &key, sizeof key) == sizeof key ? 0 : 1);
    }
    ::close(ends[1]);
    std::uint64_t key = 0;
    // The parent has closed its own writing end by now, so a child that dies early ends the read
    // with nothing, and the key becomes 0 instead of the parent waiting for ever.
    if (::read(ends[0], &key, sizeof key) != sizeof key) key = 0;
    ::close(ends[0]);
    ::waitpid(child, nullptr, 0);
    return key;
}

TEST(StartCacheKeyTest, ALibraryLoadedLaterLeavesTheKeyAlone) {
    const char* library = nullptr;
    for (const char* name : {"libEGL.so.1", "libGL.so.1", "libGLX.so.0", "libgbm.so.1", "libdrm.so.2"}) {
        // RTLD_NOLOAD loads nothing and gives null for a library that is not in the process yet,
        // so the one picked is new to the child.
        if (!::dlopen(name, RTLD_LAZY | RTLD_NOLOAD)) {
            library = name;
            break;
        }
    }
    if (!library) GTEST_SKIP() << "every library tried is loaded already";
    const std::uint64_t alone = keyAfterLoading(nullptr);
    // 0 also stands for a failed pipe or read; without this check two failures would pass as equal
    // keys.
    ASSERT_NE(alone, 0u);
    EXPECT_EQ(keyAfterLoading(library), alone) << "a start whose graphics driver loaded first would miss every entry";
}

TEST_F(StartCacheTest, MakesOnceAndReadsBackAfter) {
    ASSERT_NE(StartCache::buildKey(), 0u) << "the test program has no build id";
    EXPECT_EQ(keep(), (Numbers{3, 1, 4, 1, 5}));
    EXPECT_EQ(keep(), (Numbers{3, 1, 4, 1, 5}));
    EXPECT_EQ(m_made, 1);
    EXPECT_EQ(Files::list(m_folder), std::vector{entry()}) << "no temporary file is left";

    ::unsetenv(StartCache::kVariable);
    EXPECT_EQ(StartCache::folder(), "");
    keep();
    EXPECT_EQ(m_made, 2) << "without the variable nothing is kept";
    EXPECT_FALSE(StartCache::read("numbers"));
}

TEST_F(StartCacheTest, ADamagedEntryIsMadeAgainAndReplaced) {
    keep();
    const std::vector<uint8_t> whole = *Files::readBytes(entry());
    std::vector<uint8_t> flipped = whole;
    flipped.back() ^= 0x40;
    const std::vector<uint8_t> damaged[] = {
        flipped, std::vector<uint8_t>(whole.begin(), whole.end() - 2), {}, std::vector<uint8_t>(whole.size(), 0xAB)};
    for (const std::vector<uint8_t>& bytes : damaged) {
        ASSERT_TRUE(Files::writeBytes(entry(), bytes));
        const int before = m_made;
        EXPECT_EQ(keep(), (Numbers{3, 1, 4, 1, 5}));
        EXPECT_EQ(m_made, before + 1);
        EXPECT_EQ(takeLog(LogLevel::Warning, "damaged"), 1) << bytes.size() << " bytes";
        // Equal to the byte, so nothing in the file may vary between two writes of the same
        // numbers, such as a time.
        EXPECT_EQ(*Files::readBytes(entry()), whole) << "replaced by a whole entry";
    }
}

TEST_F(StartCacheTest, AnotherBuildsOrNamesEntryIsMadeAgainWithoutAWord) {
    keep();
    std::vector<uint8_t> bytes = *Files::readBytes(entry());
    for (const size_t field : {size_t(4), size_t(8), size_t(16)}) { // the header's layout, the build's key, the name's
        std::vector<uint8_t> other = bytes;
        other[field] ^= 1;
        ASSERT_TRUE(Files::writeBytes(entry(), other));
        keep();
        EXPECT_EQ(*Files::readBytes(entry()), bytes);
    }
    // One making for the first keep() and one for each of the three altered fields.
    EXPECT_EQ(m_made, 4);

    // The bytes are whole, but the work's own reading finds them unsound.
    StartCache::write("numbers", std::vector<uint8_t>{1, 2});
    EXPECT_EQ(keep(), (Numbers{3, 1, 4, 1, 5}));
    EXPECT_EQ(takeLog(LogLevel::Warning, "cannot read"), 1);
    EXPECT_EQ(m_made, 5);
}

TEST_F(StartCacheTest, AFolderThatCannotBeWrittenOnlyWarns) {
    // A plain file takes the folder's path, so no entry can be created beneath it; the caller must
    // still get its numbers.
    ASSERT_TRUE(Files::writeText(m_folder, "a file where the folder would be"));
    EXPECT_EQ(keep(), (Numbers{3, 1, 4, 1, 5}));
    EXPECT_EQ(takeLog(LogLevel::Warning, "could not be written"), 1);
}

} // namespace
