#pragma once

#include "engine/platform/Device.h"
#include "engine/platform/NotificationCentre.h"

namespace engine {

/// The real Linux desktop. Make it after the window has opened, since it asks about that display.
class DesktopDevice : public Device {
public:
    DesktopDevice();

    MemoryUse memoryUse() override;
    std::optional<float> batteryLevel() override;
    void vibrate() override {}
    Reachability reachability() override;
    Result<std::vector<std::string>> lookUpName(const std::string& host) override;
    /// Only web and mail addresses: the system would also run files.
    Status openUrl(const std::string& url) override;
    std::string clipboard() override;
    void setClipboard(const std::string& text) override;
    NotificationCentre& notifications() override { return m_notifications; }

private:
    MemoryNotificationCentre m_notifications;
};

} // namespace engine
