#pragma once

#include "game/crime/lockpick/MaoNoCilindro.h"

#include <span>

/// The deepest any finger bone of a hand lies in an object, each bone a rod of finger or thumb radius from its joint
/// along its length, measured as the finger closing measures it; negative is the gap left.
inline float deepestFinger(KelsaXJ6::MaoNoCilindro::Dedos dedos, std::span<const KelsaXJ6::Capsula> objeto,
                           float escala, int primeiro = 0) {
    using KelsaXJ6::MaoNoCilindro;
    float fundo = -1;
    for (int i = primeiro; i < int(dedos.size()); ++i) {
        if (!dedos[i]) continue;
        const Vec3 p = dedos[i]->position();
        const Vec3 d = MaoNoCilindro::Direcao(dedos, i, {}).normalized();
        const float r = (i < 3 ? MaoNoCilindro::k_Polegar : MaoNoCilindro::k_Dedo) * escala;
        fundo = std::max(fundo, MaoNoCilindro::Entra(p, p + d * MaoNoCilindro::Comprimento(dedos, i), r, objeto,
                                                     int(objeto.size())));
    }
    return fundo;
}
