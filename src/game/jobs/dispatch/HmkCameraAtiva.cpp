/*
 * Feeds the minimap a target and a camera. `Seguir` runs in both update passes and moves a helper
 * transform that has the player's position and the camera's heading, while `Conferir` runs at
 * intervals and tells the minimap system only about changes.
 */
#include "game/jobs/dispatch/HmkCameraAtiva.h"

#include "engine/render/Camera.h"
#include "framework/minimap/HalvikMarksSystem.h"
#include "game/character/JogadorAtivo.h"
#include "game/jobs/dispatch/SetaDoMinimapa.h"
#include "game/police/CameraDaViatura.h"

namespace KelsaDelivery {
namespace {

using KelsaPersonagem::JogadorAtivo;

constexpr float k_MenorIntervalo = 0.05f;

} // namespace

void HmkCameraAtiva::onStart() {
    // Must be read before `Seguir`, which fills `m_Jogador` itself; later, a player it had found
    // would pass for a fixed one.
    m_FixoNoInspetor = bool(m_Jogador);
    if (m_GirarPelaCamera)
        m_Referencia = SceneObject::create("Hmk Referencia (posicao do jogador, giro da camera)", this)->transform();
    getOrAdd<SetaDoMinimapa>();
    Seguir();
    if (!m_Jogador)
        Log::info(
            "[Entrega] o personagem do jogador ainda nao existe; o minimapa comeca a segui-lo assim que ele aparecer.");
    Conferir();
}

void HmkCameraAtiva::onUpdate() {
    Seguir();
    if (Time::unscaledNow() >= m_Proxima) Conferir();
}

void HmkCameraAtiva::Seguir() {
    if (const Ref<Transform> ativo = JogadorAtivo::Raiz(); ativo && !m_FixoNoInspetor) m_Jogador = ativo;
    if (!m_Referencia || !m_Jogador) return;
    // Prefers the camera last given to the minimap, so map and indicators agree, until that camera
    // is disabled.
    const Ref<Camera> camera = m_Ultima && m_Ultima->isActiveAndEnabled() ? m_Ultima : Camera::main();
    // Only the heading is taken, so the camera's tilt does not reach the map. Without a camera the
    // player's own heading serves.
    const float giro = (camera ? camera->transform() : m_Jogador)->eulerAngles().y;
    m_Referencia->setPose(m_Jogador->position(), Quat::euler(0, giro, 0));
}

void HmkCameraAtiva::Conferir() {
    const auto sistema = minimap::HalvikMarksSystem::Instance();
    // Leaves `m_Proxima` alone, so the check repeats on the next update until the system exists.
    if (!sistema) return;
    m_Proxima = Time::unscaledNow() + math::max(m_Intervalo, k_MenorIntervalo);
    const Ref<Transform> seguido = m_Referencia ? m_Referencia : m_Jogador;
    if (seguido && sistema->PlayerController() != seguido) sistema->ChangePlayerController(seguido);

    Ref<Camera> camera = ZavivuvAzuv::CameraDaViatura::CameraNaTela();
    if (!camera) camera = Camera::main();
    if (!camera || camera == m_Ultima) return;
    m_Ultima = camera;
    sistema->ChangePlayerCamera(camera);
}

} // namespace KelsaDelivery
