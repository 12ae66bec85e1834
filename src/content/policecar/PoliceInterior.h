#pragma once

#include "engine/Prelude.h"

namespace content {

inline constexpr const char* kPoliceInteriorData = "ZavivuvAzuv/InteriorDaViatura/Vezudore";
inline constexpr const char* kPoliceInteriorTexture = "ZavivuvAzuv/InteriorDaViatura/trailblazer92interior128";

/// Marks the six parts of the chase car's model that its interior file is fitted to: under the body, the boot lid and
/// each door, a switched-off renderer of that node's own mesh, under the name the file gives the part.
void addInteriorParts(engine::Transform& model);
/// Defines the interior file, written from the chase car's model so that its counts match, and its texture.
void installPoliceInterior();

} // namespace content
