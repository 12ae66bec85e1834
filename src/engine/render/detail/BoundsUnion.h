#pragma once

#include "engine/math/Shapes.h"

namespace engine {

/// Grows a box that starts as nothing.
inline void include(std::optional<Bounds>& whole, const Bounds& part) {
    if (whole)
        whole->encapsulate(part);
    else
        whole = part;
}

} // namespace engine
