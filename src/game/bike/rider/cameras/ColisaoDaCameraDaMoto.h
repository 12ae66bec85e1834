#pragma once

#include "engine/Prelude.h"

#include "engine/physics/Queries.h"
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
    /// With `perto`, the static world is taken from what it keeps round the line.
    std::optional<RayHit> Bate(Vec3 de, Vec3 ate, float raio, Physics::NearbyStatics* perto = nullptr) const;
    float MenorSubida(Vec3 alvo, Vec3 lente) const;

    bool m_Iniciado = false;
    float m_Corte = 0;
    float m_Subida = 0;
    float m_VelocidadeDaSubida = 0;
    /// Round the line from him to the lens, which both corrections sweep every frame.
    Physics::NearbyStatics m_PertoDaLinha;
};

} // namespace KelsaBikeIntegration
