/*
 * Holds a bike still and later gives its settings back, by saving the body's, controller's and
 * drive source's switches in members and overriding them. Freezing and thawing must alternate, as
 * one saved set serves both; m_Congelada turns away a repeated call of either.
 */
#include "game/bike/rider/MotoCongelada.h"

#include "engine/physics/RigidBody.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/LqmBikeDriveSource.h"

namespace KelsaBikeIntegration {

bool MotoCongelada::Congelar(const Ref<RigidBody>& corpo, const Ref<Brivo_Pro::BrivoBikeController>& lqm,
                             const Ref<LqmBikeDriveSource>& ponte) {
    // A second freeze would save the frozen values over the real ones, and thawing would then
    // leave the bike kinematic with its controller off.
    if (m_Congelada) return false;
    m_Congelada = true;
    if (corpo) {
        m_EraCinematico = corpo->isKinematic();
        m_Interpolacao = corpo->isInterpolated();
        m_Deteccao = corpo->isContinuous();
        // A body that was already kinematic keeps its velocities untouched, here and on thawing.
        if (!m_EraCinematico) {
            corpo->setVelocity(Vec3::zero());
            corpo->setAngularVelocity(Vec3::zero());
        }
        corpo->setContinuous(false);
        corpo->setKinematic(true);
        corpo->setInterpolated(false);
    }
    if (lqm) {
        m_LqmLigado = lqm->enabled();
        lqm->setEnabled(false);
    }
    if (ponte) {
        m_Recuperava = ponte->RecuperarMotoPerdida();
        ponte->SetRecuperarMotoPerdida(false);
    }
    return true;
}

bool MotoCongelada::Descongelar(const Ref<RigidBody>& corpo, const Ref<Brivo_Pro::BrivoBikeController>& lqm,
                                const Ref<LqmBikeDriveSource>& ponte, bool reporPose) {
    if (!m_Congelada) return false;
    m_Congelada = false;
    if (lqm) lqm->setEnabled(m_LqmLigado);
    if (ponte) ponte->SetRecuperarMotoPerdida(m_Recuperava);
    if (corpo) {
        if (reporPose) {
            corpo->setPosition(corpo->transform()->position());
            corpo->setRotation(corpo->transform()->rotation());
        }
        corpo->setKinematic(m_EraCinematico);
        corpo->setContinuous(m_Deteccao);
        corpo->setInterpolated(m_Interpolacao);
        // Checked after the kinematic flag is restored, so the zeroes reach a dynamic body and it
        // starts from rest.
        if (!m_EraCinematico) {
            corpo->setVelocity(Vec3::zero());
            corpo->setAngularVelocity(Vec3::zero());
        }
    }
    return true;
}

} // namespace KelsaBikeIntegration
