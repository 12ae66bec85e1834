#pragma once

#include "engine/scene/SceneObject.h"

class Vekt_GroundMaterials;
class Vekt_Settings;

namespace content {

/// The marks that a car's tyres leave on one kind of ground. Above 1, a mild skid already marks darkly.
engine::Ref<engine::SceneObject> carSkidMarks(float opacity);

/// Sparks, engine smoke and fire, and the bursts of a tyre, a panel and a lamp.
void addCarEffects(Vekt_Settings& settings);
/// Rubber smoke off the first ground, asphalt, and dust off the others.
void addGroundEffects(Vekt_GroundMaterials& grounds);

} // namespace content
