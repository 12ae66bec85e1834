#pragma once

#include "engine/scene/SceneObject.h"

namespace engine {
class Material;
}
class Vekt_GroundMaterials;
class Vekt_Settings;

namespace content {

/// The marks that a car's tyres leave on one kind of ground. Above 1, a mild skid already marks darkly.
engine::Ref<engine::SceneObject> carSkidMarks(float opacity);
/// The ruts that they dig in a loose ground: that ground darkened towards `shade`, its churned and pressed colour,
/// which a mark as strong as `opacity` reaches.
engine::Ref<engine::SceneObject> carGroundMarks(engine::Color shade, float opacity);

/// Sparks, engine smoke and fire, and the bursts of a tyre, a panel and a lamp.
void addCarEffects(Vekt_Settings& settings);
/// The blur disc's material for that car: its smear takes the colour of the wheel's face, darkened by the gaps
/// between the spokes. Null without the settings' disc.
engine::Asset<engine::Material> wheelBlurFor(std::string_view carId);
/// A looping engine fire and its smoke, and one spray of sparks, each stopped until played.
engine::Ref<engine::SceneObject> carFire();
engine::Ref<engine::SceneObject> carSmoke();
engine::Ref<engine::SceneObject> carImpactSparks();
/// Rubber smoke off the first ground, asphalt, and dust off the others.
void addGroundEffects(Vekt_GroundMaterials& grounds);

} // namespace content
