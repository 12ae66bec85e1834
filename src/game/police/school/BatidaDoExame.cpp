/*
 * Keeps the first contact that is hard enough and not against the floor until Bateu collects it,
 * after which another can register.
 */
#include "game/police/school/BatidaDoExame.h"

#include "engine/physics/Contact.h"

namespace KelsaAutoEscola {

void BatidaDoExame::Armar(float limiar) {
    m_Bateu = false;
    m_Forca = 0;
    m_Armado = true;
    m_Limiar = std::max(limiar, 0.1f);
}

bool BatidaDoExame::Bateu(float& forca) {
    forca = m_Forca;
    if (!m_Bateu) return false;
    m_Bateu = false;
    return true;
}

void BatidaDoExame::onContactBegin(const Contact& contato) {
    if (!m_Armado || m_Bateu) return;
    const float s = contato.relativeVelocity.length();
    if (s < m_Limiar) return;
    for (const ContactPoint& ponto : contato.points) {
        // A wall's normal, with y near 0, passes; a floor or ceiling, near 1 or -1, does not.
        if (std::abs(ponto.normal.y) < k_NormalDeChao) {
            m_Bateu = true;
            m_Forca = s;
            return;
        }
    }
}

} // namespace KelsaAutoEscola
