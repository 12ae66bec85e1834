#pragma once

#include "engine/Prelude.h"

namespace KelsaBikeIntegration {

/// A bike's gearbox.
class CambioDaMoto : public Behaviour {};

} // namespace KelsaBikeIntegration
