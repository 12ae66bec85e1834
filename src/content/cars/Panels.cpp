/*
 * Divides the finished body mesh into doors, lids and bumpers, so the shell must already be in
 * `car.body`. `cutPanel` does the cutting for all of them: callers describe a region as a list of
 * fields, and a point belongs to it only where each field is negative. At full detail the panel
 * becomes a part with its own hinge; at other levels it returns to the body and only the seam
 * shows. Panels are cut one after another from the same mesh, so each gets only what the earlier
 * ones left.
 */
#include "content/cars/Coachwork.h"

namespace content {

using namespace finish;

namespace {

using Region = std::vector<CutField>;

// Width of the seam, taken off the panel along each boundary of its region.
constexpr float kSeam = 0.007f;

/// Takes a region out of the body, leaving a dark seam round it. On a car whose panels do not open, the piece goes
/// straight back, and the part returned is the body.
VehiclePart& cutPanel(Car& car, const char* name, Vec3 hinge, const Region& region) {
    // Holds the whole region at first; once the smaller inner region is cut from it, only the ring
    // between the two is left.
    MeshBuilder seam = cutOut(car.body.mesh, region);
    Region inner;
    // Raising a field by the seam width moves its zero line inwards. The new fields refer to those
    // in `region`, which must outlive the cut.
    for (const CutField& field : region) inner.push_back([&field](Vec3 point) { return field(point) + kSeam; });
    const MeshBuilder panel = cutOut(seam, inner);
    VehiclePart& part = car.detail == CarDetail::Full ? car.model.addPart(name, "", hinge) : car.body;
    part.mesh.add(panel);
    // The ring still has the colours of the surface it was cut from; white clears them before the
    // seam's own finish.
    for (Vertex& vertex : seam.vertices) vertex.color = Color::white();
    part.add(seam, kVoid);
    return part;
}

/// `side` is 1 for the right and -1 for the left.
MeshBuilder onSide(MeshBuilder shape, float side) {
    return std::move(shape.scale({side, 1, 1}));
}

// Modelled on the right and mirrored for the left. It goes on the door's part so that it swings
// with the door. Bodies over 2 m high get a tall glass, others a wide one.
void addMirror(Car& car, VehiclePart& door, float side) {
    const Vec3 foot = car.onFlank(car.size.doorFrontZ - 0.1f, car.size.waist - 0.04f);
    const Vec2 glass = car.size.roof > 2 ? Vec2{0.15, 0.24} : Vec2{0.17, 0.1};
    const Vec3 centre = foot + Vec3{0.13, 0.06f + glass.y / 2, -0.02};
    door.add(onSide(beam(foot, centre + Vec3{-0.03, -glass.y * 0.4f, 0.02}, {0.05, 0.025}), side), kPlastic);
    const auto ring = [&](float scale, float z) {
        return placeOutline(superellipse(glass * scale, 3.5f, 12), centre + kForward * z);
    };
    door.add(onSide(loft({ring(1.1f, -0.002f), ring(1.1f, 0.03f), ring(0.8f, 0.065f), ring(0.3f, 0.08f)}), side),
             car.style.arches);
    door.add(onSide(polygon(superellipse(glass, 3.5f, 12)).move(centre - kForward * 0.004f), side), kMirror);
}

// Cuts a rectangle between two z positions, trimmed to the slant of the windscreen pillar and to
// one side of the car. The handle is fitted at each level; the inner trim and armrest only at full
// detail.
void addSideDoor(Car& car, const char* name, float side, float frontZ, float rearZ) {
    const CarDimensions& size = car.size;
    const Outline frame = offsetOutline(daylightOpening(car), 0.035f);
    // The indices used below follow the point order of `daylightOpening`: edge 1 climbs the front
    // pillar and edge 3 comes down the rear one. Reordering those points would trim the door along
    // the wrong edges.
    const Region frameEdges = seenFromSide(frame);
    Region region = seenFromSide(rectangle({rearZ, size.sill + 0.1f}, {frontZ, frame[2].y}));
    // A side view selects both flanks, so this plane keeps only what lies beyond half the half
    // width on the wanted side.
    region.insert(region.end(), {frameEdges[1], behindPlane(kRight * (side * size.halfWidth * 0.5f), kRight * -side)});
    // A door that ends between the foot and the top of the rear pillar follows its slant, or its
    // upper corner would reach behind the window frame.
    if (rearZ < frame[3].x && rearZ > frame[0].x) region.push_back(frameEdges[3]);
    const Vec3 hinge = car.onFlank(frontZ, size.waist - 0.27f);
    VehiclePart& door = cutPanel(car, name, hinge.withX(hinge.x * side), region);

    const Vec3 handle = car.onFlank(rearZ + 0.13f, size.waist - 0.12f);
    door.add(onSide(box({0.03, 0.028, 0.16}, 0.01f).move(handle + kRight * 0.012f), side), car.style.brightwork);
    // An exact comparison works because `addPanels` passes the field itself; a recomputed value
    // might not match.
    const bool isFront = frontZ == size.doorFrontZ;
    if (isFront) addMirror(car, door, side);
    if (car.detail != CarDetail::Full) return;
    if (isFront) car.model.addPart("Macaneta", name, handle.withX((handle.x + 0.02f) * side));
    // Rear door trim starts near the top of the wheel arch instead of at the sill, since the arch
    // cuts into that door.
    const float inside = size.halfWidth - 0.11f, low = isFront ? size.sill + 0.16f : car.archTop() - 0.05f;
    door.add(
        onSide(boxBetween({inside, low, rearZ + 0.03f}, {inside + 0.06f, size.waist - 0.05f, frontZ - 0.05f}, 0.02f),
               side),
        kPlastic);
    door.add(onSide(boxBetween({inside - 0.045f, size.waist - 0.27f, rearZ + 0.15f},
                               {inside + 0.02f, size.waist - 0.2f, frontZ - 0.3f}, 0.018f),
                    side),
             car.style.upholstery);
}

void addLoadOpening(Car& car) {
    const CarDimensions& size = car.size;
    // Lids start 2 cm above the bumper's top edge, which keeps them out of the region the rear
    // bumper is cut from later.
    const float half = size.halfWidth - 0.185f, low = car.bumperTop() + 0.02f;
    const auto between = [&](float left, float right, float top, float limit) {
        Region region = insideOutline(rectangle({left, low}, {right, top}), kRight, kUp);
        region.push_back(behindPlane(kForward * limit, kForward));
        return region;
    };
    switch (car.style.rear) {
    case CarRear::Hatch: {
        // The hinge lies 16 cm ahead of the roof's rear edge. The region's top is set a metre
        // above the roof, so that only the hinge plane bounds the hatch there.
        const float hingeZ = car.style.roofRearZ + 0.16f, width = std::min(half, car.style.roofHalfWidth + 0.05f);
        Region region = between(-half, half, size.roof + 1, hingeZ);
        // The hatch narrows with the cabin, so that it takes nothing of the sides.
        const Vec3 slope = Vec3{size.roof - size.waist, half - width + 0.1f, 0}.normalized();
        // With half 0.7, width 0.6 and 0.5 between waist and roof, each side edge leans in by 0.2
        // over that height.
        region.insert(region.end(), {behindPlane({half, size.waist + 0.1f, 0}, slope),
                                     behindPlane({-half, size.waist + 0.1f, 0}, mirrored(slope))});
        cutPanel(car, carNode::kBoot, car.onTop(0, hingeZ), region);
        break;
    }
    case CarRear::Boot:
        cutPanel(car, carNode::kBoot, car.onTop(0, size.cabinRearZ - 0.03f),
                 between(-half, half, size.roof, size.cabinRearZ - 0.03f));
        break;
    case CarRear::Bed: {
        // The bed plan holds (x, z) points, so y of the first one is the z of the bed's rear edge;
        // the gate is cut just ahead of it and hinged at its foot.
        const float depth = bedPlan(car).front().y;
        VehiclePart& gate =
            cutPanel(car, carNode::kBoot, {0, low, size.rearZ + 0.04f}, between(-half, half, size.roof, depth + 0.01f));
        gate.add(boxBetween({-half, low, depth - 0.02f}, {half, car.shoulderAt(depth), depth}), kPlastic);
        gate.add(box({0.2, 0.045, 0.03}, 0.01f).move(car.onTail(0, size.waist - 0.12f)), kPlastic);
        break;
    }
    // The doors meet at x = 0 and each gives up its own seam there, so the middle line is 14 mm
    // wide. They use the node names that `addPanels` gives to rear side doors.
    case CarRear::CargoDoors:
        cutPanel(car, carNode::kLeftRearDoor, {-half, size.waist, size.rearZ + 0.05f},
                 between(-half, 0, size.roof - 0.16f, size.rearZ + 0.2f));
        cutPanel(car, carNode::kRightRearDoor, {half, size.waist, size.rearZ + 0.05f},
                 between(0, half, size.roof - 0.16f, size.rearZ + 0.2f))
            .add(box({0.16, 0.04, 0.04}, 0.01f).move(car.onTail(0.14f, size.waist - 0.15f)), kPlastic);
        break;
    case CarRear::CargoBox: break;
    }
}

void addBonnetAndBumpers(Car& car) {
    const CarDimensions& size = car.size;
    const float half = size.halfWidth - 0.17f, rear = size.cabinFrontZ + 0.04f,
                front = size.frontZ - 0.27f * car.style.roundness - 0.06f;
    // A nose that leaves 15 cm or less between windscreen and front edge gets no bonnet.
    if (car.detail == CarDetail::Full && front > rear + 0.15f) {
        const Outline plan{{-half, rear}, {half, rear}, {half * 0.72f, front}, {-half * 0.72f, front}};
        Region region = insideOutline(plan, kRight, kForward);
        // Keeps the cut to the upper surface; the plan alone would go right down through the nose.
        region.push_back(behindPlane(kUp * (car.shoulderAt(size.frontZ) - 0.02f), -kUp));
        cutPanel(car, carNode::kBonnet, car.onTop(0, rear), region);
    }
    if (car.detail != CarDetail::Full) return;
    const CutField low = behindPlane(kUp * car.bumperTop(), kUp);
    // Bumpers end 7 cm clear of the wheel arch, so that its lip stays on the body.
    const float height = (size.sill + car.bumperTop()) / 2, clear = car.archRadius() + 0.07f;
    cutPanel(car, carNode::kFrontBumper, {0, height, size.frontZ - 0.2f},
             {low, behindPlane(kForward * (size.frontAxleZ + clear), -kForward)});
    if (car.style.rear == CarRear::CargoBox) return;
    cutPanel(car, carNode::kRearBumper, {0, height, size.rearZ + 0.2f},
             {low, behindPlane(kForward * (size.rearAxleZ - clear), kForward)});
}

} // namespace

void addPanels(Car& car) {
    const CarDimensions& size = car.size;
    addSideDoor(car, carNode::kLeftDoor, -1, size.doorFrontZ, size.doorRearZ);
    addSideDoor(car, carNode::kRightDoor, 1, size.doorFrontZ, size.doorRearZ);
    // Zero means no rear doors. Otherwise they begin at the z where the front doors end.
    if (car.style.rearDoorEndZ != 0) {
        addSideDoor(car, carNode::kLeftRearDoor, -1, size.doorRearZ, car.style.rearDoorEndZ);
        addSideDoor(car, carNode::kRightRearDoor, 1, size.doorRearZ, car.style.rearDoorEndZ);
    }
    addLoadOpening(car);
    addBonnetAndBumpers(car);
}

} // namespace content
