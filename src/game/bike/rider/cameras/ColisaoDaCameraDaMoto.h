#pragma once

#include "engine/Prelude.h"

#include "game/bike/rider/cameras/ExtensaoDaCameraDaMoto.h"

namespace KelsaBikeIntegration {

/// Lifts the camera over slopes and steps, and pulls it in before walls. Poles and trunks may cross the picture.
class ColisaoDaCameraDaMoto : public ExtensaoDaCameraDaMoto {
public:
    /// Pulled in further than this, it rises as well.
    static constexpr float NuncaMaisPertoQue = 1.2f;

    /// Poles, posts and trunks: tall, with a small footprint.
    static bool Fino(const Collider& colisor);

    void adjust(camera_rig::VirtualCamera& camera, camera_rig::CameraStage stage, camera_rig::CameraState& state,
                float delta) override;

private:
    /// Both answer the correction; a negative `delta` snaps.
    float Subir(Vec3 alvo, Vec3 lente, float delta);
    Vec3 Cortar(Vec3 alvo, Vec3 lente, float delta);
    std::optional<RayHit> Bate(Vec3 de, Vec3 ate, float raio) const;
    float MenorSubida(Vec3 alvo, Vec3 lente) const;

    bool m_Iniciado = false;
    float m_Corte = 0;
    float m_Subida = 0;
    float m_VelocidadeDaSubida = 0;
};

} // namespace KelsaBikeIntegration
