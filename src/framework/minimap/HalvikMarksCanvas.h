#pragma once

#include "engine/Prelude.h"

namespace minimap {

/// The canvas that the minimap and the markers are drawn on.
class HalvikMarksCanvas : public Behaviour {};

} // namespace minimap
