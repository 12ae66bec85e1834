#pragma once

#include "engine/Prelude.h"
#include "engine/ui/PointerEvent.h"

namespace KelsaCelular {

/// Beside a button: while it is held, repeats an action faster and faster.
class BotaoQueRepete : public Behaviour, public PressListener, public HoverListener {
public:
    // Unscaled seconds.
    static constexpr float k_Espera = 0.45f;
    static constexpr float k_PrimeiroIntervalo = 0.12f;
    static constexpr float k_MenorIntervalo = 0.04f;
    static constexpr float k_Acelera = 0.85f;

    Callback<> AoRepetir;

    /// True, once, when the last press repeated: its click must then do nothing.
    bool EngolirClique() { return std::exchange(m_Repetiu, false); }

    void onPress(PointerEvent&) override;
    void onRelease(PointerEvent&) override { m_Segurando = false; }
    void onPointerExit(PointerEvent&) override { m_Segurando = false; }
    void onUpdate();
    void onDisable() { m_Segurando = m_Repetiu = false; }

private:
    bool m_Segurando = false;
    bool m_Repetiu = false;
    float m_Proximo = 0;
    float m_Intervalo = k_PrimeiroIntervalo;
};

} // namespace KelsaCelular
