#pragma once

#include "engine/Prelude.h"
#include "engine/ui/PointerEvent.h"

namespace engine {
class Picture;
}

namespace KelsaLuzes {

/// One of the three buttons of `BotoesDoPisca`.
class BotaoDoPisca : public Behaviour, public PressListener {
public:
    static constexpr Color k_Fundo{0.12f, 0.13f, 0.16f, 0.85f};
    static constexpr Color k_IconeApagado{1, 1, 1, 0.9f};

    /// `qual` is -1 for left, 0 for the hazard and 1 for right.
    void Iniciar(int qual, Ref<Picture> fundo, Ref<Picture> icone);
    /// `ligado`: this button's own signal is on. `pisca`: its side blinks. `aceso`: the blink is in its lit half.
    void Pintar(bool ligado, bool pisca, bool aceso, bool conjugada);
    /// A duplicate that goes away without taking the set with it.
    void Descartar();
    bool Sobra() const { return m_Sobra; }

    void onPress(PointerEvent&) override;
    void onRelease(PointerEvent& evento) override;
    void onDestroy();

private:
    int m_Qual = 0;
    Ref<Picture> m_Fundo;
    Ref<Picture> m_Icone;
    int m_Pintado = -1;
    bool m_Sobra = false;
};

} // namespace KelsaLuzes
