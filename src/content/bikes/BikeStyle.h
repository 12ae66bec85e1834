#pragma once

#include "content/bikes/BikeDimensions.h"
#include "content/vehicles/Bodywork.h"

namespace content {

struct Bike;

enum class BikeFrame { Cradle, Trellis, Beam };
enum class BikeTread { Road, Knobs };

struct BikeWheelStyle {
    Finish rim = finish::kBlack;
    Finish stripe = finish::kBlack; ///< A line round the rim's edge.
    int castSpokes = 0;             ///< Zero for a wire wheel.
    float spokeSplit = 0;           ///< Degrees between the halves of a twin spoke.
    BikeTread tread = BikeTread::Road;
    bool twinDiscs = true;
};

struct BikeEngineStyle {
    int cylinders = 1;
    float size = 1;         ///< Relative to the smallest engine.
    float tiltDegrees = 15; ///< Of the cylinders, forwards.
    bool airCooled = false;
    bool flat = false; ///< Opposed cylinders and a drive shaft.
    Finish block = finish::kBlack;
    Finish covers = finish::kGraphite;
};

/// What sets one bike's looks apart. The mechanical parts are shared recipes steered by these choices.
struct BikeStyle {
    std::uint32_t paint;
    const char* registration;
    BikeWheelStyle wheels;
    BikeEngineStyle engine;
    BikeFrame frame = BikeFrame::Trellis;
    Finish frameFinish = finish::kBlack;
    Finish swingArm = finish::kBlack;
    Finish spring = finish::gloss(0xd42020);
    Finish fork = finish::kBlack; ///< Of its thick tubes.
    bool invertedFork = false;
    bool clipOns = false;
    bool handGuards = false;
    /// Adds the tank, seat, panels, lamps and exhaust.
    void (*addBodywork)(Bike& bike) = nullptr;
};

/// A bike being modelled.
struct Bike {
    const BikeDimensions& size;
    const BikeStyle& style;
    VehicleModel& model;

    VehiclePart& operator[](std::string_view name) const { return model.part(name); }
    /// The centre of the crankshaft, which the engine is laid out from.
    Vec3 crank() const { return size.swingArmPivot + Vec3{0, -0.03, 0.27}; }
};

BikeStyle vevirStyle();
BikeStyle xreStyle();
BikeStyle zj6Style();
BikeStyle mt07Style();
BikeStyle tigerStyle();
BikeStyle r1250Style();
BikeStyle africaTwinStyle();
BikeStyle s1000rrStyle();

} // namespace content
