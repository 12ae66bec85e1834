/*
 * Overwrites the minimap arrow's turn in each late update from the flat heading of the active
 * player's character, keeping the panel's own tilt in x and y.
 */
#include "game/jobs/dispatch/SetaDoMinimapa.h"

#include "engine/ui/UiRect.h"
#include "framework/minimap/HalvikMarksCanvas.h"
#include "framework/minimap/HalvikMarksSystem.h"
#include "game/character/JogadorAtivo.h"

namespace KelsaDelivery {

void SetaDoMinimapa::onLateUpdate() {
    const auto sistema = minimap::HalvikMarksSystem::Instance();
    const auto canvas = minimap::HalvikMarksCanvas::Instance();
    if (!sistema || !canvas || !canvas->Minimap.Panel || !canvas->Minimap.PlayerIndicator) return;
    if (!m_Personagem || !m_Personagem->object()->activeInHierarchy())
        m_Personagem = KelsaPersonagem::JogadorAtivo::Raiz();
    if (!m_Personagem) return;
    const Vec3 frente = m_Personagem->forward().flat();
    // A character facing straight up or down has no heading, so the arrow keeps its last turn.
    if (frente.lengthSquared() < 0.0001f) return;

    const bool mapaGira = sistema->minimapMode == minimap::MinimapMode::RotateMap && sistema->PlayerController();
    const float referencia = mapaGira ? sistema->PlayerController()->eulerAngles().y : 0;
    const Vec3 painel = canvas->Minimap.Panel->transform()->eulerAngles();
    // Facing +x is a heading of 90: a still map gives -90, and a map already turned by 90 gives 0.
    const float giro = referencia - math::atan2Deg(frente.x, frente.z);
    canvas->Minimap.PlayerIndicator->transform()->setEulerAngles(painel.withZ(giro));
}

} // namespace KelsaDelivery
