#pragma once

#include "engine/core/Event.h"
#include "engine/core/Result.h"
#include "engine/core/Static.h"
#include "engine/math/Shapes.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class NotificationCentre;
class PhoneServices;

enum class PlatformKind { Desktop, Android, Ios };

enum class Reachability { None, MobileData, LocalNetwork };

/// How close the app is to the memory that the system will let it have.
enum class MemoryBand { Unknown, Low, Medium, High, Critical };

std::string_view nameOf(MemoryBand band);

/// Pixels lost at each edge of the screen to notches and rounded corners.
struct ScreenInsets {
    float left = 0, right = 0, top = 0, bottom = 0;
};

/// A number that the device does not report is 0.
struct DeviceFacts {
    PlatformKind kind = PlatformKind::Desktop;
    std::string model;
    std::string system;
    std::string productName = "Kelsa";
    int memoryMb = 0;
    int processorCount = 0;
    int processorMhz = 0;
    int processBits = 8 * sizeof(void*);
    std::string graphicsName;
    int graphicsMemoryMb = 0;
    float dpi = 0;
    ScreenInsets insets;
};

/// The memory of this process, in bytes.
struct MemoryUse {
    std::int64_t allocated = 0;
    std::int64_t reserved = 0;
};

/// The machine that the game runs on. Main thread only, except where noted.
class Device {
public:
    /// The installed device; until one is installed, and after a reset, a `SimulatedDevice` that is a desktop.
    static Device& current();
    /// Not while worker tasks are running: they may be using the old one.
    static void install(std::unique_ptr<Device> device);

    // Raised on the main thread.
    static Static<Event<>> lowMemory;
    static Static<Event<MemoryBand>> memoryBandChanged;
    // For the system's side, from any thread: the event is raised at the start of the next frame.
    static void signalLowMemory();
    static void signalMemoryBand(MemoryBand band);

    virtual ~Device() = default;

    DeviceFacts facts;

    bool isMobile() const { return facts.kind != PlatformKind::Desktop; }
    /// The part of the screen that nothing covers, in pixels from the bottom left corner.
    Rect safeArea() const;

    virtual MemoryUse memoryUse() = 0;
    /// 0..1; nothing when there is no battery.
    virtual std::optional<float> batteryLevel() = 0;
    /// One vibration of the default length, where the device can.
    virtual void vibrate() = 0;

    virtual Reachability reachability() = 0;
    /// The host's addresses as text. It blocks, so call it from a worker task, on a reference taken beforehand.
    virtual Result<std::vector<std::string>> lookUpName(const std::string& host) = 0;
    virtual Status openUrl(const std::string& url) = 0;

    virtual std::string clipboard() = 0;
    virtual void setClipboard(const std::string& text) = 0;

    virtual NotificationCentre& notifications() = 0;
    /// Throws `PlatformError` on anything but a phone.
    virtual PhoneServices& phoneServices();
};

} // namespace engine
