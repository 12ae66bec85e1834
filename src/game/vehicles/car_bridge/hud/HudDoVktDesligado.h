#pragma once

#include "engine/Prelude.h"

namespace KelsaCarIntegration {

/// Keeps the cars' own touch controls off, so that the player never sees a second set over the game's.
class HudDoVktDesligado {
public:
    static void Reiniciar();
    /// Switches them off now and after every scene load.
    static void Armar();
    static void Desligar();

private:
    static void AoCarregarCena(Scene, LoadMode) { Desligar(); }
};

} // namespace KelsaCarIntegration
