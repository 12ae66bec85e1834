#pragma once

#include "engine/Prelude.h"

#include "engine/ui/Ui.h"

namespace KelsaUI {

/// Warns that leaving for the menu loses the money of a getaway. It closes by itself when there is none left.
class AvisoDaFuga : public Behaviour {
public:
    /// Hidden.
    static Ref<AvisoDaFuga> Montar(const SceneEntity* pai);

    /// `aoSair` runs if the player leaves all the same.
    void Mostrar(Callback<> aoSair);
    void Fechar();

    void onUpdate();
    /// The tap that opened it must not also answer it.
    bool AvisoTravado() const;

private:
    void MontarTextos(const Picture& cartao);
    void MontarBotoes(const Picture& cartao);
    void Continuar();
    void Sair();

    Ref<Label> m_ValorDoAviso;
    Callback<> m_AoSairDoAviso;
    float m_AvisoAbertoEm = 0;
};

} // namespace KelsaUI
