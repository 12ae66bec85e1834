/*
 * Decides whether a value meant for a component may be used, and logs a warning that names the
 * component when not.
 */
#include "engine/physics/detail/Checks.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine::physics {

bool accepts(const Component& component, bool isFinite, const char* what) {
    if (!isFinite)
        Log::warning("The {} given to the {} of '{}' is not finite, and was refused.", what, component.typeName(),
                     component.name());
    return isFinite;
}

} // namespace engine::physics
