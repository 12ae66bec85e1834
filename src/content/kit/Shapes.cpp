/*
 * Builds meshes by placing rings or rows of points in space and skinning them with `grid`.
 * `sweep`, `extrude` and the bevelled box pass their rings to `loft`, which adds caps, turns the
 * mesh the right way out and makes the normals; `lathe` and `sheet` go to `grid` directly. The
 * remaining solids are mostly thin layers over these, placed by moving and rotating the result.
 * Rows of one surface must have equal lengths, or `grid` throws.
 */
#include "content/kit/Shapes.h"

#include "content/kit/Detail.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace content {

namespace {

using Index = MeshBuilder::Index;
constexpr float kPi = std::numbers::pi_v<float>;

Vec3 centreOf(const Path& points) {
    Vec3 sum;
    for (const Vec3 point : points) sum += point;
    return sum / static_cast<float>(points.size());
}

/// Twice the ring's area, along the normal of the face that it bounds.
Vec3 areaOf(const Path& ring) {
    Vec3 area;
    // A fan from the first point; triangles outside a hollow ring count negatively and cancel, so
    // the ring need not be convex.
    for (size_t i = 2; i < ring.size(); ++i) area += cross(ring[i - 1] - ring[0], ring[i] - ring[0]);
    return area;
}

// Removes from each candidate its part along `direction`, which should have unit length, and takes
// the first with enough left. For straight up with up preferred nothing remains, so z is used. A
// unit direction cannot be parallel to both z and x, so one of the three serves.
Vec3 perpendicularTo(Vec3 direction, Vec3 preferred) {
    for (const Vec3 candidate : {preferred, Vec3{0.f, 0.f, 1.f}, Vec3{1.f, 0.f, 0.f}}) {
        const Vec3 across = candidate - direction * dot(candidate, direction);
        if (across.length() > 0.01f) return across.normalized();
    }
    return preferred;
}

/// Quads between the rows, without normals. A closed row gets its first point again, so that u can reach 1.
MeshBuilder grid(const std::vector<Path>& rows, Ends ends) {
    MeshBuilder mesh;
    if (rows.size() < 2 || rows.front().size() < 2) return mesh;
    const size_t count = rows.front().size();
    // A closed ring of four points gets five columns, with u at 0, 0.25, 0.5, 0.75 and 1; the
    // fifth reads point 4 % 4 = 0.
    const auto width = static_cast<Index>(ends == Ends::Closed ? count + 1 : count);
    mesh.vertices.reserve(width * rows.size());
    for (size_t row = 0; row < rows.size(); ++row) {
        if (rows[row].size() != count) throw std::invalid_argument("The rows of a surface differ in length");
        for (Index column = 0; column < width; ++column) {
            const Vec2 uv{static_cast<float>(column) / (width - 1), static_cast<float>(row) / (rows.size() - 1)};
            const Index index = mesh.addVertex({rows[row][column % count], {}, uv});
            // The quad is added with its last corner, when the other three exist. With width 5,
            // vertex 6 closes the quad 0, 5, 6, 1.
            if (row > 0 && column > 0) mesh.addQuad(index - width - 1, index - 1, index, index - width);
        }
    }
    return mesh;
}

void addCap(MeshBuilder& mesh, const Path& ring) {
    const Vec3 area = areaOf(ring);
    // A ring shrunk to a point, such as a cone's tip, has no face and no direction for a normal.
    if (area.length() < 1e-10f) return;
    const Vec3 normal = area / area.length();
    const Vec3 yAxis = perpendicularTo(normal, {0.f, 1.f, 0.f});
    const Vec3 xAxis = cross(normal, yAxis);
    const auto first = static_cast<Index>(mesh.vertices.size());
    // The ring in the plane of its own face. It serves both for triangulation and as UVs, which
    // are therefore in the mesh's units.
    Outline flat;
    for (const Vec3 point : ring) {
        flat.push_back({dot(point, xAxis), dot(point, yAxis)});
        // The cap gets vertices of its own, so its flat normal and UVs stay apart from the walls'.
        mesh.addVertex({point, normal, flat.back()});
    }
    const std::vector<Index> triangles = triangulate(flat);
    for (size_t i = 0; i < triangles.size(); i += 3) {
        mesh.addTriangle(first + triangles[i], first + triangles[i + 1], first + triangles[i + 2]);
    }
}

/// Whether `grid` would skin these rings facing inwards.
bool runInsideOut(const std::vector<Path>& rings) {
    float volume = 0.f;
    for (size_t i = 1; i < rings.size(); ++i) {
        // Each band adds its ring areas times the step between centres, a rough volume whose sign
        // alone matters. A unit square running from x towards y, at z 0 and then 1, gives (2 + 2)
        // * 1 = 4: `grid` would face it inwards. Summing all bands lets the longer runs outvote a
        // short one that doubles back.
        volume += dot(areaOf(rings[i - 1]) + areaOf(rings[i]), centreOf(rings[i]) - centreOf(rings[i - 1]));
    }
    return volume > 0.f;
}

MeshBuilder sharpBox(Vec3 half) {
    MeshBuilder mesh;
    const Vec3 axes[] = {{half.x, 0.f, 0.f}, {0.f, half.y, 0.f}, {0.f, 0.f, half.z}};
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {-1.f, 1.f}) {
            // `side` also turns `u`, so that `u` cross `v` points outwards on both faces of an
            // axis.
            const Vec3 centre = axes[axis] * side, u = axes[(axis + 1) % 3] * side, v = axes[(axis + 2) % 3];
            mesh.addFace({centre - u - v, centre + u - v, centre + u + v, centre - u + v});
        }
    }
    return mesh;
}

/// Normals point away from the inner box, so the faces stay flat and only the bevels look round.
MeshBuilder bevelledBox(Vec3 size, float bevel, int segments) {
    const Vec3 inner = size * 0.5f - Vec3{bevel, bevel, bevel};
    std::vector<Path> rings;
    for (const float side : {-1.f, 1.f}) {
        for (int step = 0; step <= segments; ++step) {
            // Runs from 0 to 90 degrees on the low side and back from 90 to 0 on the high side, so
            // the rings go steadily up z. Two segments give 0, 45, 90, 90, 45, 0; the band between
            // the two at 90 is the straight wall.
            const float angle = 0.5f * kPi * (side < 0.f ? step : segments - step) / segments;
            const float radius = bevel * std::sin(angle);
            const Outline ring = roundedRect({2.f * (inner.x + radius), 2.f * (inner.y + radius)}, radius, segments);
            rings.push_back(placeOutline(ring, {0.f, 0.f, side * (inner.z + bevel * std::cos(angle))}));
        }
    }
    MeshBuilder mesh = loft(rings, Caps::Both, 180.f);
    for (Vertex& vertex : mesh.vertices) {
        // The nearest point of the inner box. For size 2 and bevel 0.2, the vertex (1, 0.8, 0.8)
        // has (0.8, 0.8, 0.8) nearest, and its normal is exactly (1, 0, 0).
        const Vec3 nearest = maxEach(-inner, minEach(inner, vertex.position));
        vertex.normal = (vertex.position - nearest).normalized();
    }
    return mesh;
}

} // namespace

MeshBuilder box(Vec3 size, float bevel, int bevelSegments) {
    // Staying below half the thinnest side keeps the inner box from turning inside out: a plate
    // 0.1 thick gets at most 0.049.
    bevel = std::min(bevel, 0.49f * std::min({size.x, size.y, size.z}));
    if (CoarserCurves::dropsBevel(bevel)) bevel = 0.f;
    MeshBuilder mesh = bevel > 1e-4f ? bevelledBox(size, bevel, std::max(bevelSegments, 1)) : sharpBox(size * 0.5f);
    mesh.boxUv();
    return mesh;
}

MeshBuilder boxBetween(Vec3 corner, Vec3 opposite, float bevel, int bevelSegments) {
    // Sorting each axis lets the two corners come in any order without a negative size.
    const Vec3 size = maxEach(corner, opposite) - minEach(corner, opposite);
    return box(size, bevel, bevelSegments).move((corner + opposite) * 0.5f).boxUv();
}

MeshBuilder beam(Vec3 from, Vec3 to, Vec2 section, float bevel) {
    const Vec3 direction = (to - from).normalized();
    // The box is longest along its z, which is turned onto the line. A vertical beam has no upward
    // direction left across it, so `perpendicularTo` falls back to z.
    const Quat rotation = Quat::look(direction, perpendicularTo(direction, {0.f, 1.f, 0.f}));
    return box({section.x, section.y, (to - from).length()}, bevel).rotate(rotation).move((from + to) * 0.5f);
}

MeshBuilder cylinder(Vec3 from, Vec3 to, float radius, int sides, Caps caps) {
    return cone(from, to, radius, radius, sides, caps);
}

MeshBuilder cone(Vec3 from, Vec3 to, float fromRadius, float toRadius, int sides, Caps caps) {
    const auto radius = [&](float along) { return fromRadius + (toRadius - fromRadius) * along; };
    return sweep(circleOutline(1.f, sides), {from, to}, {.caps = caps, .size = radius, .creaseDegrees = 75.f});
}

MeshBuilder ellipsoid(Vec3 radii, int segments, int rings) {
    Outline profile;
    for (int ring = 0; ring <= rings; ++ring) {
        const float angle = kPi * ring / rings;
        // The sine of a float pi is not quite zero, so the last ring is set to zero to close the
        // pole.
        profile.push_back({ring == rings ? 0.f : std::sin(angle), -std::cos(angle)});
    }
    return lathe(profile, segments, 180.f).scale(radii);
}

MeshBuilder torus(float radius, float tubeRadius, int segments, int sides) {
    Outline profile = circleOutline(tubeRadius, sides);
    // `lathe` does not join its last ring to its first, so the tube's section repeats its first
    // point.
    profile.push_back(profile.front());
    for (Vec2& point : profile) point.x += radius;
    return lathe(profile, segments, 180.f);
}

MeshBuilder quad(Vec2 size) {
    return surface(1, 1, [&](float u, float v) { return Vec3{(u - 0.5f) * size.x, (v - 0.5f) * size.y, 0.f}; });
}

MeshBuilder polygon(const Outline& outline) {
    Path ring = placeOutline(outline, {});
    // Reversing one of the two windings makes the face point the same way however the outline
    // runs.
    if (signedArea(outline) > 0.f) std::ranges::reverse(ring);
    MeshBuilder mesh;
    addCap(mesh, ring);
    return mesh;
}

MeshBuilder lathe(const Outline& profile, int segments, float creaseDegrees) {
    const Outline circle = circleOutline(1.f, segments);
    std::vector<Path> rings;
    for (const Vec2 point : profile) {
        // A profile point's x is its distance from the y axis and its y is the height; at x = 0
        // the ring collapses onto the axis.
        rings.push_back(placeOutline(circle, {0.f, point.y, 0.f}, {point.x, 0.f, 0.f}, {0.f, 0.f, point.x}));
    }
    // The limit is kept just above the turn between neighbouring segments, so the round stays
    // smooth: 8 segments turn 45 degrees and get 46.25. The cap of 62 lets a five-sided shape,
    // which turns 72, keep its edges unless `creaseDegrees` asks for more.
    return grid(rings, Ends::Closed).smoothNormals(std::max(creaseDegrees, std::min(370.f / segments, 62.f)));
}

MeshBuilder extrude(const Outline& outline, float depth, float bevel, float creaseDegrees) {
    const float half = depth * 0.5f;
    // Leaves a little straight wall between the two bevels, so that their rings cannot cross.
    bevel = std::min(bevel, half * 0.98f);
    if (CoarserCurves::dropsBevel(bevel)) bevel = 0.f;
    if (bevel <= 0.f) {
        const Path front = placeOutline(outline, {0.f, 0.f, -half});
        return loft({front, placeOutline(outline, {0.f, 0.f, half})}, Caps::Both, creaseDegrees).boxUv();
    }
    const Outline inset = offsetOutline(outline, -bevel);
    // With depth 1 and bevel 0.1 the rings lie at -0.5, -0.4, 0.4 and 0.5, the outer two drawn in
    // by the bevel. `offsetOutline` has to keep the number of points for the rings to match.
    MeshBuilder mesh = loft({placeOutline(inset, {0.f, 0.f, -half}), placeOutline(outline, {0.f, 0.f, bevel - half}),
                             placeOutline(outline, {0.f, 0.f, half - bevel}), placeOutline(inset, {0.f, 0.f, half})},
                            Caps::Both, creaseDegrees);
    // The bevel takes the cap's normal on one edge and the wall's on the other, which makes it look round.
    for (Vertex& vertex : mesh.vertices) {
        const float z = vertex.position.z;
        // The limit lies halfway between the cap's ring and the wall's: 0.45 in a shape of depth 1
        // with bevel 0.1.
        const bool onCap = std::abs(z) > half - bevel * 0.5f;
        vertex.normal = (onCap ? Vec3{0.f, 0.f, z / half} : Vec3{vertex.normal.x, vertex.normal.y, 0.f}).normalized();
    }
    mesh.boxUv();
    return mesh;
}

MeshBuilder prism(const Outline& plan, float bottom, float top, float bevel) {
    // The extrusion is centred on zero, so after it is stood upright it moves to the middle
    // height: from 1 to 3 it spans -1..1 and rises by 2.
    return extrude(plan, top - bottom, bevel).rotate(90.f, 0.f, 0.f).move({0.f, (bottom + top) * 0.5f, 0.f}).boxUv();
}

MeshBuilder loft(const std::vector<Path>& rings, Caps caps, float creaseDegrees) {
    MeshBuilder mesh = grid(rings, Ends::Closed);
    if (mesh.empty()) return mesh;
    if (caps == Caps::Start || caps == Caps::Both) addCap(mesh, rings.front());
    // The end ring is reversed so that its cap faces opposite to the start's. Caps and walls then
    // agree, and a single flip puts all of them right.
    if (caps == Caps::End || caps == Caps::Both) addCap(mesh, Path(rings.back().rbegin(), rings.back().rend()));
    // Comes after the caps, so they turn with the walls, and before the normals, which follow the
    // faces.
    if (runInsideOut(rings)) mesh.flip();
    mesh.smoothNormals(creaseDegrees);
    return mesh;
}

MeshBuilder sheet(const std::vector<Path>& rows, float creaseDegrees) {
    return grid(rows, Ends::Open).smoothNormals(creaseDegrees);
}

MeshBuilder surface(int columns, int rows, const std::function<Vec3(float u, float v)>& pointAt, float creaseDegrees) {
    std::vector<Path> points(static_cast<size_t>(rows) + 1);
    for (int row = 0; row <= rows; ++row) {
        for (int column = 0; column <= columns; ++column) {
            // `columns` and `rows` must be at least 1, as both divide here.
            points[row].push_back(pointAt(static_cast<float>(column) / columns, static_cast<float>(row) / rows));
        }
    }
    return sheet(points, creaseDegrees);
}

std::vector<Path> smoothRows(const std::vector<Path>& rows, int steps) {
    if (rows.size() < 2) return rows;
    // Sized by the rails themselves: a coarser level of detail takes fewer steps.
    std::vector<Path> result;
    for (size_t column = 0; column < rows.front().size(); ++column) {
        Path rail;
        // Joins the points of one column across the rows into a rail; `at` throws if a row is
        // shorter than the first.
        for (const Path& row : rows) rail.push_back(row.at(column));
        rail = smoothPath(rail, steps);
        result.resize(rail.size());
        for (size_t row = 0; row < result.size(); ++row) result[row].push_back(rail[row]);
    }
    return result;
}

MeshBuilder sweep(const Outline& profile, const Path& path, const SweepOptions& options) {
    constexpr float kLeastMitre = 0.5f;
    const size_t count = path.size();
    if (count < 2) return {};
    const bool closed = options.ends == Ends::Closed;
    std::vector<Path> rings;
    Vec3 up = options.up;
    for (size_t i = 0; i < count; ++i) {
        // An open end has a neighbour on one side, so the other direction stays zero and `forward`
        // follows the one segment there is.
        const Vec3 before = closed || i > 0 ? (path[i] - path[(i + count - 1) % count]).normalized() : Vec3{};
        const Vec3 after = closed || i + 1 < count ? (path[(i + 1) % count] - path[i]).normalized() : Vec3{};
        const Vec3 forward = (before + after).normalized();
        // Carrying `up` on from the previous section keeps the profile from twisting suddenly
        // round bends. With `upright` each section starts again from `options.up`.
        up = perpendicularTo(forward, options.upright ? options.up : up);
        // Progress counts points, not length: three points get 0, 0.5 and 1 whatever their
        // spacing.
        const float size = options.size ? options.size(static_cast<float>(i) / (count - 1)) : 1.f;
        // At a bend the section is cut on the slant, so it is stretched to keep the thickness of the straight runs.
        const bool atBend = closed || (i > 0 && i + 1 < count);
        const Vec3 inwards = atBend ? (after - before).normalized() : Vec3{};
        // `forward` dot `before` is the cosine of half the bend. A right angle gives 1 / 0.707 - 1
        // = 0.414 extra along `inwards`; the floor of 0.5 limits the section to twice its width,
        // reached at a 120 degree bend. At an open start the floor applies as well, but `inwards`
        // is zero there.
        const float stretch = 1.f / std::max(dot(forward, before), kLeastMitre) - 1.f;
        const auto mitred = [&](Vec3 axis) { return (axis + inwards * (dot(axis, inwards) * stretch)) * size; };
        rings.push_back(placeOutline(profile, path[i], mitred(cross(up, forward)), mitred(up)));
    }
    // Repeating the first ring joins the loop, which leaves no ends to cap.
    if (closed) rings.push_back(Path(rings.front()));
    return loft(rings, closed ? Caps::None : options.caps, options.creaseDegrees);
}

MeshBuilder tube(const Path& path, float radius, int sides, Caps caps) {
    // Both limits lie above the turn at the tube's edges, so few sides still shade as round: five
    // sides turn 72 degrees, four turn 90 and three turn 120.
    return sweep(circleOutline(radius, sides), path, {.caps = caps, .creaseDegrees = sides > 4 ? 75.f : 125.f});
}

Quat aimY(Vec3 direction) {
    const Vec3 up = direction.normalized();
    // The forward direction passed is already at right angles to `up`, so y can land on
    // `direction` without being tilted.
    return Quat::look(perpendicularTo(up, {0.f, 0.f, 1.f}), up);
}

} // namespace content
