/*
 * Writes numbers and strings for the reports in a form that does not depend on the device's
 * locale.
 */
#include "game/car/selftest/Vekt_SelfTestText.h"

#include "engine/Prelude.h"

#include <cmath>

namespace Vekt_SelfTestText {

std::string Fixed(double value, int decimals) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity";
    const double scale = std::pow(10.0, decimals);
    // Fixed(2.5, 0) gives "3" this way; the format call alone would round the tie to the even "2".
    double rounded = std::round(value * scale) / scale; // half away from zero, as the reports have it
    if (rounded == 0) rounded = 0;                      // no "-0.00"
    return fmt::format("{:.{}f}", rounded, decimals);
}

std::string Percent(float percentage) {
    if (!std::isfinite(percentage)) return Fixed(percentage, 0);
    return std::to_string(math::roundToInt(percentage));
}

std::string JsonFloat(double value) {
    if (!std::isfinite(value)) return "null";
    std::string text = Fixed(value, 6);
    // "0.500000" becomes "0.5", and "3.000000" first "3." and then "3". The point stops the loop,
    // so zeros before it, as in "100", stay.
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    return text == "-0" ? "0" : text;
}

std::string JsonStr(const std::optional<std::string_view>& text) {
    if (!text) return "null";
    std::string out = "\"";
    for (const char c : *text) {
        switch (c) {
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20)
                out += fmt::format("\\u{:04X}", static_cast<int>(c));
            else
                out += c;
        }
    }
    return out + "\"";
}

} // namespace Vekt_SelfTestText
