#pragma once

#include "engine/Prelude.h"

namespace ZavivuvAzuv {

/// Marks a traffic car as a police patrol.
class PatrulhaDaPolicia : public Behaviour {};

} // namespace ZavivuvAzuv
