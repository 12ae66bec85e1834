#pragma once

#include "engine/Prelude.h"

namespace KelsaTrabalhos {

/// Takes returned work vehicles out of the city once nobody uses them.
class ZeladorDosVeiculosDeTrabalho : public Behaviour {
public:
    static void Garantir();

    void onUpdate();

private:
    float m_Proxima = 0;
};

} // namespace KelsaTrabalhos
