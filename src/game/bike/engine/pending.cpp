#include "game/bike/engine/CorteDeGiro.h"

namespace KelsaBikeIntegration {

bool CorteDeGiro::NoGrau() const {
    return false;
}

} // namespace KelsaBikeIntegration
