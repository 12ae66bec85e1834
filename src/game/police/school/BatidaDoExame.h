#pragma once

#include "engine/Prelude.h"

namespace KelsaAutoEscola {

/// Watches the school car for a crash into something that is not the floor while the exam runs.
class BatidaDoExame : public Behaviour {
public:
    /// A contact normal steeper than this is the floor.
    static constexpr float k_NormalDeChao = 0.6f;

    /// Clears any crash and watches for one at this relative speed or more.
    void Armar(float limiar);
    /// Each crash is told once.
    bool Bateu(float& forca);

    void onContactBegin(const Contact& contato);

private:
    float m_Limiar = 3.5f;
    bool m_Armado = false;
    bool m_Bateu = false;
    float m_Forca = 0;
};

} // namespace KelsaAutoEscola
