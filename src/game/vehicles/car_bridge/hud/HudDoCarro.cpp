/*
 * Follows whether the scene manager has an active player vehicle and shows the drag area to match.
 * onUpdate polls that state and calls Aplicar on a change, while the pause button and the settings
 * screen work through Pausa. Leaving the car or disabling this component also lifts the pause.
 */
#include "game/vehicles/car_bridge/hud/HudDoCarro.h"

#include "engine/ui/Button.h"
#include "game/boot/Pausa.h"
#include "game/boot/settings/TelaConfiguracoes.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_SceneManager.h"

namespace KelsaCarIntegration {

using KelsaControles::Pausa;

void HudDoCarro::Preencher(Ref<SceneObject> areaDeArraste, Ref<Button> pause,
                           Ref<KelsaUI::TelaConfiguracoes> configuracoes, Ref<Vekt_SceneManager> gerente) {
    m_AreaDeArraste = areaDeArraste;
    m_Pause = pause;
    m_Configuracoes = configuracoes;
    m_Gerente = gerente;
}

void HudDoCarro::onCreate() {
    if (m_Pause) m_Pause->clicked.add(this, &HudDoCarro::Pausar);
    if (!m_Gerente) m_Gerente = Find::first<Vekt_SceneManager>();
    if (!m_Configuracoes) m_Configuracoes = Find::first<KelsaUI::TelaConfiguracoes>(Inactive::Include);
}

void HudDoCarro::onUpdate() {
    const bool dirigindo = m_Gerente && m_Gerente->activePlayerVehicle;
    // m_Dirigindo starts empty, which differs from both true and false, so the first frame applies
    // the state even when nobody drives.
    if (std::exchange(m_Dirigindo, dirigindo) != dirigindo) Aplicar(dirigindo);
    Pausa::VigiarOFechamento(m_Configuracoes);
}

void HudDoCarro::onDisable() {
    Pausa::Despausar();
}

void HudDoCarro::Aplicar(bool dirigindo) {
    if (m_AreaDeArraste) m_AreaDeArraste->setActive(dirigindo);
    if (!dirigindo) Pausa::Despausar();
}

void HudDoCarro::Pausar() {
    Pausa::Pausar(m_Configuracoes);
}

} // namespace KelsaCarIntegration
