/*
 * Stands in for a system's notification service with plain lists that the owner can read and set
 * directly. Scheduled entries wait until deliverDue() is given a time, then move to the delivered
 * list and set the badge. While `failing` is set, requireService() throws before its caller
 * changes anything.
 */
#include "engine/platform/NotificationCentre.h"

namespace engine {

std::string_view nameOf(NotificationPermission permission) {
    switch (permission) {
    case NotificationPermission::Pending: return "Pending";
    case NotificationPermission::Granted: return "Granted";
    case NotificationPermission::Denied: return "Denied";
    default: return "NotAsked";
    }
}

void MemoryNotificationCentre::deliverDue(DateTime localTime) {
    const auto isDue = [localTime](const Notification& notification) {
        return notification.localFireTime <= localTime;
    };
    // Due entries are copied first and erased afterwards by the same test. The badge ends as that
    // of the last due entry in scheduling order, not the latest by time.
    for (const Notification& notification : scheduled) {
        if (!isDue(notification)) continue;
        delivered.push_back(notification);
        badge = notification.badgeNumber;
    }
    std::erase_if(scheduled, isDue);
}

void MemoryNotificationCentre::initialise(const NotificationChannel& newChannel) {
    requireService();
    channel = newChannel;
}

void MemoryNotificationCentre::requestPermission() {
    requireService();
    asked = true;
}

NotificationPermission MemoryNotificationCentre::permission() {
    // The preset answer holds as soon as permission has been asked for.
    return asked ? playerAnswer : NotificationPermission::NotAsked;
}

void MemoryNotificationCentre::schedule(const Notification& notification) {
    requireService();
    // Keeps ids unique; a replaced notification moves to the end of the list.
    std::erase_if(scheduled, [&](const Notification& other) { return other.id == notification.id; });
    scheduled.push_back(notification);
}

void MemoryNotificationCentre::cancelScheduled() {
    requireService();
    scheduled.clear();
}

void MemoryNotificationCentre::cancelDelivered() {
    requireService();
    delivered.clear();
}

void MemoryNotificationCentre::clearBadge() {
    requireService();
    badge = 0;
}

void MemoryNotificationCentre::requireService() const {
    if (failing) throw PlatformError("the notification service is unavailable");
}

} // namespace engine
