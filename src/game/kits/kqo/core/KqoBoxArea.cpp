/*
 * Builds the box from position and world scale, leaving rotation out.
 */
#include "game/kits/kqo/core/KqoBoxArea.h"

namespace Kqo {

engine::Bounds KqoBoxArea::Bounds() const {
    return {transform()->position(), transform()->worldScale()};
}

} // namespace Kqo
