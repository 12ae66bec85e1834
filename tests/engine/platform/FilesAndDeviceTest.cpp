/*
 * Tests file handling and the device layer against the real file system and allocator. The file
 * tests work mainly under the data folder and check what is left there after writes, moves and
 * clean-up, with symbolic links planted in the way. The device tests check on which thread a
 * signal arrives, how a large allocation is served, and what the desktop and simulated devices
 * report or refuse.
 */
#include "engine/core/Heap.h"
#include "engine/core/Jobs.h"
#include "engine/platform/DesktopDevice.h"
#include "engine/platform/Files.h"
#include "engine/platform/SimulatedDevice.h"
#include "engine/platform/Window.h"
#include "support/EngineTest.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace {

using FilesTest = EngineTest;
using DeviceTest = EngineTest;

TEST_F(FilesTest, WritesIntoNewFoldersAndLeavesNothingBehind) {
    const std::vector<uint8_t> bytes(200'000, 0xF0);
    const std::string first = Files::dataPath("Fotos/ação.png");
    const std::string second = Files::dataPath("Outras/b.png");
    ASSERT_TRUE(Files::writeBytes(first, bytes));
    ASSERT_TRUE(Files::move(first, second));
    // The move took the first file away, so what is read back below has been through a write, a
    // move and a copy.
    ASSERT_TRUE(Files::copy(second, first));

    EXPECT_EQ(*Files::readBytes(first), bytes);
    // Comparing the whole listing also catches a temporary file left beside the picture.
    EXPECT_EQ(Files::list(Files::dataPath("Fotos")), std::vector{first});
    EXPECT_FALSE(Files::readText(Files::dataPath("Fotos")));
    EXPECT_FALSE(Files::writeText(Files::join(first, "below-a-file"), "x"));
    EXPECT_TRUE(Files::remove(Files::dataPath("never-there")));
}

TEST_F(FilesTest, ATemporaryFileIsMadeAnewAndNeverThroughALink) {
    const std::string path = Files::dataPath("settings.json");
    // The plants matter only if this is the name that writeText uses for its temporary file, so
    // the two must change together.
    const std::string temporary = path + ".tmp";
    const std::string victim = Files::dataPath("elsewhere.txt");
    const std::string unmade = Files::dataPath("not-yet.txt");
    // What a killed write left, a link to another file and a link to a file that is not there yet.
    const std::pair<const char*, std::function<void()>> plants[] = {
        {"a file left behind", [&] { ASSERT_TRUE(Files::appendText(temporary, "old")); }},
        {"a link", [&] { ASSERT_EQ(::symlink(victim.c_str(), temporary.c_str()), 0); }},
        {"a dangling link", [&] { ASSERT_EQ(::symlink(unmade.c_str(), temporary.c_str()), 0); }},
    };
    for (const auto& [name, plant] : plants) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Files::writeText(victim, "mine"));
        plant();
        ASSERT_TRUE(Files::writeText(path, "saved"));
        EXPECT_EQ(*Files::readText(path), "saved");
        EXPECT_EQ(*Files::readText(victim), "mine");
        // Had the dangling link been followed, opening it for writing would have created this
        // file.
        EXPECT_FALSE(Files::exists(unmade));
        struct stat facts {};
        // lstat looks at the link itself; stat would follow a dangling one and report it as
        // absent.
        EXPECT_NE(::lstat(temporary.c_str(), &facts), 0) << "nothing left beside it";

        // The start cache and the downloads open theirs the same way.
        plant();
        const int file = Files::createNew(temporary);
        // The result is a file descriptor that the caller has to close, and a negative one means
        // failure.
        ASSERT_GE(file, 0);
        EXPECT_EQ(::write(file, "x", 1), 1);
        ::close(file);
        EXPECT_EQ(*Files::readText(victim), "mine");
        EXPECT_FALSE(Files::exists(unmade));
        // The name must be free again for the next round, since symlink fails when its path
        // already exists.
        Files::remove(temporary);
    }

    // A log is added to where it stands, but never through a link either.
    const std::string log = Files::dataPath("telemetry.log");
    ASSERT_EQ(::symlink(victim.c_str(), log.c_str()), 0);
    EXPECT_FALSE(Files::appendText(log, "line\n"));
    EXPECT_EQ(*Files::readText(victim), "mine");
}

TEST_F(FilesTest, WhatUnfinishedWritesLeftIsRemovedAndNothingElse) {
    const std::string elsewhere = *Files::createTemporaryFolder();
    // The third file has a temporary's name but lies outside the data folder, so it survives only
    // if the link to its folder is not followed.
    const std::string kept[] = {Files::dataPath("Fotos/a.png"), Files::dataPath("settings.json"),
                                Files::join(elsewhere, "b.png.tmp")};
    for (const std::string& path : kept) ASSERT_TRUE(Files::writeText(path, "whole"));
    for (const char* left : {"Fotos/a.png.tmp", "KelsaCapacetes/Jogo/X/pintura_1.png.tmp", "settings.json.tmp"})
        ASSERT_TRUE(Files::appendText(Files::dataPath(left), "cut short"));
    ASSERT_EQ(::symlink(kept[0].c_str(), Files::dataPath("planted.tmp").c_str()), 0);
    // A link to a folder elsewhere is not followed.
    ASSERT_EQ(::symlink(elsewhere.c_str(), Files::dataPath("Outra").c_str()), 0);

    // The three cut-short files and the planted link make four. The link goes, while the picture
    // it points to stays.
    EXPECT_EQ(Files::removeUnfinished(Files::dataFolder()), 4);
    for (const std::string& path : kept) EXPECT_EQ(*Files::readText(path), "whole") << path;
    EXPECT_EQ(Files::list(Files::dataPath("Fotos")), std::vector{kept[0]});
    Files::removeFolder(elsewhere);
}

TEST_F(DeviceTest, SignalsFromOtherThreadsArriveOnTheMainThread) {
    std::vector<MemoryBand> bands;
    Device::memoryBandChanged.add([&](MemoryBand band) {
        EXPECT_TRUE(Jobs::onMainThread());
        bands.push_back(band);
    });
    // Waiting for the job proves that the signal has been raised, so the empty list shows that it
    // is held until the next frame, not merely late.
    Jobs::run([] { Device::signalMemoryBand(MemoryBand::High); }).wait();
    EXPECT_TRUE(bands.empty());
    frame();
    EXPECT_EQ(bands, std::vector{MemoryBand::High});
}

// Under the address sanitizer another allocator serves every block.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
// Left to itself, the allocator would carve the second block from its pool, once the bigger one was freed.
TEST_F(DeviceTest, EveryDeviceGivesLargeBlocksPagesOfTheirOwn) {
    SimulatedDevice::install(PlatformKind::Desktop);
    // When glibc frees a mapped block it raises its mapping threshold to that block's size, up to
    // 32 MiB in 64-bit builds. 24 MiB stays under that cap and would leave the later 16 MiB block
    // below the threshold. The volatile pointers keep the allocations from being optimised away.
    void* volatile bigger = std::malloc(24 << 20);
    std::memset(bigger, 1, 24 << 20);
    std::free(bigger);
    // Far above the line, and with the pool's free top handed back, so that nothing that other tests left free there
    // can serve it.
    Heap::trim();
    // hblks counts the blocks that have a mapping of their own, so it is read after the trim and
    // just before the allocation it should count.
    const size_t mapped = mallinfo2().hblks;
    void* volatile block = std::malloc(16 << 20);
    EXPECT_EQ(mallinfo2().hblks, mapped + 1);
    std::free(block);
}
#endif

TEST_F(DeviceTest, OnlyAPhoneHasPhoneServicesAndACutOut) {
    Window::setSize(2000, 1000);
    EXPECT_THROW(Device::current().phoneServices(), PlatformError);
    EXPECT_EQ(Device::current().safeArea().width, 2000);

    SimulatedDevice& device = SimulatedDevice::install(PlatformKind::Android);
    // The area starts right of 0 but still ends at 2000, so the cut-out takes its room from the
    // left edge.
    EXPECT_GT(device.safeArea().x, 0);
    EXPECT_EQ(device.safeArea().xMax(), 2000);
    // Only the named call throws; the property lookup below still answers.
    device.phone.failing = {"activeNetwork"};
    EXPECT_THROW(device.phoneServices().activeNetwork(), PlatformError);
    EXPECT_EQ(device.phoneServices().runtimeProperty("os.arch"), "aarch64");
}

TEST_F(DeviceTest, TheDesktopReadsTheRealMachineAndOpensNoFiles) {
    DesktopDevice desktop;
    EXPECT_GT(desktop.facts.memoryMb, 0);
    EXPECT_GT(desktop.memoryUse().allocated, 0);
    // A numeric address resolves to itself, so this needs no network.
    EXPECT_EQ(*desktop.lookUpName("127.0.0.1"), std::vector<std::string>{"127.0.0.1"});
    EXPECT_FALSE(desktop.openUrl("file:///bin/sh"));
}

} // namespace
