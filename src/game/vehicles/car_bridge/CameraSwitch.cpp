// Hands the picture from the character's camera to the cars' one, and back.

#include "engine/audio/SoundListener.h"
#include "engine/render/Camera.h"
#include "framework/onfoot/camera/CameraControls.h"
#include "framework/onfoot/camera/CharacterCamera.h"
#include "game/car/Vekt_SceneManager.h"
#include "game/car/camera/Vekt_Camera.h"
#include "game/vehicles/Frota.h"
#include "game/vehicles/car_bridge/Comum.h"
#include "game/vehicles/services/CameraDoCarroSemParede.h"

namespace KelsaCarIntegration {
namespace {

using KelsaVeiculos::Frota;

/// Of the body's largest half-extent.
constexpr float k_DistanciaPorExtensao = 2.75f, k_AlturaPorExtensao = 0.65f;

/// The chase view as it was before any car changed it.
struct CameraOriginal {
    Vec3 offset;
    bool travaX;
    bool oclusao;
    float distancia;
    float altura;
};

// Filled by the first car that resolves the camera while nobody is being filmed, and left alone
// until the statics are reset. Cars that come later would otherwise save a view that another had
// already changed.
Static<std::optional<CameraOriginal>> s_Original;
/// The car whose driver is being filmed.
Static<Ref<VektDriveSource>> s_Filmado;

// Each part is tested, since they stay null when no camera was following the driver at the switch.
void LigarCameraDoPersonagem(const estado::Cameras& cameras, bool ligada) {
    if (cameras.lente) cameras.lente->setEnabled(ligada);
    if (cameras.ouvido) cameras.ouvido->setEnabled(ligada);
    if (cameras.seguidora) cameras.seguidora->setEnabled(ligada);
    if (cameras.comandos) cameras.comandos->setEnabled(ligada);
}

/// The world must look the same from the car as on foot: only the framing is the car camera's own.
void CopiarAImagem(const Camera& de, Camera& para) {
    CameraSettings imagem = de.settings();
    // The car camera's own field of view and near plane go into the copy before its whole settings
    // block is overwritten; read afterwards, they would already be lost.
    imagem.fieldOfView = para.fieldOfView;
    imagem.nearPlane = para.nearPlane;
    para.settings() = imagem;
}

} // namespace

void VektDriveSource::ReiniciarEstaticos() {
    s_Original.reset();
    *s_Filmado = nullptr;
}

// Prefers the scene manager's active camera to the one the fleet knows. While any car is being
// filmed it stops after noting the camera, as the steps below would switch off the picture in use.
void VektDriveSource::ResolverCameraDoCarro() {
    if (!m_UsarCameraDoCarro) return;
    const Ref<Vekt_SceneManager> gerente = Frota::GerenteVkt();
    const Ref<Vekt_Camera> camera =
        gerente && gerente->activePlayerCamera ? gerente->activePlayerCamera : Frota::CameraVkt();
    m_Cameras.doCarro = camera;
    if (!camera || *s_Filmado) return;

    KelsaVeiculos::CameraDoCarroSemParede::Garantir(camera);
    if (!s_Original.has_value())
        s_Original.emplace(CameraOriginal{camera->TPSOffset, camera->TPSLockX, camera->useOcclusion,
                                          camera->TPSDistance, camera->TPSHeight});
    camera->TPSAutoFocus = false;
    camera->object()->setActive(false);
}

void VektDriveSource::TrocarParaCameraDoCarro() {
    if (!m_Cameras.doCarro) ResolverCameraDoCarro();
    const Ref<Vekt_Camera> camera = m_Cameras.doCarro;
    if (!camera) return;
    // The character's camera is looked up at each switch, and its parts are kept so that the way
    // back turns on the same ones. Without a driver or a follower, the car camera still takes
    // over.
    if (const auto seguidora = m_Piloto ? onfoot::CharacterCamera::following(m_Piloto) : nullptr) {
        m_Cameras.seguidora = seguidora;
        m_Cameras.comandos = seguidora->get<onfoot::CameraControls>();
        m_Cameras.lente = seguidora->get<Camera>();
        m_Cameras.ouvido = seguidora->get<SoundListener>();
        LigarCameraDoPersonagem(m_Cameras, false);
    }
    *s_Filmado = this;
    camera->object()->setActive(true);
    if (m_Cameras.lente && camera->actualCamera) CopiarAImagem(*m_Cameras.lente, *camera->actualCamera);
    AjustarCamera();
    camera->SetTarget(m_Car);
}

void VektDriveSource::AjustarCamera() {
    Vekt_Camera& camera = *m_Cameras.doCarro;
    const float extensao = math::max(m_Cameras.extensaoDoCorpo, 0.5f);
    // A body with a half-extent of 2 m is filmed from 5.5 m away and 1.3 m up, before the height
    // corrections. The floor of 0.5 m keeps a tiny or unmeasured body from putting the lens inside
    // the car.
    camera.TPSDistance = m_DistanciaDaCamera > 0 ? m_DistanciaDaCamera : k_DistanciaPorExtensao * extensao;
    camera.TPSHeight = (m_AlturaDaCamera > 0 ? m_AlturaDaCamera : k_AlturaPorExtensao * extensao) +
                       (m_CorrigirAlturaDaCamera ? math::max(m_Cameras.alturaDoCorpo, 0) : 0) + m_AlturaExtraDaCamera;
    // Only the offset is put back here. The other saved values return when the driver leaves, in
    // `TrocarParaCameraDoPersonagem`.
    if (s_Original.has_value()) camera.TPSOffset = s_Original.value().offset;

    camera.useHoodCameraMode = camera.muffleInWheelCamera = camera.TPSAutoFocus = false;
    camera.useWheelCameraMode = camera.useFixedCameraMode = camera.useCinematicCameraMode = true;
    // The distance and height set above belong to the chase view, so a camera left in first person
    // is moved over to it.
    if (camera.cameraMode == Vekt_Camera::CameraMode::FPS) camera.ChangeCamera(Vekt_Camera::CameraMode::TPS);
    if (m_CameraNivelada) camera.TPSLockX = false;
    if (m_CameraSemOclusao) camera.useOcclusion = false;
}

void VektDriveSource::TrocarParaCameraDoPersonagem() {
    // If another car has taken the camera meanwhile, `s_Filmado` names that car and the block
    // below is skipped: restoring the view or hiding the camera would spoil its picture.
    if (*s_Filmado == this) *s_Filmado = nullptr;
    if (const Ref<Vekt_Camera> camera = m_Cameras.doCarro; camera && !*s_Filmado) {
        camera->TPSAutoFocus = false;
        if (const std::optional<CameraOriginal>& original = *s_Original) {
            camera->TPSOffset = original->offset;
            camera->TPSLockX = original->travaX;
            camera->useOcclusion = original->oclusao;
            camera->TPSDistance = original->distancia;
            camera->TPSHeight = original->altura;
        }
        camera->object()->setActive(false);
    }
    LigarCameraDoPersonagem(m_Cameras, true);
    if (m_Cameras.seguidora) m_Cameras.seguidora->snap();
    // Keeps the car camera and the two body measurements, which the next entry needs, and lets go
    // of the character's parts, which are looked up again then.
    m_Cameras = {m_Cameras.doCarro, m_Cameras.extensaoDoCorpo, m_Cameras.alturaDoCorpo};
}

} // namespace KelsaCarIntegration
