#pragma once

#include "engine/Prelude.h"
#include "game/world/lights/vehicle/Pisca.h"

namespace KelsaLuzes {

class BotaoDoPisca;

/// The turn-signal and hazard buttons. The player's vehicle shows them every frame and collects their presses.
class BotoesDoPisca {
public:
    /// Showing makes `dono` their owner; only the owner can hide them.
    static void Mostrar(const Entity* dono, bool mostrar, bool comSetas, Pisca estado, bool aceso, bool conjugada);
    static void Esconder(const Entity* dono) { Mostrar(dono, false, false, Pisca::Nenhum, false, false); }

    static bool ConsumirEsquerda();
    static bool ConsumirDireita();
    /// The hazard counts on release, unless the press was reported as a hold.
    static bool ConsumirAlerta();
    static bool ConsumirAlertaSegurado(float segundos);

    /// Builds them now, hidden, or adopts those that the interface has: left, hazard, right.
    static std::array<Ref<BotaoDoPisca>, 3> MontarNaCena();
    static void Zerar();

    // For the buttons.
    static void Apertou(int qual);
    static void Soltou(int qual);
    static void AoDestruir(const BotaoDoPisca& botao);
};

} // namespace KelsaLuzes
