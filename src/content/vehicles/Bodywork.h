#pragma once

#include "content/kit/Shapes.h"
#include "content/vehicles/VehicleModel.h"

/// Shapes that bikes and cars share. Side views are outlines of (z, y), front views of (x, y), top views of (x, z).
namespace content {

constexpr Vec3 kRight{1.f, 0.f, 0.f};
constexpr Vec3 kUp{0.f, 1.f, 0.f};
constexpr Vec3 kForward{0.f, 0.f, 1.f};

constexpr Vec3 mirrored(Vec3 point) {
    return point.withX(-point.x);
}
constexpr Vec2 sideView(Vec3 point) {
    return {point.z, point.y};
}

/// One cross-section of a `hull`.
struct Station {
    float z;
    float bottom;
    float top;
    float halfWidth;
};

/// A symmetric closed body, splined through its stations. `section` is the right half of its cross-section from the
/// keel to the ridge, both coordinates in 0..1.
MeshBuilder hull(const Outline& section, const std::vector<Station>& stations, int steps = 3);

/// Segments between two given points of a `panel`'s row.
constexpr int kPanelSteps = 3;

/// A moulded panel on the right side: each row runs from back to front and is splined, and the rows, from the bottom
/// up, meet in creases. It has a rim and a back.
MeshBuilder panel(const std::vector<Path>& rows, float thickness = 0.008f);

/// A side view given a width, centred on `x`.
MeshBuilder sidePlate(const Outline& outline, float x, float width, float bevel = 0.f);
/// A `lathe` whose axis runs from `origin` along `axis`.
MeshBuilder turned(const Outline& profile, Vec3 origin, Vec3 axis, int segments = 14);
/// A bolt head standing on `point`.
MeshBuilder bolt(Vec3 point, Vec3 axis, float radius = 0.006f);
/// Stands a shape that was modelled facing -z at `centre`, facing `normal`.
MeshBuilder facing(MeshBuilder shape, Vec3 centre, Vec3 normal);

/// Regions for `VehiclePart::inlay`. Front and rear regions are mirrored, and stop at `z`; outlines must be convex.
std::vector<CutField> seenFromSide(const Outline& outline);
std::vector<CutField> seenFromAbove(const Outline& outline, float lowest);
std::vector<CutField> seenFromFront(const Outline& outline, float z);
std::vector<CutField> seenFromBehind(const Outline& outline, float z);

/// Where a ray first meets the mesh; `from` itself when it misses.
Vec3 pointOn(const MeshBuilder& mesh, Vec3 from, Vec3 direction);
/// Lettering that lies on both flanks of `skin` and reads properly on each; `slant` raises its front end, in degrees.
MeshBuilder flankLettering(const MeshBuilder& skin, std::string_view text, Vec2 centre, float height,
                           float slant = 0.f);

/// A number plate that faces -z, already finished. A squarish one gets its text in two lines.
MeshBuilder numberPlate(std::string_view registration, Vec2 size);

} // namespace content
