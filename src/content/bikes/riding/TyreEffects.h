#pragma once

namespace content {

// Templates that every bike clones.
inline constexpr const char* kSkidMarksPath = "Efeitos/MarcasDePneuDaMoto";
inline constexpr const char* kTyreSmokePath = "Efeitos/FumacaDoPneuDaMoto";

void installTyreEffects();

} // namespace content
