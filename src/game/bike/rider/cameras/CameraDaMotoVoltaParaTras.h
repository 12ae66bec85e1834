#pragma once

#include "engine/Prelude.h"

namespace KelsaBikeIntegration {

/// Makes a bike's cameras start behind it, and come back there once the player lets go.
class CameraDaMotoVoltaParaTras {
public:
    // Seconds.
    static constexpr float Espera = 1.5f;
    static constexpr float Volta = 1.5f;

    static void Garantir(SceneObject& raiz);
};

} // namespace KelsaBikeIntegration
