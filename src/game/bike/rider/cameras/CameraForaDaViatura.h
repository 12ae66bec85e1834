#pragma once

#include "engine/Prelude.h"

#include "game/bike/rider/cameras/ExtensaoDaCameraDaMoto.h"

namespace KelsaBikeIntegration {

/// Lifts the camera over a vehicle that is about to reach it.
class CameraForaDaViatura : public ExtensaoDaCameraDaMoto {
public:
    void adjust(camera_rig::VirtualCamera& camera, camera_rig::CameraStage stage, camera_rig::CameraState& state,
                float delta) override;

private:
    float SubidaAntecipada(Vec3 lente, Vec3 alvo) const;
    float SubidaPara(const Collider& veiculo, Vec3 lente, Vec3 alvo) const;
    void Passo(float alvo, float delta);

    float m_Subida = 0;
    float m_Velocidade = 0;
};

} // namespace KelsaBikeIntegration
