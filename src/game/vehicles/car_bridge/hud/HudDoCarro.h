#pragma once

#include "engine/Prelude.h"

class Vekt_SceneManager;

namespace engine {
class Button;
}

namespace KelsaUI {
class TelaConfiguracoes;
}

namespace KelsaCarIntegration {

/// Shows the area that turns the car's camera only while the player drives, and wires a pause button.
class HudDoCarro : public Behaviour {
public:
    /// Before it is created. The last two are looked for when null.
    void Preencher(Ref<SceneObject> areaDeArraste, Ref<Button> pause, Ref<KelsaUI::TelaConfiguracoes> configuracoes,
                   Ref<Vekt_SceneManager> gerente);
    void Aplicar(bool dirigindo);
    void Pausar();

    void onCreate();
    void onUpdate();
    void onDisable();

private:
    Ref<SceneObject> m_AreaDeArraste;
    Ref<Button> m_Pause;
    Ref<KelsaUI::TelaConfiguracoes> m_Configuracoes;
    Ref<Vekt_SceneManager> m_Gerente;
    std::optional<bool> m_Dirigindo; ///< As last applied.
};

} // namespace KelsaCarIntegration
