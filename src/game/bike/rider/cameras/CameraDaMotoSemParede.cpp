#include "game/bike/rider/cameras/CameraDaMotoSemParede.h"

#include "framework/camera_rig/VirtualCamera.h"
#include "game/bike/rider/cameras/CameraForaDaViatura.h"
#include "game/bike/rider/cameras/ColisaoDaCameraDaMoto.h"

namespace KelsaBikeIntegration {

void CameraDaMotoSemParede::Garantir(SceneObject& raiz) {
    // Near enough that a camera stopped at a wall does not see through it.
    constexpr float k_PlanoDeCorte = 0.07f;
    for (const auto& camera : raiz.getAllInChildren<camera_rig::VirtualCamera>(Inactive::Include)) {
        camera->lens.nearPlane = math::min(camera->lens.nearPlane, k_PlanoDeCorte);
        camera->getOrAdd<CameraForaDaViatura>();
        camera->getOrAdd<ColisaoDaCameraDaMoto>();
    }
}

} // namespace KelsaBikeIntegration
