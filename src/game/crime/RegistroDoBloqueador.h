#pragma once

#include "engine/Prelude.h"
#include "game/crime/ItemDaMochila.h"

namespace KelsaBloqueador {

/// The signal jammers the player carries, at most two, in the settings store.
class RegistroDoBloqueador : public KelsaXJ6::ItemDaMochila<RegistroDoBloqueador> {
public:
    static constexpr std::string_view Chave = "KelsaBloqueador.v1.";
    /// In centavos: what the black market charges.
    static constexpr int Preco = 500000;
    static constexpr int Maximo = 2;

    /// 0 to 2, whatever was stored.
    static int Quantos();
    /// With clean money; false at two held or when the wallet refuses.
    static bool Comprar(int preco);
    /// An advert's reward; false at two held.
    static bool Ganhar();
    /// One used; false when none is held.
    static bool Gastar();
};

} // namespace KelsaBloqueador
