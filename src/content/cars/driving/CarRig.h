#pragma once

#include "content/cars/CarDimensions.h"
#include "content/cars/driving/CarTuning.h"
#include "engine/scene/SceneObject.h"

class Vekt_CarController;

namespace content {

/// Makes a car of a root and its model: body, colliders, drivetrain, wheels, aids and add-ons. It is left parked, with
/// its engine off and nobody in control.
///
/// The model's wheels go to the root's child "Wheel Models". The rest of the model is a target of the body tilt, which
/// moves it under its own pivot when the car starts: find its nodes with findDeep(), or keep references.
engine::Ref<Vekt_CarController> fitCarRig(const CarDimensions& size, engine::SceneObject& root,
                                          engine::SceneObject& model);
/// The same with a tuning other than the car's own.
engine::Ref<Vekt_CarController> fitCarRig(const CarDimensions& size, const CarTuning& tuning, engine::SceneObject& root,
                                          engine::SceneObject& model);

/// Adds a part on a new child, named after its class. A car finds its parts, and the add-ons container its add-ons,
/// on direct children.
template <class Part> engine::Ref<Part> addCarPart(const engine::SceneEntity* parent) {
    const engine::Ref<Part> part = engine::SceneObject::create("", parent)->add<Part>();
    part->object()->setName(part->typeName());
    return part;
}

} // namespace content
