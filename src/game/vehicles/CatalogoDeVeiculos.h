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
    /// Starts loading the chosen vehicle; null when there is none that the player may use.
    static std::shared_ptr<ResourceLoad<Ref<SceneObject>>> PreCarregarOEscolhido();
    /// Null for an unknown id.
    const Veiculo* Achar(std::string_view id) const;
};

} // namespace KelsaVeiculos
