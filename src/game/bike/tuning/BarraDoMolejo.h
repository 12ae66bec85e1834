#pragma once

#include "engine/Prelude.h"

namespace KelsaCelular {

/// The body spring's adjust bar across the top of the screen while riding.
class BarraDoMolejo : public Behaviour {
public:
    static Ref<BarraDoMolejo> Instancia();
    /// Switched on, whether or not something covers it now.
    bool Ativa() const;
    /// Switches it off.
    void Esconder();
};

} // namespace KelsaCelular
