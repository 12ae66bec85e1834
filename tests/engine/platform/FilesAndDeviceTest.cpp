#include "engine/core/Jobs.h"
#include "engine/platform/DesktopDevice.h"
#include "engine/platform/Files.h"
#include "engine/platform/SimulatedDevice.h"
#include "engine/platform/Window.h"
#include "support/EngineTest.h"

namespace {

using FilesTest = EngineTest;
using DeviceTest = EngineTest;

TEST_F(FilesTest, WritesIntoNewFoldersAndLeavesNothingBehind) {
    const std::vector<uint8_t> bytes(200'000, 0xF0);
    const std::string first = Files::dataPath("Fotos/ação.png");
    const std::string second = Files::dataPath("Outras/b.png");
    ASSERT_TRUE(Files::writeBytes(first, bytes));
    ASSERT_TRUE(Files::move(first, second));
    ASSERT_TRUE(Files::copy(second, first));

    EXPECT_EQ(*Files::readBytes(first), bytes);
    EXPECT_EQ(Files::list(Files::dataPath("Fotos")), std::vector{first});
    EXPECT_FALSE(Files::readText(Files::dataPath("Fotos")));
    EXPECT_FALSE(Files::writeText(Files::join(first, "below-a-file"), "x"));
    EXPECT_TRUE(Files::remove(Files::dataPath("never-there")));
}

TEST_F(DeviceTest, SignalsFromOtherThreadsArriveOnTheMainThread) {
    std::vector<MemoryBand> bands;
    Device::memoryBandChanged.add([&](MemoryBand band) {
        EXPECT_TRUE(Jobs::onMainThread());
        bands.push_back(band);
    });
    Jobs::run([] { Device::signalMemoryBand(MemoryBand::High); }).wait();
    EXPECT_TRUE(bands.empty());
    frame();
    EXPECT_EQ(bands, std::vector{MemoryBand::High});
}

TEST_F(DeviceTest, OnlyAPhoneHasPhoneServicesAndACutOut) {
    Window::setSize(2000, 1000);
    EXPECT_THROW(Device::current().phoneServices(), PlatformError);
    EXPECT_EQ(Device::current().safeArea().width, 2000);

    SimulatedDevice& device = SimulatedDevice::install(PlatformKind::Android);
    EXPECT_GT(device.safeArea().x, 0);
    EXPECT_EQ(device.safeArea().xMax(), 2000);
    device.phone.failing = {"activeNetwork"};
    EXPECT_THROW(device.phoneServices().activeNetwork(), PlatformError);
    EXPECT_EQ(device.phoneServices().runtimeProperty("os.arch"), "aarch64");
}

TEST_F(DeviceTest, TheDesktopReadsTheRealMachineAndOpensNoFiles) {
    DesktopDevice desktop;
    EXPECT_GT(desktop.facts.memoryMb, 0);
    EXPECT_GT(desktop.memoryUse().allocated, 0);
    EXPECT_EQ(*desktop.lookUpName("127.0.0.1"), std::vector<std::string>{"127.0.0.1"});
    EXPECT_FALSE(desktop.openUrl("file:///bin/sh"));
}

} // namespace
