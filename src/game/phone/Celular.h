#pragma once

#include "engine/Prelude.h"

namespace KelsaCelular {

/// The player's phone.
class Celular : public Behaviour {
public:
    static Ref<Celular> Instancia();
    bool Ligado() const;
};

} // namespace KelsaCelular
