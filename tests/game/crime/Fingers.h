#pragma once

#include "game/crime/lockpick/MaoNoCilindro.h"

#include <span>

/// The deepest any finger bone of a hand lies in an object; negative is the gap left.
inline float deepestFinger(KelsaXJ6::MaoNoCilindro::Dedos dedos, std::span<const KelsaXJ6::Capsula> objeto,
                           float escala, int primeiro = 0) {
    return KelsaXJ6::MaoNoCilindro::MaisFundo(dedos, objeto, int(objeto.size()), escala, primeiro);
}
