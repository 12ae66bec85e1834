#pragma once

#include "game/phone/shell/AppDoCelular.h"

namespace KelsaCelular {

/// Takes photos with the phone in the character's hand.
class AppCamera : public AppDoCelular {
public:
    /// Whether the player is offered it.
    static constexpr bool k_Ativa = false;

    Ref<Button> m_BotaoDisparo;
    Ref<Picture> m_Flash;
    Ref<Label> m_Legenda;
    Ref<SceneObject> m_Visor;

    bool Disponivel() override { return k_Ativa; }
    void AoHospedar() override;
    void AoAbrir() override;
    void AoFechar() override;
    void Disparar();

private:
    Routine Fotografar();
    Routine Piscar();
    void MostrarOCelular(bool mostrar);

    bool m_Fotografando = false;
};

} // namespace KelsaCelular
