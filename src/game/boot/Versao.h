#pragma once

namespace KelsaBoot {

/// As the player is told it.
inline constexpr const char* k_VersaoDoJogo = "1.0";

} // namespace KelsaBoot
