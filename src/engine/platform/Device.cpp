#include "engine/platform/Device.h"

#include "engine/core/Heap.h"
#include "engine/core/Jobs.h"
#include "engine/platform/SimulatedDevice.h"
#include "engine/platform/Window.h"

namespace engine {

namespace {

Static<std::shared_ptr<Device>> s_installed;

} // namespace

Static<Event<>> Device::lowMemory;
Static<Event<MemoryBand>> Device::memoryBandChanged;

std::string_view nameOf(MemoryBand band) {
    switch (band) {
    case MemoryBand::Low: return "Low";
    case MemoryBand::Medium: return "Medium";
    case MemoryBand::High: return "High";
    case MemoryBand::Critical: return "Critical";
    default: return "Unknown";
    }
}

Device& Device::current() {
    if (!s_installed) SimulatedDevice::install(PlatformKind::Desktop);
    return *s_installed.get();
}

void Device::install(std::unique_ptr<Device> device) {
    // Installing the device is the first thing either program does, before the workers exist.
    Heap::limitPools();
    Heap::returnLargeBlocks();
    s_installed = std::move(device);
}

void Device::signalLowMemory() {
    Jobs::postToMain([] {
        lowMemory.raise();
        // What the listeners let go is only given back to the system by this.
        Heap::trim();
    });
}

void Device::signalMemoryBand(MemoryBand band) {
    Jobs::postToMain([band] { memoryBandChanged.raise(band); });
}

Rect Device::safeArea() const {
    const ScreenInsets& insets = facts.insets;
    return Rect::fromMinMax(Vec2(insets.left, insets.bottom), Window::size() - Vec2(insets.right, insets.top));
}

PhoneServices& Device::phoneServices() {
    throw PlatformError("this device has no phone services");
}

} // namespace engine
