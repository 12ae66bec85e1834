#pragma once

#include "content/cars/CarDimensions.h"
#include "content/vehicles/Bodywork.h"

namespace content {

struct Car;

/// How the load goes in.
enum class CarRear { Hatch, Boot, Bed, CargoDoors, CargoBox };
enum class CarHeadlamps { Swept, Square, Round };
enum class CarTailLamps { Wrapped, Upright, Bar };

enum class CarDetail {
    Full,    ///< With a furnished cabin and panels that open.
    Traffic, ///< One piece, with a driver.
    Far,     ///< A few hundred triangles.
    Parked,  ///< The far level with its number plates and round wheels, for a car parked at the kerb close by.
};

struct CarWheelStyle {
    Finish face = finish::kAlloy;
    int spokes = 5;
    float spokeWidth = 0.05f;
    float rimShare = 0.68f; ///< Of the tyre's radius.
    bool lugs = false;      ///< An off-road tread.
};

/// What sets one car's looks apart. Heights are above the ground.
struct CarStyle {
    std::uint32_t paint;
    const char* registration;
    CarRear rear;
    Outline shoulder; ///< (z, height) of the bonnet, the waist and the boot.
    float roofRearZ;
    float roofFrontZ;
    float roofHalfWidth;
    float roundness = 1;             ///< Of the nose and tail: small for a slab.
    float rearPillar = 0.1;          ///< How much panel is left behind the last side window.
    float glassTop = 0;              ///< Where the windows end, if that is well below the roof.
    std::vector<float> pillars = {}; ///< z of the window pillars behind the front door's.
    float rearDoorEndZ = 0;          ///< Zero on a two-door car.
    int seatRows = 2;
    CarHeadlamps headlamps = CarHeadlamps::Swept;
    CarTailLamps tailLamps = CarTailLamps::Wrapped;
    Vec2 grille{0.36, 0.12};                 ///< Half width and height.
    Finish brightwork = finish::kPianoBlack; ///< Grille bars, window surrounds and handles.
    Finish bumpers = finish::kPaint;
    Finish arches = finish::kPaint;
    Finish upholstery = finish::matt(0x4a4c52);
    CarWheelStyle wheels = {};
    /// Paints stripes on the bare shell.
    void (*addLivery)(Car& car, MeshBuilder& skin) = nullptr;
    /// Adds racks, spoilers and the like to the finished body.
    void (*addExtras)(Car& car) = nullptr;
    /// A police car's crew sits in its front seats; one a player gets into has them empty.
    bool crew = true;
};

/// A car being modelled, standing on the ground.
struct Car {
    const CarDimensions& size;
    const CarStyle& style;
    CarDetail detail;
    VehicleModel& model;
    VehiclePart& body;
    MeshBuilder shell = {};  ///< The uncut outer surface, to find points on.
    MeshBuilder lining = {}; ///< The panels that need an inside.

    bool isFar() const { return detail == CarDetail::Far || detail == CarDetail::Parked; }
    float shoulderAt(float z) const { return sampleCurve(style.shoulder, z); }
    float floor() const { return size.sill + 0.05f; }
    /// The arch is a circle about a point half the bump over the hub: it clears the tyre all the way up by the same
    /// margin, and shows the least gap at rest.
    float archCentre() const { return size.wheelRadius + size.bump / 2; }
    float archRadius() const { return size.wheelRadius + size.bump / 2 + 0.035f; }
    float archTop() const { return archCentre() + archRadius(); }
    /// How far from the middle the wheel wells begin: a wheel at full lock swings its inner edge this far in.
    float wellSide() const {
        constexpr float kFullLockDegrees = 40;
        return size.halfTrack() - size.wheelWidth / 2 * engine::math::cosDeg(kFullLockDegrees) -
               size.wheelRadius * engine::math::sinDeg(kFullLockDegrees) - 0.02f;
    }
    float bumperTop() const { return size.sill + (shoulderAt(size.frontZ) - size.sill) * 0.55f; }
    Vec3 onNose(float x, float y) const { return pointOn(shell, {x + 1e-4f, y, size.frontZ + 0.1f}, -kForward); }
    Vec3 onTail(float x, float y) const { return pointOn(shell, {x + 1e-4f, y, size.rearZ - 0.1f}, kForward); }
    Vec3 onFlank(float z, float y) const { return pointOn(shell, {size.halfWidth + 0.05f, y, z}, -kRight); }
    Vec3 onTop(float x, float z) const { return pointOn(shell, {x + 1e-4f, size.roof + 0.1f, z}, -kUp); }
};

/// Throws for an unknown id.
CarStyle carStyle(std::string_view id);

} // namespace content
