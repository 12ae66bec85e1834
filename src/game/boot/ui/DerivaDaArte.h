#pragma once

#include "engine/Prelude.h"

namespace KelsaUI {

/// Moves a still illustration slowly in and out, and from side to side, so that a screen behind it looks alive.
class DerivaDaArte : public Behaviour {
public:
    static constexpr float k_Ciclo = 36;          ///< Seconds of a slow zoom in and out.
    static constexpr float k_CicloDoLado = 58;    ///< Seconds of a slide to one side and the other.
    static constexpr float k_MenorEscala = 1.03f; ///< Over 1, so that no edge of the picture ever shows.
    static constexpr float k_MaiorEscala = 1.09f;
    static constexpr float k_Lado = 0.35f; ///< How far from the middle the zoom's centre swings.

    void onUpdate();
};

} // namespace KelsaUI
