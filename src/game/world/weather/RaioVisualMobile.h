#pragma once

#include "engine/Prelude.h"

namespace engine {
class Camera;
class LineRenderer;
} // namespace engine

namespace KelsaClima {

/// A bolt of lightning, shown for a moment somewhere ahead of the camera.
class RaioVisualMobile : public Behaviour {
public:
    void Preparar();
    /// `forca` is 0 to 1. Gives where the bolt struck, and how far from the camera that is.
    void Disparar(const Camera* camera, float forca, Vec3& ponto, float& distancia);

    void onUpdate();

private:
    Ref<LineRenderer> m_Linha;
    float m_Ate = 0; ///< Unscaled.
};

} // namespace KelsaClima
