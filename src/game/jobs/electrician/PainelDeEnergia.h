#pragma once

#include "engine/Prelude.h"

namespace KelsaEletricista {

/// The electrician's power panel.
class PainelDeEnergia : public Behaviour {
public:
    static Ref<PainelDeEnergia> Instancia();
    bool Aberto() const;
};

} // namespace KelsaEletricista
