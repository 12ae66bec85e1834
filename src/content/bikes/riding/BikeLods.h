#pragma once

#include "engine/Prelude.h"

namespace content {

/// Defines the index of the bikes' levels of detail, and each bike's table, which is simplified on first use.
void installBikeLods();

/// Starts making the simpler meshes of a finished bike template on a worker, so that the first bike to use them does
/// not make them on the main thread. The same meshes result either way.
void simplifyBikeLodsAhead(std::string_view id, const SceneObject& bike);

/// Drops the simpler meshes made ahead for a bike whose template was let go before any bike used them.
void forgetBikeLodsAhead(std::string_view id);

/// Enters a bike's meshes in the index. Done as its template is built, so that the index never needs all the bikes.
void indexBikeLods(std::string_view id, const SceneObject& model);

} // namespace content
