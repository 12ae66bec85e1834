#pragma once

#include "framework/ad_service/AdService.h"

namespace ad_service {

enum class Format { Rewarded, Interstitial, AppOpen };

/// A loaded advert that covers the screen. It can be shown once.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    using Handle = std::shared_ptr<FullScreenAd>;

    /// How long a rewarded advert must stay open.
    static constexpr float kRewardSeconds = 5;

    static void load(Format format, const std::string& unitId, std::function<void(Handle, const Error&)> loaded);

    explicit FullScreenAd(Format format) : m_format(format) {}

    Event<> opened;
    Event<> rewarded;
    Event<> closed;
    Event<const Error&> failedToOpen;

    bool canShow() const { return !m_spent; }
    void show();
    /// Drops the listeners too, and with them whatever they hold.
    void destroy();

private:
    void open();

    Format m_format;
    bool m_spent = false;
};

} // namespace ad_service
