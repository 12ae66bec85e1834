#pragma once

#include "engine/Prelude.h"

namespace drive {

/// A vehicle that `cruise` can drive. It works the keys that a player would.
class CruisedVehicle {
public:
    virtual ~CruisedVehicle() = default;

    /// Of the rear axle, on the ground. Empty once the player is no longer driving it.
    virtual std::optional<Pose> pose() const = 0;
    /// Forwards, in m/s.
    virtual float speed() const = 0;
    /// The m/s² that it may be asked to corner and to brake at.
    virtual float grip() const = 0;
    /// -1 to 1: the share of the lock available now that would give this curvature (1/m, positive to the right).
    virtual float steeringFor(float curvature) const = 0;
    /// -1 to 1: how far the steering keys have wound it on.
    virtual float steering() const = 0;
    virtual float rpm() const { return 0; }
    /// 0 is neutral.
    virtual int gear() const { return 0; }
    /// Arrived still rolling, it is braked to a stand: a car on a job counts as stopped only at a walk. A bike coasts
    /// to a stop, as a passenger likes.
    virtual bool brakesToAStand() const { return false; }
};

/// The ways in which `cruise` finds something to drive and somewhere to go. Each area adds its own from its
/// `add...Commands`; the first to answer is used.
struct CruiseSources {
    /// Null when the player is not driving this kind of vehicle.
    std::vector<std::function<std::unique_ptr<CruisedVehicle>()>> vehicles;
    /// Points on the road from the player to his destination; empty when he has none. With no route, `cruise` wanders
    /// along the lanes.
    std::vector<std::function<std::vector<Vec3>()>> routes;
};

CruiseSources& cruiseSources();

/// The GPS's road from the segment he is on; empty without a route.
std::vector<Vec3> gpsRouteAhead();
/// A route that begins a few metres or more from the vehicle, as it does from a door or a yard off the street, is
/// first led from where the vehicle stands.
void leadFrom(std::vector<Vec3>& route, Vec3 vehicle);

// The keys that `cruise` works, for commands that drive in their own way.
/// Null on foot.
std::unique_ptr<CruisedVehicle> findVehicle();
/// Winds the steering towards the arc that leads to `aim`, a point in the world.
void steerTowards(const CruisedVehicle& vehicle, const Pose& pose, Vec3 aim);
void keepSpeed(const CruisedVehicle& vehicle, float wanted);
void releaseKeys();

} // namespace drive
