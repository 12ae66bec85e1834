/*
 * Finds the rigid body of the bike a camera follows, so that derived corrections can tell it from
 * obstacles and read its velocity. They have to call AcharAMoto before the other two methods.
 */
#pragma once

#include "engine/Prelude.h"

#include "engine/physics/RigidBody.h"
#include "framework/camera_rig/CameraExtension.h"
#include "framework/camera_rig/VirtualCamera.h"

namespace KelsaBikeIntegration {

/// A camera correction that must not mistake the filmed bike for an obstacle.
class ExtensaoDaCameraDaMoto : public camera_rig::CameraExtension {
protected:
    void AcharAMoto(const camera_rig::VirtualCamera& camera) {
        // The search up the hierarchy runs again only when the follow target changes.
        if (camera.follow == m_Dono) return;
        m_Dono = camera.follow;
        m_Moto = m_Dono ? m_Dono->getInParent<RigidBody>() : nullptr;
    }
    // Without a bike nothing matches, not even a collider that has no body.
    bool EhAMoto(Ref<RigidBody> corpo) const { return m_Moto && corpo == m_Moto; }
    Vec3 VelocidadeDaMoto() const { return m_Moto ? m_Moto->velocity() : Vec3(); }

private:
    Ref<Transform> m_Dono;
    Ref<RigidBody> m_Moto;
};

} // namespace KelsaBikeIntegration
