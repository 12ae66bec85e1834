/*
 * In each late update, looks for active icons of the grid that end below the scroll view's lower
 * edge, and switches the chevron and the badge to match.
 */
#include "game/phone/shell/MaisAbaixo.h"

#include "engine/ui/ScrollView.h"
#include "game/phone/Celular.h"
#include "game/phone/shell/PecasDoMolejo.h"

namespace KelsaCelular {

void MaisAbaixo::onLateUpdate() {
    bool abaixo = false, comAviso = false;
    if (m_Celular && m_Rolagem && m_Rolagem->vertical) {
        const Ref<UiRect> grade = m_Rolagem->content();
        // In the grid's units, downwards from its top.
        const float fundo = grade->position().y + m_Rolagem->viewport()->height() + 0.5f;
        const std::vector<Ref<UiRect>>& icones = m_Celular->m_Icones;
        // Stops at the first hidden icon with a badge, as both marks are settled by then.
        for (size_t i = 0; i < icones.size() && !comAviso; ++i) {
            const Ref<UiRect>& icone = icones[i];
            if (!icone || !icone->object()->activeSelf() || icone->transform()->parent() != grade->transform())
                continue;
            // With the grid scrolled by 50 in a view 340 high, `fundo` is 390.5: an icon at y -300
            // in rows of 100 ends at 400 and counts.
            if (-icone->position().y + m_AlturaDaLinha <= fundo) continue;
            abaixo = true;
            const Ref<Picture> aviso = i < m_Celular->m_Avisos.size() ? m_Celular->m_Avisos[i] : nullptr;
            comAviso = aviso && aviso->object()->activeSelf();
        }
    }
    PecasDoMolejo::Ligar(m_Seta, abaixo);
    PecasDoMolejo::Ligar(m_Aviso, comAviso);
}

} // namespace KelsaCelular
