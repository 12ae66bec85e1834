#pragma once

#include "engine/Prelude.h"

namespace KelsaBikeIntegration {

/// The wear of an engine that is kept on its limiter.
class MotorEstragado : public Behaviour {};

} // namespace KelsaBikeIntegration
