#pragma once

namespace KelsaAutoEscola {

/// A licence's category: B for cars, A for bikes.
enum class TipoDeAula { Carro = 0, Moto = 1 };

/// Which driving tests the player has passed.
class Habilitacao {
public:
    static bool Tem(TipoDeAula tipo);
};

} // namespace KelsaAutoEscola
