#pragma once

#include "engine/platform/Device.h"
#include "engine/platform/NotificationCentre.h"
#include "engine/platform/SimulatedPhone.h"

#include <map>

namespace engine {

/// A desktop or a phone that touches nothing outside the process and answers the same on every machine.
/// Tests and the driver set its fields, and read what the game did to it.
class SimulatedDevice : public Device {
public:
    explicit SimulatedDevice(PlatformKind kind);
    /// Makes a new one the current device.
    static SimulatedDevice& install(PlatformKind kind);
    /// The current device. Throws when that is a real one.
    static SimulatedDevice& current();

    MemoryUse memory;
    std::optional<float> battery;
    Reachability network = Reachability::LocalNetwork;
    /// Answers for single hosts; an empty list is a host that does not exist. Any other has an ordinary address.
    std::map<std::string, std::vector<std::string>> hosts;
    std::string clipboardText;
    MemoryNotificationCentre notificationCentre;
    SimulatedPhone phone;

    int vibrations = 0;
    std::vector<std::string> openedUrls;

    MemoryUse memoryUse() override { return memory; }
    std::optional<float> batteryLevel() override { return battery; }
    void vibrate() override { ++vibrations; }
    Reachability reachability() override { return network; }
    Result<std::vector<std::string>> lookUpName(const std::string& host) override;
    Status openUrl(const std::string& url) override;
    std::string clipboard() override { return clipboardText; }
    void setClipboard(const std::string& text) override { clipboardText = text; }
    NotificationCentre& notifications() override { return notificationCentre; }
    PhoneServices& phoneServices() override;
};

} // namespace engine
