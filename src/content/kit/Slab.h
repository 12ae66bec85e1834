#pragma once

#include "engine/Prelude.h"

#include <string>

namespace engine {
class Material;
}

namespace content {

/// A box of `size` centred at `centre` under `parent`, drawn in `material`; solid unless it is only paint.
void addSlab(std::string name, Vec3 centre, Vec3 size, const Asset<Material>& material, SceneObject& parent,
             bool solid = true);

} // namespace content
