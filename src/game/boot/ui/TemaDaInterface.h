#pragma once

#include "engine/Prelude.h"

namespace engine {
class Button;
class Graphic;
class Label;
} // namespace engine

namespace KelsaUI {

/// The light or dark theme. Screens built in code paint through `Cor`; as a component it recolours a whole screen.
class TemaDaInterface : public Behaviour {
public:
    static constexpr int kOrder = 1; // After the screen has made its run-time rows, so that they are recorded too.
    static constexpr std::string_view Chave = "KelsaUI.TemaEscuro";

    /// Never recoloured.
    std::vector<Ref<Graphic>> m_ArteFixa;

    static bool Escuro();
    /// The colour to paint with in the current theme: the dark one turns greys over and leaves real colours alone.
    static Color Cor(Color original);
    /// Switches the theme, saves it and repaints every live component.
    static void Alternar();

    void Preencher(Ref<SceneObject> raiz, Ref<Button> botao, Ref<Label> rotulo);
    void Aplicar();

    void onCreate();
    void onDestroy();

private:
    struct CorOriginal {
        Ref<Graphic> Grafico;
        Color Cor;
    };

    Ref<SceneObject> Raiz() const { return m_Raiz ? m_Raiz : object(); }
    bool EhArte(const Ref<Graphic>& grafico) const;
    void Capturar();

    Ref<SceneObject> m_Raiz;
    Ref<Button> m_Botao;
    Ref<Label> m_Rotulo;
    std::vector<CorOriginal> m_Cores;
    bool m_Capturado = false;
};

} // namespace KelsaUI
