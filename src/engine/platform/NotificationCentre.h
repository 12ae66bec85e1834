#pragma once

#include "engine/core/DateTime.h"
#include "engine/platform/PlatformError.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
};

struct Notification {
    int id = 0; ///< scheduling an id again replaces the earlier notification
    std::string channel;
    std::string title;
    std::string text;
    std::string smallIcon;
    std::string largeIcon;
    DateTime localFireTime;
    int badgeNumber = 0;
    bool showInForeground = false;
};

enum class NotificationPermission { NotAsked, Pending, Granted, Denied };

std::string_view nameOf(NotificationPermission permission);

/// Local notifications. Any call may throw `PlatformError`. Main thread only.
class NotificationCentre {
public:
    virtual ~NotificationCentre() = default;

    virtual void initialise(const NotificationChannel& channel) = 0;
    /// `permission` stays `Pending` until the player answers.
    virtual void requestPermission() = 0;
    virtual NotificationPermission permission() = 0;

    virtual void schedule(const Notification& notification) = 0;
    virtual void cancelScheduled() = 0;
    virtual void cancelDelivered() = 0;
    virtual void clearBadge() = 0;
};

/// Keeps notifications in memory. A desktop has nothing that would show them once the game has closed.
class MemoryNotificationCentre : public NotificationCentre {
public:
    NotificationChannel channel;
    std::vector<Notification> scheduled;
    std::vector<Notification> delivered;
    int badge = 0;
    bool asked = false;
    NotificationPermission playerAnswer = NotificationPermission::Granted;
    bool failing = false; ///< every call throws

    /// Moves the notifications whose time has come to `delivered`, as the system does while the game is away.
    void deliverDue(DateTime localTime);

    void initialise(const NotificationChannel& newChannel) override;
    void requestPermission() override;
    NotificationPermission permission() override;
    void schedule(const Notification& notification) override;
    void cancelScheduled() override;
    void cancelDelivered() override;
    void clearBadge() override;

private:
    void requireService() const;
};

} // namespace engine
