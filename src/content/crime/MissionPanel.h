#pragma once

#include "engine/Prelude.h"

namespace KelsaXJ6 {
class PainelDaXJ6;
}

namespace content {

/// The stolen-bike mission's panel on the mission's object, with the screen parts it borrows from the scene: the
/// modal root "Modal da XJ6" under its own overlay canvas, darkening what lies behind, the rounded image whose sprite
/// its card shapes take and the text whose font its card texts take.
Ref<KelsaXJ6::PainelDaXJ6> addMissionPanel(SceneObject& mission);

} // namespace content
