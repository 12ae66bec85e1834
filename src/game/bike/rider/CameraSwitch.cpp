// Hands the picture from the character's camera to the bike's and back. The blends run after both have had their say.

#include "engine/render/Camera.h"
#include "framework/onfoot/camera/CameraControls.h"
#include "framework/onfoot/camera/CharacterCamera.h"
#include "game/bike/rider/Comum.h"
#include "game/boot/settings/ConfiguracoesGraficas.h"
#include "game/character/PrimeiraPessoa.h"

namespace KelsaBikeIntegration {
namespace {

// In seconds, for the whole fade: a frame of 0.035 s moves the focus weight by 0.1.
constexpr float k_TempoDoFoco = 0.35f;
constexpr float k_FocoAcimaDoQuadril = 0.25f;

} // namespace

bool LqmBikeDriveSource::CameraNaMoto() const {
    return m_BikeCameraRoot && m_BikeCameraRoot->activeInHierarchy();
}

void LqmBikeDriveSource::SetBikeCameraActive(bool ativa) {
    if (m_BikeCameraRoot && m_BikeCameraRoot->activeSelf() != ativa) m_BikeCameraRoot->setActive(ativa);
}

// With nobody following the character, the references stay as they were and the blend has only an
// earlier main camera to work with.
void LqmBikeDriveSource::SwitchToBikeCamera(Personagem personagem) {
    if (const Ref<onfoot::CharacterCamera> seguidora = onfoot::CharacterCamera::following(personagem)) {
        m_Camera.main = seguidora->get<Camera>();
        m_Camera.controller = seguidora;
        m_Camera.handler = seguidora->get<onfoot::CameraControls>();
        seguidora->setEnabled(false);
        if (m_Camera.handler) m_Camera.handler->setEnabled(false);
    }
    // Records the view before the bike's camera is switched on, so the blend leaves from what was
    // last on screen.
    StartCameraBlend();
    SetBikeCameraActive(true);
}

void LqmBikeDriveSource::RestoreCharacterCamera() {
    // A blend still running keeps its own start and clock.
    if (m_Camera.controller && !m_Camera.blending) StartCameraBlend();
    // Read before the lines below clear what it looks at. A second call finds nothing held, so the
    // settings are not applied again.
    const bool filmava =
        m_Camera.controller || m_Camera.handler || (m_BikeCameraRoot && m_BikeCameraRoot->activeSelf());
    SetBikeCameraActive(false);
    if (filmava) KelsaUI::ConfiguracoesGraficas::Reaplicar(false);
    if (const auto seguidora = std::exchange(m_Camera.controller, nullptr)) {
        seguidora->setEnabled(true);
        seguidora->snap();
    }
    if (const auto comandos = std::exchange(m_Camera.handler, nullptr)) comandos->setEnabled(true);
}

// The main camera stays referenced after the character's camera is restored, which lets the blend
// back run. A duration near zero means a plain cut.
void LqmBikeDriveSource::StartCameraBlend() {
    if (!m_Camera.main || m_CameraBlendDuration <= 0.0001f) return;
    m_Camera.blendFrom = m_Camera.main->transform()->pose();
    m_Camera.blendFromFov = m_Camera.main->fieldOfView;
    m_Camera.blendTime = 0;
    m_Camera.blending = true;
}

void LqmBikeDriveSource::UpdateCameraBlend() {
    if (!m_Camera.blending || !m_Camera.main) return;
    m_Camera.blendTime += Time::delta();
    // On the frame that reaches the full duration the camera is left untouched, so the blend ends
    // exactly on the live view.
    m_Camera.blending = m_Camera.blendTime < m_CameraBlendDuration;
    if (!m_Camera.blending) return;
    Camera& camera = *m_Camera.main;
    const float peso = math::smooth01(m_Camera.blendTime / m_CameraBlendDuration);
    // The start is fixed but the target is read afresh each frame, so the blend closes in on a
    // camera that keeps moving.
    const Pose mostrada = Misturar(m_Camera.blendFrom, camera.transform()->pose(), peso);
    camera.transform()->setPose(mostrada.position, mostrada.rotation);
    camera.fieldOfView = math::lerp(m_Camera.blendFromFov, camera.fieldOfView, peso);
}

void LqmBikeDriveSource::UpdateFallCameraFocus() {
    // From his own eyes, the way to his hips is down his neck.
    const bool focar =
        m_State == RideState::Falling && m_Camera.fallFocusHips && !KelsaPersonagem::PrimeiraPessoa::Ligada();
    m_Camera.fallFocusWeight = math::moveTowards(m_Camera.fallFocusWeight, focar ? 1 : 0, PassoDe(k_TempoDoFoco));
    // The hips are held until the weight has faded to zero, because the turn below still needs
    // them on the way out.
    if (m_Camera.fallFocusWeight <= 0 && !focar) m_Camera.fallFocusHips = nullptr;
    if (m_Camera.fallFocusWeight <= 0 || !m_Camera.main || !m_Camera.fallFocusHips) return;

    Transform& camera = *m_Camera.main->transform();
    const Vec3 direcao = Acima(m_Camera.fallFocusHips->position(), k_FocoAcimaDoQuadril) - camera.position();
    // Within a centimetre of the target the direction is too short to give a steady rotation.
    if (direcao.length() >= 0.01f)
        camera.setRotation(slerp(camera.rotation(), Quat::look(direcao), math::smooth01(m_Camera.fallFocusWeight)));
}

} // namespace KelsaBikeIntegration
