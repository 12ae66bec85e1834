#pragma once

#include "engine/Prelude.h"

namespace KelsaXJ6 {

/// The theft mission's sounds: the lock-pick's taps, success, the chop shop's torch and metal.
class SonsDaXJ6 : public Behaviour {
public:
    /// One tap of the lock-pick, a hit or a miss.
    void Clique(bool acerto);
    void Concluiu();
    void Metal(Vec3 posicao);
    void Solda(Vec3 posicao, bool ligada);
};

} // namespace KelsaXJ6
