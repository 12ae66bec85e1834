/*
 * Follows the quality level by polling: each update compares it with the values last applied, and
 * a difference makes Escolher set the body's drawn mesh and shadow mesh again.
 */
#include "game/character/outfit/CorpoLeve.h"

#include "engine/render/Mesh.h"
#include "engine/render/Quality.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/character/outfit/PecasDoBase.h"
#include "game/character/outfit/TexturaDoPersonagem.h"
#include "game/character/outfit/VestirAsPecas.h"

namespace KelsaPersonagem {

void CorpoLeve::onEnable() {
    Escolher();
}

void CorpoLeve::onUpdate() {
    // A missing m_Corpo also leads to Escolher, so a body renderer that turns up later is still
    // found.
    if (Quality::current().coarseRide != m_Leve || Quality::current().lightCasters != m_Sombra || !m_Corpo) Escolher();
}

void CorpoLeve::Escolher() {
    const bool leve = Quality::current().coarseRide;
    if (const Ref<VestirAsPecas> pecas = get<VestirAsPecas>()) {
        pecas->SetLeveNoBaixo(true);
        m_Leve = leve;
        m_Sombra = Quality::current().lightCasters;
        return;
    }
    if (!m_Corpo) {
        m_Corpo = TexturaDoPersonagem::RendererDoBase(object());
        // Taken once, when the renderer is found, so the full mesh is still known while the light
        // copy is drawn.
        m_Completo = m_Corpo ? m_Corpo->mesh() : Asset<Mesh>();
    }
    m_Leve = leve;
    m_Sombra = Quality::current().lightCasters;
    if (!m_Corpo || !m_Completo) return;
    const Asset<Mesh> agora = m_Corpo->mesh();
    const Asset<Mesh> copia = PecasDoBase::CorpoLeve(m_Completo);
    // Leaving here also keeps the shadow mesh as the other system has it.
    if (agora.get() != m_Completo.get() && agora.get() != copia.get()) return;
    const Asset<Mesh>& mostrar = leve ? copia : m_Completo;
    if (agora.get() != mostrar.get()) m_Corpo->setMesh(mostrar);
    m_Corpo->setShadowMesh(m_Sombra && !leve ? copia : nullptr);
}

} // namespace KelsaPersonagem
