#pragma once

#include "engine/ui/PointerEvent.h"
#include "game/controls/Aperto.h"

namespace KelsaControles {

/// Beside a button: acts once after a long hold, and lets the owner swallow the click that ends it.
class ApertoLongo : public Behaviour, public PressListener {
public:
    float Segundos = 2; ///< Unscaled.
    Callback<> AoSegurar;

    bool Segurando() const { return m_Dedo != k_SemDedo; }
    /// The owner's click handler asks this first, and ignores the click when it is true.
    bool GastarOClique() { return std::exchange(m_GastarOClique, false); }

    void onPress(PointerEvent& evento) override;
    void onRelease(PointerEvent& evento) override;
    void onUpdate();
    void onDisable();

private:
    int m_Dedo = k_SemDedo;
    float m_Desde = 0;
    bool m_Disparou = false;
    bool m_GastarOClique = false;
};

} // namespace KelsaControles
