#pragma once

#include "content/cars/CarStyle.h"

/// The steps of modelling a car.
namespace content {

/// The outer surface with its wheel arches, windows and lamps.
void addShell(Car& car);
/// The inside of the shell, so that it is not see-through from the seats or with a door open.
void addLining(Car& car);
/// Cuts the lamps, the grille and the bumpers into the bare lower body.
void addFascias(Car& car, MeshBuilder& skin);
/// Cuts out doors, lids and bumpers as parts of their own, or only draws their seams; adds handles and mirrors.
void addPanels(Car& car);
/// Floor, wheel wells, and the pickup's bed or the truck's box.
void addUnderbody(Car& car);
void addCabin(Car& car);
/// Two in uniform, the driver's hands on the wheel: for a car with a furnished cabin, which seats nobody.
void addCrew(Car& car, const Finish& uniform, const Finish& cap);
void addWheels(Car& car);

/// The side windows' outline, seen from the side.
Outline daylightOpening(const Car& car);

/// The right half of a pickup's bed, seen from above.
Outline bedPlan(const Car& car);

/// An upright rectangle as an outline.
inline Outline rectangle(Vec2 low, Vec2 high) {
    return {low, {high.x, low.y}, high, {low.x, high.y}};
}

} // namespace content
