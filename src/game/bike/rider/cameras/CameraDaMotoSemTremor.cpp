/*
 * Keeps a substitute camera target that takes its position from the cameras' original target and
 * its rotation from the bike's Rotator. Garantir adds the component and calls Montar, which
 * records the original and finds or makes the substitute. Each late update then poses it before
 * pointing the cameras at it.
 */
#include "game/bike/rider/cameras/CameraDaMotoSemTremor.h"

#include "framework/camera_rig/VirtualCamera.h"
#include "game/bike/physics/BrivoBikeController.h"
#include "game/bike/rider/cameras/CamerasDaMoto.h"

namespace KelsaBikeIntegration {
namespace {

constexpr const char* k_NomeDoAlvo = "Alvo da camera (sem tremor)";

} // namespace

void CameraDaMotoSemTremor::Garantir(SceneObject& raiz, Ref<Brivo_Pro::BrivoBikeController> moto) {
    if (moto && moto->bikeReferences.Rotator)
        raiz.getOrAdd<CameraDaMotoSemTremor>()->Montar(moto->bikeReferences.Rotator);
}

void CameraDaMotoSemTremor::Montar(Ref<Transform> rotator) {
    const Ref<camera_rig::VirtualCamera> principal = CamerasDaMoto::Principal(*object());
    // Once swapped, the main camera follows the substitute; without this test a second call would
    // record it as its own original.
    if (principal && principal->follow && principal->follow != m_Alvo) m_Original = principal->follow;
    if (!m_Original) return;
    m_Rotator = rotator;
    m_Alvo = rotator->find(k_NomeDoAlvo);
    if (!m_Alvo) m_Alvo = SceneObject::create(k_NomeDoAlvo, rotator)->transform();
    getAllInChildren(m_Cameras, Inactive::Include);
    onLateUpdate();
}

void CameraDaMotoSemTremor::onLateUpdate() {
    if (!m_Original || !m_Rotator || !m_Alvo) return;
    Posicionar();
    TrocarOsAlvos();
}

void CameraDaMotoSemTremor::Posicionar() {
    m_Alvo->setPose(m_Original->position(), m_Rotator->rotation());
}

// Repeated each frame, so a camera set back to the original is caught again. Other targets are
// left alone.
void CameraDaMotoSemTremor::TrocarOsAlvos() {
    for (const Ref<camera_rig::VirtualCamera>& camera : m_Cameras) {
        if (!camera) continue;
        if (camera->follow == m_Original) camera->follow = m_Alvo;
        if (camera->lookAt == m_Original) camera->lookAt = m_Alvo;
    }
}

} // namespace KelsaBikeIntegration
