#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The reports' number and string forms, the same on every device: a point for decimals, never a comma.
namespace Vekt_SelfTestText {

/// A fixed count of decimals, rounded half away from zero.
std::string Fixed(double value, int decimals);
/// A percentage as a whole number, rounded half to even as every percentage of the reports is.
std::string Percent(float percentage);
/// At most six decimals, no trailing zeros, no exponent; "null" when not finite.
std::string JsonFloat(double value);
/// Quoted and escaped; "null" when missing.
std::string JsonStr(const std::optional<std::string_view>& text);

} // namespace Vekt_SelfTestText
