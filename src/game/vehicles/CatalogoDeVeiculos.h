#pragma once

#include "engine/Prelude.h"

namespace KelsaVeiculos {

/// Every vehicle that the player can have.
class CatalogoDeVeiculos : public Resource {
public:
    struct Veiculo {
        std::string Nome;
    };

    static Asset<CatalogoDeVeiculos> Carregar();
    /// Null for an unknown id.
    const Veiculo* Achar(std::string_view id) const;
};

} // namespace KelsaVeiculos
