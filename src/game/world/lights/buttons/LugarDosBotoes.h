#pragma once

#include "engine/Prelude.h"

namespace KelsaLuzes {

/// The vehicle group of the touch controls; without one, the safe area of a new canvas, given in `canvasProprio`.
Ref<Transform> GrupoDosControles(std::string nomeDoCanvas, Ref<SceneObject>& canvasProprio);

/// Every widget of that name, hidden ones too.
std::vector<Ref<SceneObject>> AchadosNaUI(std::string_view nome);

} // namespace KelsaLuzes
