#include "game/kits/kqo/core/KqoGameSettings.h"

#include "engine/platform/Settings.h"

namespace KqoTPS {
namespace {

bool readFlag(const char* key) {
    return math::clamp(Settings::getInt(key, 0), 0, 1) == 1;
}

} // namespace

float KqoGameSettings::GetCameraSensitive() {
    const float stored = Settings::getFloat(kCameraSensitiveKey, kDefaultSensitive);
    return std::isfinite(stored) ? math::clamp(stored, kMinSensitive, kMaxSensitive) : kDefaultSensitive;
}

void KqoGameSettings::SetCameraSensitive(float value) {
    if (!std::isfinite(value)) {
        Log::warning("[Kqo] A camera sensitivity of {} was not stored", value);
        return;
    }
    Settings::setFloat(kCameraSensitiveKey, math::clamp(value, kMinSensitive, kMaxSensitive));
    Settings::save();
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
