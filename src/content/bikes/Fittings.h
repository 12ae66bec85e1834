#pragma once

#include "content/bikes/BikeStyle.h"

/// The pieces from which each bike's bodywork is put together.
namespace content {

/// Cross-sections for `hull`.
namespace section {
const Outline& roundTank();
const Outline& sculptedTank(); ///< With knee recesses under a shoulder.
const Outline& tail();
const Outline& shield();
const Outline& beak();
} // namespace section

/// The outer faces of a pair of `panel`s, to be decorated and added by the caller. Their black insides, and a ledge
/// that closes the gap along their top edge, go straight into the bike's sides.
MeshBuilder shrouds(Bike& bike, const std::vector<Path>& rows);

/// Adds what is left of `skin` in the body colour, with a filler cap on top at `capZ`.
void addTank(Bike& bike, const MeshBuilder& skin, float capZ);
/// A stepped saddle between the two z, through the rider's and the passenger's seat points.
void addSeat(Bike& bike, float frontZ, float rearZ, const Finish& cover = finish::kSeat);
/// Adds the rear fairing with its lamp; what faces down is black plastic.
void addTail(Bike& bike, MeshBuilder skin);
void addGrabRails(Bike& bike, const Finish& metal);
void addLuggageRack(Bike& bike, const Finish& metal);
/// A mudguard that hugs the front tyre between two angles (0 is up, 90 is forward).
void addFrontFender(Bike& bike, float fromDegrees, float toDegrees, const Finish& surface);
/// The hanger with the number plate and the rear signals, and the hugger on the swing arm.
void addRearFender(Bike& bike);
void addFrontSignals(Bike& bike);
/// Mirrors on stalks from the handlebar.
void addBarMirrors(Bike& bike);
void addMirrors(VehiclePart& part, Vec3 foot, Vec3 head);

/// Cuts a lamp into the nose: `outline` is its right half seen from the front, on what lies ahead of `z`. Each of
/// `projectors` is (x, y, radius).
void addHeadlamp(Bike& bike, MeshBuilder& nose, const Outline& outline, float z, const std::vector<Vec3>& projectors);
/// The same lamp cut into another part, without the markers of the headlight points.
void addHeadlampTo(VehiclePart& front, MeshBuilder& nose, const Outline& outline, float z,
                   const std::vector<Vec3>& projectors);
/// Two markers, "NAME Esquerda" and "NAME Direita", the right one at `right`.
void addMarkerPair(Bike& bike, const std::string& name, const char* parent, Vec3 right);
/// A pair of turn signals on stalks; `facing` is 1 for the front and -1 for the rear.
void addSignals(VehiclePart& part, Vec3 centre, float facing);
/// A curved screen from the middle of its foot to the middle of its top; x gives the half width at each.
void addWindscreen(Bike& bike, Vec3 foot, Vec3 top, float wrap);
void addSumpGuard(Bike& bike, const Finish& surface);
/// Engine bars through the given points, on both sides.
void addCrashBars(Bike& bike, const Path& corners, const Finish& metal);

struct Silencer {
    Vec3 from;
    Vec3 to;
    Vec2 section;
    Finish can;
    Finish cap;
};

void addExhaust(Bike& bike, const Silencer& silencer);

} // namespace content
