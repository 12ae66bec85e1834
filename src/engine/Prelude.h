#pragma once

// The first include of code above the engine, which uses the engine's names unqualified.

#include "engine/Core.h"

using namespace engine;
