#pragma once

#include "engine/math/Quat.h"

namespace engine {
class Component;
}

namespace engine::physics {

/// Warns, naming the component's object, unless the value is finite. A NaN let in would spread to all it touches.
bool accepts(const Component& component, bool isFinite, const char* what);

inline bool accepts(const Component& component, float value, const char* what) {
    return accepts(component, std::isfinite(value), what);
}
inline bool accepts(const Component& component, Vec3 value, const char* what) {
    return accepts(component, value.isFinite(), what);
}
inline bool accepts(const Component& component, Quat value, const char* what) {
    return accepts(component, value.isFinite(), what);
}

/// Stores a finite value. True when that changed the setting.
template <class T> bool assign(const Component& component, T& setting, T value, const char* what) {
    if (!accepts(component, value, what) || setting == value) return false;
    setting = value;
    return true;
}

} // namespace engine::physics
