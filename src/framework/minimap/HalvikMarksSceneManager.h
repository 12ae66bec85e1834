#pragma once

#include "engine/Prelude.h"

namespace minimap {

/// Gives the minimap the map of each scene.
class HalvikMarksSceneManager : public Behaviour {};

} // namespace minimap
