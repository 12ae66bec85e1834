#pragma once

#include "engine/Prelude.h"

namespace camera_rig {
class VirtualCamera;
}

namespace Brivo_Pro {
class BrivoBikeController;
}

namespace KelsaBikeIntegration {

/// Gives a bike's cameras a target that goes where their own does, but neither leans nor pitches in a wheelie.
class CameraDaMotoSemTremor : public Behaviour {
public:
    /// Just before the cameras film.
    static constexpr int kOrder = 90;

    static void Garantir(SceneObject& raiz, Ref<Brivo_Pro::BrivoBikeController> moto);

    void onLateUpdate();

private:
    void Montar(Ref<Transform> rotator);
    void Posicionar();
    void TrocarOsAlvos();

    Ref<Transform> m_Original;
    Ref<Transform> m_Rotator;
    Ref<Transform> m_Alvo;
    std::vector<Ref<camera_rig::VirtualCamera>> m_Cameras;
};

} // namespace KelsaBikeIntegration
