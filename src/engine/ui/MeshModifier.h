#pragma once

#include "engine/ui/UiMesh.h"

namespace engine {

/// A component beside a graphic that rewrites the graphic's mesh each time it is built, such as a colour gradient.
/// It calls the graphic's `markChanged` when it would rewrite it differently.
class MeshModifier {
public:
    virtual ~MeshModifier() = default;
    virtual void modifyMesh(UiMesh& mesh) = 0;
};

} // namespace engine
