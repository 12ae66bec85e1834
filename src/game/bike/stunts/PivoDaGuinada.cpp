/*
 * Claims a bike's one externalYawPivot when it is empty or already this claim's, and on release
 * clears it only if it still holds the claimed point.
 */
#include "game/bike/stunts/PivoDaGuinada.h"

#include "game/bike/physics/BrivoBikeController.h"

namespace KelsaBikeIntegration {

bool PivoDaGuinada::Tomar(Brivo_Pro::BrivoBikeController& moto, Ref<Transform> ponto) {
    if (moto.externalYawPivot && moto.externalYawPivot != m_Meu) return false;
    moto.externalYawPivot = ponto;
    m_Meu = ponto;
    return true;
}

void PivoDaGuinada::Soltar(Brivo_Pro::BrivoBikeController& moto) {
    if (m_Meu && moto.externalYawPivot == m_Meu) moto.externalYawPivot = nullptr;
    m_Meu = nullptr;
}

} // namespace KelsaBikeIntegration
