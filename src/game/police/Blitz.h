#pragma once

#include "engine/Prelude.h"

namespace KelsaBlitz {

/// A police road block.
class Blitz : public Behaviour {
public:
    /// A road block is checking the player, whose vehicle must stand still.
    static bool TravaOVeiculo();
    /// A road block is questioning the player; the patrols leave him be meanwhile.
    static bool JogadorNaAbordagem();
};

} // namespace KelsaBlitz
