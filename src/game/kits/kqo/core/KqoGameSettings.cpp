/*
 * Reads and writes the camera's control settings in the engine's store. Reads correct a bad value
 * on the way out and leave the store as it is, while writes are limited first, saved at once and
 * then announced through one shared event.
 */
#include "game/kits/kqo/core/KqoGameSettings.h"

#include "engine/platform/Settings.h"

#include <map>

namespace KqoTPS {
namespace {

/// The camera reads these every frame: each unsound stored value is warned of once, not at every read.
template <class T> void warnOnce(const char* key, T stored, T used) {
    static Static<std::map<std::string, T, std::less<>>> warned;
    const auto found = warned.find(key);
    // NaN never equals itself, so without the second test a stored NaN would be warned of at every
    // read.
    const auto same = [](T a, T b) { return a == b || (std::isnan(double(a)) && std::isnan(double(b))); };
    if (found != warned.end() && same(found->second, stored)) return;
    warned.insert_or_assign(key, stored);
    Log::warning("[Kqo] {} held {}, outside what the setting takes; {} is used", key, stored, used);
}

bool readFlag(const char* key) {
    const int stored = Settings::getInt(key, 0);
    // Any other integer goes to the nearer end: 7 reads as on, -3 as off.
    const int used = math::clamp(stored, 0, 1);
    if (used != stored) warnOnce(key, stored, used);
    return used == 1;
}

} // namespace

float KqoGameSettings::GetCameraSensitive() {
    const float stored = Settings::getFloat(kCameraSensitiveKey, kDefaultSensitive);
    // A non-finite value gives the default, not a limit: infinity reads as 1, while 50 reads as
    // 10.
    const float used = std::isfinite(stored) ? math::clamp(stored, kMinSensitive, kMaxSensitive) : kDefaultSensitive;
    if (used != stored) warnOnce(kCameraSensitiveKey, stored, used);
    return used;
}

void KqoGameSettings::SetCameraSensitive(float value) {
    if (!std::isfinite(value)) {
        Log::warning("[Kqo] A camera sensitivity of {} was not stored", value);
        return;
    }
    Settings::setFloat(kCameraSensitiveKey, math::clamp(value, kMinSensitive, kMaxSensitive));
    Settings::save();
    // Raised after the write, so a listener that reads back gets the new value.
    OnChanged().raise();
}

bool KqoGameSettings::GetInvertVertical() {
    return readFlag(kInvertVerticalKey);
}

void KqoGameSettings::SetInvertVertical(bool invert) {
    Settings::setInt(kInvertVerticalKey, invert ? 1 : 0);
    Settings::save();
    OnChanged().raise();
}

bool KqoGameSettings::GetInvertHorizontal() {
    return readFlag(kInvertHorizontalKey);
}

void KqoGameSettings::SetInvertHorizontal(bool invert) {
    Settings::setInt(kInvertHorizontalKey, invert ? 1 : 0);
    Settings::save();
    OnChanged().raise();
}

Event<>& KqoGameSettings::OnChanged() {
    static Static<Event<>> changed;
    return *changed;
}

} // namespace KqoTPS
