#pragma once

#include "engine/Prelude.h"
#include "game/crime/ItemDaMochila.h"

#include <string_view>

namespace KelsaDrone {

/// The player's drone and its five-key hunt, all in the settings store and read on every query: whether he has one,
/// whether it is new (the app's badge), which keys are taken and whether the hunt is over. `Mudou` also comes with a
/// key or the hunt's end; nothing in the game listens, since screens read on drawing.
class RegistroDoDrone : public KelsaXJ6::ItemDaMochila<RegistroDoDrone> {
public:
    static constexpr std::string_view Chave = "KelsaDrone.v1.";
    /// In centavos.
    static constexpr int Preco = 1000000;
    static constexpr int TotalDeChaves = 5;

    static bool Tem();
    /// Held and its badge not yet seen.
    static bool Novo();
    static int Bits();
    static bool Pegou(int indice);
    /// Keys found, 0 to 5: the bits above the fifth are ignored.
    static int ChavesPegas();
    static bool MissaoConcluida();

    /// With clean money; false when he has one, the price is below 1 or the wallet refuses.
    static bool Comprar(int preco);
    /// An advert's reward; false when he already has one.
    static bool Ganhar();
    /// It crashed: the badge and the keys stay as they are.
    static void Perder();
    static void MarcarVisto();
    static bool Pegar(int indice);
    static void Concluir();
};

} // namespace KelsaDrone
