#include "game/bike/engine/CorteDeGiro.h"
#include "game/bike/engine/LqmBikeEngineSound.h"

namespace KelsaBikeIntegration {

bool CorteDeGiro::NoGrau() const {
    return false;
}

void LqmBikeEngineSound::AoMontar() {}

float LqmBikeEngineSound::Acelerada() const {
    return 0;
}

} // namespace KelsaBikeIntegration
