/*
 * Turns a bike's measures and style into a complete vehicle model. The tree of named parts is laid
 * out first, because the recipes that follow look their parts up by name and add geometry to them
 * through one shared Bike, which only refers to the size, style and model. Steps that read the
 * finished geometry, namely the corner shading, the far mesh and the exhaust heat, come last.
 */
#include "content/bikes/BikeModels.h"

#include "content/bikes/ExhaustHeat.h"
#include "content/bikes/Fittings.h"
#include "content/bikes/HandlebarAccessories.h"
#include "content/bikes/Mechanics.h"
#include "content/kit/Simplify.h"

#include <map>

namespace content {

namespace {

// The table holds functions, so only the style asked for is built. An id missing from it throws
// std::out_of_range; such a bike needs the overload that takes a style.
BikeStyle styleOf(std::string_view id) {
    static const std::map<std::string_view, BikeStyle (*)()> kStyles{{"Vevir", vevirStyle},
                                                                     {"XRE", xreStyle},
                                                                     {"ZJ6", zj6Style},
                                                                     {"MT07", mt07Style},
                                                                     {"Tiger", tigerStyle},
                                                                     {"R1250", r1250Style},
                                                                     {"AfricaTwin", africaTwinStyle},
                                                                     {"s1000rr", s1000rrStyle}};
    return kStyles.at(id)();
}

// Positions are in the bike's space even for nested parts: the shock rod hangs from the swing arm,
// yet is given the plain shockBottom. Parents are added before their children.
void addBodyNodes(VehicleModel& model, const BikeDimensions& size) {
    using namespace bikeNode;
    model.addPart(kBody, "");
    for (const char* name : {kTank, kSeat, kSides, kTail, kExhaust}) model.addPart(name, kBody);
    model.addPart(kRearFender, kBody, size.tailLamp - kUp * 0.06f);
    model.addPart(kPlate, kRearFender, size.fenderTip + Vec3{0, 0.11, 0.03});
    model.addPart(kBrakePedal, kBody, size.pedalPivot());
    model.addPart(kGearLever, kBody, mirrored(size.pedalPivot()));
    model.addPart(kStand, kBody, size.standHinge());
    model.addPart(kShockBody, kBody, size.shockTop.withX(0));
    model.addPart(kSwingArm, kBody, size.swingArmPivot);
    model.addPart(kShockRod, kSwingArm, size.shockBottom.withX(0));
    // The parent lies kBikeSag below the axle, so the wheel itself starts that far above its
    // parent's origin.
    model.addPart(kRearWheelParent, "", size.rear.axle() - kUp * kBikeSag);
    model.addPart(kRearWheel, kRearWheelParent, size.rear.axle());
}

void addSteeringNodes(VehicleModel& model, const BikeDimensions& size) {
    using namespace bikeNode;
    const Quat rake = size.rake();
    const Vec3 head = size.steeringAxisAt(size.topYokeHeight);
    // Both nodes share one pose, which leaves the inner one unturned relative to its parent, with
    // its up axis along the steering axis.
    model.addPart(kSteeringParent, "", head, rake);
    model.addPart(kSteering, kSteeringParent, head, rake);
    model.addPart(kHandlebar, kSteering);
    model.addPart(kBrakeLever, kHandlebar, size.lever().pivot);
    model.addPart(kClutchLever, kHandlebar, mirrored(size.lever().pivot));
    model.addPart(kKey, kHandlebar, size.key(), rake);
    model.addPart(kForkLegs, kSteering, size.front.axle());
    model.addPart(kFrontFender, kForkLegs, size.front.axle());
    // Here the sag is measured along the raked fork, not straight down as at the rear.
    model.addPart(kFrontWheelParent, kSteering, size.front.axle() - rake.up() * kBikeSag, rake);
    model.addPart(kFrontWheel, kFrontWheelParent, size.front.axle(), rake);
}

/// Plain wheels, and the big parts simplified one by one so that each keeps its outline.
MeshBuilder farMeshOf(const Bike& bike) {
    using namespace bikeNode;
    // Parts not listed, such as levers, stand and mirrors, are left out of the far mesh. The
    // budgets add up to 1530 triangles, with the wheels on top.
    static const std::map<std::string_view, int> kTriangles{
        {kBody, 380},       {kTank, 110},      {kSeat, 60},       {kSides, 200},   {kTail, 70},
        {kExhaust, 90},     {kFront, 130},     {kHandlebar, 170}, {kSwingArm, 60}, {kForkLegs, 60},
        {kFrontFender, 60}, {kRearFender, 40}, {"bico", 40},      {"baus", 60}};
    MeshBuilder far;
    for (const VehiclePart& part : bike.model.parts()) {
        if (const auto budget = kTriangles.find(part.name); budget != kTriangles.end())
            far.add(silhouette(part.mesh, budget->second));
    }
    far.add(plainWheel(bike.size.front, bike.style.wheels)).add(plainWheel(bike.size.rear, bike.style.wheels));
    const auto lenses = static_cast<size_t>(VehicleSlot::Lens), trim = static_cast<size_t>(VehicleSlot::Trim);
    // Lenses are drawn as trim from afar. The resize makes the lens slot exist and be the last, so
    // that pop_back removes exactly that one; this needs Trim to come before Lens.
    far.slots.resize(lenses + 1);
    far.slots[trim].insert(far.slots[trim].end(), far.slots[lenses].begin(), far.slots[lenses].end());
    far.slots.pop_back();
    return far;
}

} // namespace

VehicleModel modelBike(const BikeDimensions& size) {
    return modelBike(size, styleOf(size.id));
}

// The style must set addBodywork, which is called unconditionally.
VehicleModel modelBike(const BikeDimensions& size, const BikeStyle& style) {
    constexpr float kShadingReach = 0.13f;
    VehicleModel model(style.paint);
    addBodyNodes(model, size);
    addSteeringNodes(model, size);
    // A cluster on the handlebar turns with the steering, any other stays with the body. Either
    // parent exists by now.
    model.addPart(bikeNode::kFront, size.cluster.onHandlebar ? bikeNode::kHandlebar : bikeNode::kBody);
    model.addPart(bikeNode::kMirrors, style.clipOns ? bikeNode::kFront : bikeNode::kHandlebar);

    Bike bike{size, style, model};
    addWheels(bike);
    addChassis(bike);
    addEngine(bike);
    addFrontEnd(bike);
    addRearFender(bike);
    addFrontSignals(bike);
    if (!style.clipOns) addBarMirrors(bike);
    style.addBodywork(bike);
    addLooseAccessories(bike);
    model.shadeCorners(kShadingReach);
    model.setFarMesh(farMeshOf(bike));
    mapExhaustHeat(model);
    return model;
}

} // namespace content
