/*
 * Runs ChosenFile::read on real entries in temporary folders. One test reads a file directly and
 * through a symbolic link, then again with too small a limit. The other passes a pipe, a link to a
 * device, a folder and paths that lead nowhere, and checks which refusal comes back, without
 * bytes.
 */
#include "engine/platform/ChosenFile.h"
#include "engine/platform/Files.h"
#include "support/EngineTest.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

using ChosenFileTest = EngineTest;
using Refusal = ChosenFile::Refusal;

TEST_F(ChosenFileTest, ReadsAnOrdinaryFileOrALinkToOneUpToTheLimit) {
    const std::string folder = *Files::createTemporaryFolder();
    const std::string file = Files::join(folder, "look.nq2moto");
    const std::vector<std::uint8_t> bytes(100'000, 0x5A);
    ASSERT_TRUE(Files::writeBytes(file, bytes));
    const std::string link = Files::join(folder, "link.nq2moto");
    ASSERT_EQ(::symlink(file.c_str(), link.c_str()), 0);

    for (const std::string& path : {file, link}) {
        const ChosenFile::Read read = ChosenFile::read(path, 100'000);
        ASSERT_TRUE(read) << path << ": " << read.error;
        EXPECT_EQ(read.bytes, bytes);
    }
    // One byte less than the file holds. With the reads above, this fixes the limit as inclusive.
    const ChosenFile::Read over = ChosenFile::read(file, 99'999);
    EXPECT_EQ(over.refusal, Refusal::TooLarge);
    EXPECT_TRUE(over.bytes.empty());
}

// A pipe would hold the game waiting for a writer, and a device never ends: neither is opened for its bytes.
TEST_F(ChosenFileTest, RefusesWhatIsNoOrdinaryFileWithoutWaitingOrReadingIt) {
    const std::string folder = *Files::createTemporaryFolder();
    const std::string pipe = Files::join(folder, "pipe.nq2moto");
    // Nothing ever writes to this pipe, so a plain blocking open for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::string zero = Files::join(folder, "zero.nq2moto");
    ASSERT_EQ(::symlink("/dev/zero", zero.c_str()), 0);
    // A path below a pipe fails with ENOTDIR, not ENOENT, yet must count as missing too.
    const struct Case {
        std::string path;
        Refusal refusal;
    } cases[] = {
        {pipe, Refusal::NotAFile},
        {zero, Refusal::NotAFile},
        {folder, Refusal::NotAFile},
        {Files::join(folder, "never-there"), Refusal::Missing},
        {Files::join(pipe, "below"), Refusal::Missing},
    };
    for (const Case& c : cases) {
        const ChosenFile::Read read = ChosenFile::read(c.path, 1 << 20);
        EXPECT_EQ(read.refusal, c.refusal) << c.path;
        EXPECT_TRUE(read.bytes.empty()) << c.path;
    }
}

} // namespace
