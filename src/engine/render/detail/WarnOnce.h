#pragma once

#include <string>

namespace engine {

/// Logs a warning unless the same text was logged before. Safe on any thread.
void warnOnce(const std::string& text);

} // namespace engine
