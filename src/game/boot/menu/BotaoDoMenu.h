#pragma once

#include "engine/Prelude.h"

namespace engine {
class Label;
class UiRect;
} // namespace engine

namespace KelsaUI {

/// The "MENU" button that the settings pages get in the city. It wants a second tap before it leaves.
class BotaoDoMenu : public Behaviour {
public:
    /// Squeezes one in beside each pair of "Restaurar" and "Aplicar" that has none yet. Returns how many.
    static int ColocarBotoes(const SceneEntity& tela);

    void onUpdate();

private:
    static bool Colocar(Ref<UiRect> restaurar, Ref<UiRect> aplicar);
    void AoClicar();
    bool Armado() const { return Time::real() < m_ArmadoAte; }

    Ref<Label> m_Rotulo;
    double m_ArmadoAte = 0;
};

} // namespace KelsaUI
