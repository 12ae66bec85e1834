#pragma once

#include "engine/Prelude.h"

namespace KelsaUI {

/// Counts the frames of the city's first minute on a start whose graphics the player never chose, and turns the
/// quality down to "Baixo" when the machine drew too few of them: the tier of a computer is a guess.
class PrimeiroMinuto : public Behaviour {
public:
    static constexpr float k_Duracao = 60;        ///< Real seconds.
    static constexpr float k_QuadrosMinimos = 20; ///< A second.

    /// Once a run, and only on a clock of the wall: a script's clock draws at whatever rate it is told.
    static void Vigiar();

    void onUpdate();

private:
    double m_Inicio = 0;
    int m_Quadros = 0;
};

} // namespace KelsaUI
