#pragma once

#include "framework/ad_service/AdService.h"

/// The player's consent to adverts. The answer is kept in the settings store.
namespace ad_service::consent {

inline constexpr const char* kShortName = "CMP";

using Done = std::function<void(const Error&)>;

void update(Done done);
/// The form has still to be answered.
bool isRequired();
bool canRequestAds();
/// The game must offer a way to change the answer.
bool needsPrivacyOptions();

void showFormIfRequired(Done done);
void showPrivacyOptions(Done done);

} // namespace ad_service::consent
