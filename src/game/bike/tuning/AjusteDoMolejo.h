#pragma once

#include <string>

namespace KelsaBikeIntegration {

/// One adjustable setting of the rider's body spring.
class ItemDoMolejo {
public:
    float Minimo = 0;
    float Maximo = 0;
    float Passo = 0; ///< 0 or less when it gives none.
};

/// The player's settings for the rider's body spring.
class AjusteDoMolejo {
public:
    static float Valor(const ItemDoMolejo& item);
    /// Clamps the value to the item's range and saves it.
    static void Mudar(const ItemDoMolejo& item, float valor);
    /// A ridden bike is paired with the spring.
    static bool NaMoto();
    /// The paired bike's name, or "".
    static std::string NomeDaMoto();
};

} // namespace KelsaBikeIntegration
