#pragma once

#include "engine/Prelude.h"

namespace KelsaControles {

/// No pointer's id. It cannot be -1, which is the mouse's left button.
inline constexpr int k_SemDedo = std::numeric_limits<int>::min();

/// A press or a release, which counts in the frame it happened and in the next.
class Aperto {
public:
    void Marcar() { m_Quadro = Time::frameCount(); }
    void Esquecer() { m_Quadro.reset(); }
    bool Recente() const { return m_Quadro && Time::frameCount() - *m_Quadro < 2; }

    /// Reports it at most once.
    bool Consumir() {
        const bool recente = Recente();
        Esquecer();
        return recente;
    }

private:
    std::optional<int> m_Quadro;
};

} // namespace KelsaControles
