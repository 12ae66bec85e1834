#pragma once

#include "engine/Prelude.h"

namespace KelsaBikeIntegration {

/// Fits a bike's cameras with what keeps them out of walls and vehicles.
class CameraDaMotoSemParede {
public:
    static void Garantir(SceneObject& raiz);
};

} // namespace KelsaBikeIntegration
