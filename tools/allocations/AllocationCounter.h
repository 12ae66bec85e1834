#pragma once

#include <cstdint>

/// How many times the calling thread has used operator new. Always 0 under the address sanitizer.
uint64_t allocationCount();
