#pragma once

#include <stdexcept>

namespace engine {

/// A service of the operating system is missing or refused the call.
class PlatformError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace engine
