#pragma once

#include "engine/Prelude.h"

namespace content {

/// Defines the index of the bikes' levels of detail, and each bike's table, which is simplified on first use.
void installBikeLods();

/// Starts making the simpler meshes and coarse twins of a finished bike template on a worker, kept until the template
/// is let go, so that no bike of that model makes them on the main thread. The same meshes result either way.
void simplifyBikeLodsAhead(std::string_view id, const SceneObject& bike);

/// Drops the simpler meshes made ahead for a bike whose template was let go.
void forgetBikeLodsAhead(std::string_view id);

/// Enters a bike's meshes in the index. Done as its template is built, so that the index never needs all the bikes.
void indexBikeLods(std::string_view id, const SceneObject& model);

} // namespace content
