/*
 * Builds the shapes that bodywork is made of, with x to the right, y up and z forward. Bodies and
 * panels are splined from a few given points, flat outlines are extruded or turned and then
 * rotated into place, and cut regions are lists of fields that test a point. Lettering is laid on
 * a skin by casting a ray from each of its vertices, so the skin has to be built before its text.
 */
#include "content/vehicles/Bodywork.h"

#include "content/kit/Lettering.h"

#include <cmath>

namespace content {

namespace {

/// Folds the fields over x = 0, so that one outline cuts both sides.
std::vector<CutField> onBothSides(std::vector<CutField> fields, CutField limit) {
    for (CutField& field : fields) {
        // A point at x = -0.3 is tested as x = 0.3, so the right half of an outline decides both
        // sides.
        field = [inner = std::move(field)](Vec3 point) { return inner(point.withX(std::abs(point.x))); };
    }
    fields.insert(fields.begin(), std::move(limit));
    return fields;
}

/// The border of a sheet, once round.
Path borderOf(const std::vector<Path>& rows) {
    Path border = rows.front();
    for (size_t row = 1; row < rows.size(); ++row) border.push_back(rows[row].back());
    // Skips the last row's end, which the loop above has added. Rows a0 a1 and b0 b1 give a0 a1 b1
    // b0 a0, a closed loop.
    border.insert(border.end(), rows.back().rbegin() + 1, rows.back().rend());
    for (size_t row = rows.size() - 1; row-- > 0;) border.push_back(rows[row].front());
    return border;
}

} // namespace

MeshBuilder hull(const Outline& section, const std::vector<Station>& stations, int steps) {
    Outline whole = section;
    // Leaves out the first and last points, which lie on x = 0 and would double: five points make
    // a ring of eight. The section needs at least two.
    for (size_t i = section.size() - 2; i > 0; --i) whole.push_back({-section[i].x, section[i].y});
    std::vector<Path> rings;
    for (const Station& station : stations) {
        rings.push_back(placeOutline(whole, {0.f, station.bottom, station.z}, kRight * station.halfWidth,
                                     kUp * (station.top - station.bottom)));
    }
    rings = smoothRows(rings, steps);
    // Closing the ends with fans keeps an edge along x = 0, where mirrored inlays fold.
    const auto centreOf = [&](const Station& end) {
        return Path(whole.size(), {0, (end.bottom + end.top) / 2, end.z});
    };
    // Added after the smoothing, so that the spline is not drawn in towards the collapsed end
    // rings.
    rings.insert(rings.begin(), centreOf(stations.front()));
    rings.push_back(centreOf(stations.back()));
    return loft(rings, Caps::None, 38.f);
}

MeshBuilder panel(const std::vector<Path>& rows, float thickness) {

    std::vector<Path> smooth;
    for (const Path& row : rows) smooth.push_back(smoothPath(row, kPanelSteps));
    MeshBuilder mesh;
    // Each pair of rows becomes a sheet of its own, so that normals are not smoothed across the
    // row between them and it stays a crease.
    for (size_t row = 1; row < smooth.size(); ++row) mesh.add(sheet({smooth[row - 1], smooth[row]}, 60.f));
    const Vec3 inwards = kRight * -thickness;
    mesh.add(MeshBuilder(mesh).flip().move(inwards));
    const Path outer = borderOf(smooth);
    Path inner = outer;
    for (Vec3& point : inner) point += inwards;
    mesh.add(sheet({inner, outer}));
    return mesh;
}

MeshBuilder sidePlate(const Outline& outline, float x, float width, float bevel) {
    // The turn takes the outline's first coordinate from x to z, as side views need.
    return extrude(outline, width, bevel).rotate(0.f, -90.f, 0.f).move(kRight * x);
}

MeshBuilder turned(const Outline& profile, Vec3 origin, Vec3 axis, int segments) {
    return lathe(profile, segments).rotate(aimY(axis)).move(origin);
}

MeshBuilder bolt(Vec3 point, Vec3 axis, float radius) {
    return cylinder(point, point + axis * (radius * 0.8f), radius, 6, Caps::End);
}

MeshBuilder facing(MeshBuilder shape, Vec3 centre, Vec3 normal) {
    shape.rotate(Quat::look(-normal, kUp)).move(centre);
    return shape;
}

std::vector<CutField> seenFromSide(const Outline& outline) {
    // No folding is needed here, since a test of z and y alone gives the same answer on both
    // sides.
    return insideOutline(outline, kForward, kUp);
}

std::vector<CutField> seenFromAbove(const Outline& outline, float lowest) {
    return onBothSides(insideOutline(outline, kRight, kForward), behindPlane(kUp * lowest, -kUp));
}

std::vector<CutField> seenFromFront(const Outline& outline, float z) {
    return onBothSides(insideOutline(outline, kRight, kUp), behindPlane(kForward * z, -kForward));
}

std::vector<CutField> seenFromBehind(const Outline& outline, float z) {
    return onBothSides(insideOutline(outline, kRight, kUp), behindPlane(kForward * z, kForward));
}

Vec3 pointOn(const MeshBuilder& mesh, Vec3 from, Vec3 direction) {
    constexpr float kEdgeSlack = 1e-4f;
    float nearest = INFINITY;
    for (const auto& indices : mesh.slots) {
        for (size_t first = 0; first < indices.size(); first += 3) {
            const Vec3 corner = mesh.vertices[indices[first]].position;
            const Vec3 edgeU = mesh.vertices[indices[first + 1]].position - corner;
            const Vec3 edgeV = mesh.vertices[indices[first + 2]].position - corner;
            const Vec3 across = cross(direction, edgeV);
            const float determinant = dot(edgeU, across);
            // Drops triangles that lie parallel to the ray as well as those it would meet from
            // behind.
            if (determinant < 1e-12f) continue;
            const float u = dot(from - corner, across) / determinant;
            // The slack lets a ray that runs along a shared edge hit one of its triangles instead
            // of slipping between them.
            if (u < -kEdgeSlack || u > 1.f) continue;
            const Vec3 along = cross(from - corner, edgeU);
            const float v = dot(direction, along) / determinant;
            const float distance = dot(edgeV, along) / determinant;
            if (v >= -kEdgeSlack && u + v <= 1.f + kEdgeSlack && distance >= 0.f) nearest = std::min(nearest, distance);
        }
    }
    return std::isfinite(nearest) ? from + direction * nearest : from;
}

MeshBuilder flankLettering(const MeshBuilder& skin, std::string_view text, Vec2 centre, float height, float slant) {
    constexpr float kClear = 3.f;
    constexpr float kLift = 0.0025f;
    constexpr float kItalic = 0.22f;
    constexpr float kStretch = 1.35f;
    MeshBuilder both;
    for (const float side : {-1.f, 1.f}) {
        MeshBuilder letters = letteringMesh(text, height, 0.22f);
        // Widens, leans and flattens the text: a point at y = 0.1 moves 0.022 along.
        letters.deform([](Vec3 p) { return Vec3{p.x * kStretch + p.y * kItalic, p.y, 0.f}; });
        // The slant changes sign with the side, because the text runs towards the front on the
        // right flank and towards the rear on the left. It starts 3 m out, so the skin must lie
        // nearer the middle than that.
        letters.rotate(0.f, 0.f, slant * side).rotate(0.f, -90.f * side, 0.f).move({side * kClear, centre.y, centre.x});
        letters.deform([&](Vec3 point) { return pointOn(skin, point, kRight * -side) + kRight * (side * kLift); });
        // Strokes that miss the skin are still out where they started.
        both.add(letters.removeFaces(
            [&](Vec3 middle, Vec3 normal) { return std::abs(middle.x) > kClear * 0.9f || normal.x * side < 0.2f; }));
    }
    return both;
}

MeshBuilder numberPlate(std::string_view registration, Vec2 size) {
    constexpr float kThickness = 0.004f;
    constexpr float kPrint = -0.0035f;
    constexpr size_t kLetters = 3;
    const float band = size.y * 0.2f;
    MeshBuilder plate = finished(extrude(roundedRect(size, 0.01f, 1), kThickness), finish::matt(0xf2f2ef));
    plate.add(finished(quad({size.x - 0.012f, band}).move({0.f, (size.y - band) * 0.5f - 0.005f, kPrint}),
                       finish::matt(0x173f9e)));
    const auto print = [&](std::string_view text, float height, float y) {
        plate.add(finished(letteringMesh(text, height).move({0.f, y, kPrint}), finish::kVoid));
    };
    // A plate of 0.40 by 0.13 gets one line, since 0.40 > 0.26; one of 0.20 by 0.17 gets two.
    if (size.x > size.y * 2.f) {
        print(registration, size.y * 0.5f, -band * 0.55f);
    } else {
        // A text of ABC1D23 splits into ABC over 1D23; with fewer than three characters the second
        // substr throws.
        print(registration.substr(0, kLetters), size.y * 0.27f, size.y * 0.08f);
        print(registration.substr(kLetters), size.y * 0.27f, size.y * -0.29f);
    }
    return plate;
}

} // namespace content
