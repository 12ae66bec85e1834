#include "game/missions/motoca/SombraDoTexto.h"

#include "engine/ui/Label.h"

#include <cmath>

namespace KelsaMissaoMotoca {

void SombraDoTexto::onLateUpdate() {
    if (!Dono) return;
    if (!m_Eu) m_Eu = get<Label>();
    if (!m_Eu) return;
    if (m_Eu->text() != Dono->text()) m_Eu->setText(Dono->text());
    const float alfa = Dono->color().a * k_Opacidade;
    if (std::abs(m_Eu->color().a - alfa) > 0.01f) m_Eu->setAlpha(alfa);
    // Its text, not its object, follows the owner: switched off, this would never switch itself back on.
    const bool ligado = Dono->isActiveAndEnabled();
    if (m_Eu->enabled() != ligado) m_Eu->setEnabled(ligado);
}

} // namespace KelsaMissaoMotoca
