#pragma once

#include "engine/Prelude.h"

namespace KelsaPersonagem {

class CustomizacaoDoPersonagem;

/// Puts the chosen head and bag accessories on a base model.
class VestirAcessoriosDoBase : public Behaviour {
public:
    /// Re-dresses the bag so that its model fits the top now worn.
    void AjustarAoTronco();
    /// Remembers the outfit and lays its pictures on the worn accessories.
    void VestirTexturas(const CustomizacaoDoPersonagem* c);
};

} // namespace KelsaPersonagem
