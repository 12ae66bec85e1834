#pragma once

#include "engine/Prelude.h"
#include "engine/audio/SoundSource.h"

/// For sources that play a loop.
namespace KelsaSom {

/// So that two sources of one clip are not in step. `margem` keeps the start that many seconds from the end.
inline void TocarDeUmPontoQualquer(SoundSource& fonte, float margem = 0.1f) {
    fonte.setTime(Random::range(0, math::max(0, fonte.clip()->length() - margem)));
    fonte.play();
}

/// It should be playing, but the system stopped it.
inline bool FoiInterrompida(const SoundSource* fonte) {
    return fonte && fonte->clip() && fonte->isActiveAndEnabled() && !fonte->isPlaying();
}

} // namespace KelsaSom
