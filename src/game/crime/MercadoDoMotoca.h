#pragma once

#include "engine/Prelude.h"

namespace KelsaXJ6 {

/// The black market's screen beside the seller.
class MercadoDoMotoca : public Behaviour {
public:
    bool Aberto() const;
    /// `fechar` runs when the screen closes.
    void Mostrar(Callback<> fechar);
    void Fechar();
};

} // namespace KelsaXJ6
