#pragma once

#include "engine/Prelude.h"

namespace engine {
class ActionSet;
}

namespace onfoot {
class ActionInput;
}

namespace KelsaControles {

/// On a phone, keeps the walker's actions listening to the right devices: the on-screen gamepad, and the keyboard too
/// once there is one. It also logs the whole state of that input once, for reports of a stick that does not walk.
class ToqueAPeNoCelular : public Behaviour {
public:
    static void Garantir();

    void onCreate();
    void onUpdate() { Corrigir(); }

private:
    void AoCarregarCena(Scene cena, LoadMode modo);
    Ref<onfoot::ActionInput> Achar();
    void Corrigir();
    void ComoNoPC(ActionSet& acoes);
    Routine Sondar();
    std::string Sonda();

    Ref<onfoot::ActionInput> m_Entrada;
    float m_ProximaBusca = 0;
    int m_Correcoes = 0;
    bool m_JaContou = false;
};

} // namespace KelsaControles
