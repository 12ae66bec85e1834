#pragma once

#include "engine/Prelude.h"

namespace engine {
class Sprite;
}

namespace KelsaUI {

/// White stick-figure icons, drawn on first use, for tricks and emotes that have no picture of their own.
class Pictogramas {
public:
    static Asset<Sprite> Manobra(int indice);
    static Asset<Sprite> Emote(int indice);
    /// A crossed-out circle.
    static Asset<Sprite> Nenhuma();
};

} // namespace KelsaUI
