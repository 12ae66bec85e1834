/*
 * Maps angles on a helmet to points in space and builds meshes from them. HelmetForm::point is the
 * base of it all: normals are measured from it, and the shell grid, patches, tubes and blocks
 * place their geometry through it, so a change to the form moves them together. EyePort works
 * purely in angles, and its snap can serve as the grid's hook before a corner becomes a point.
 */
#include "content/outfit/helmets/HelmetShape.h"

#include "content/kit/Shapes.h"
#include "engine/Prelude.h"

namespace content::outfit {

// Both halves give y = 0 and s = 1 at psi 0, so dome and lower band meet without a step. Below it
// the section shrinks by `narrowing`: with 0.55, psi -60 leaves 1 - 0.55 * 0.5 = 0.725 of the
// width.
Vec3 HelmetForm::point(float theta, float psi, float lift) const {
    const float st = math::sinDeg(theta), ct = math::cosDeg(theta);
    float y, s;
    if (psi >= 0) {
        y = (top + lift) * math::sinDeg(psi);
        s = math::cosDeg(psi);
    } else {
        y = (bottom + lift) * math::sinDeg(psi);
        s = 1 - narrowing * (1 - math::cosDeg(psi));
    }
    const float depth = (ct >= 0 ? front : back) + lift;
    // The squared cosine fades the chin out to nothing at the ears, and the sine starts it from
    // zero at the band.
    const float reach = psi < 0 ? chin * -math::sinDeg(psi) * math::square(std::max(0.f, ct)) : 0;
    return centre + Vec3((halfWidth + lift) * s * st, y, reach + depth * s * ct);
}

// Crosses two short differences taken along and up the surface, so it follows the chin and the
// narrowing without a formula of its own. The upper sample stops at 89.5, short of the crown.
Vec3 HelmetForm::normal(float theta, float psi) const {
    constexpr float kStep = 0.5f;
    const Vec3 round = point(theta + kStep, psi) - point(theta - kStep, psi);
    const Vec3 up = point(theta, std::min(psi + kStep, 89.5f)) - point(theta, psi - kStep);
    Vec3 n = cross(up, round).normalized();
    // Outward is judged from the centre, whatever sign the cross product came out with.
    if (dot(n, point(theta, psi) - centre) < 0) n = -n;
    return n;
}

// Blends from the side value towards front or back; at 60 degrees with the default values it is
// -52 - 10 * 0.354, about -55.5.
float HelmetForm::rim(float theta) const {
    const float ct = math::cosDeg(theta);
    const float towardsFront = std::pow(std::max(0.f, ct), 1.5f);
    const float towardsBack = std::pow(std::max(0.f, -ct), 1.5f);
    return rimSide + (rimFront - rimSide) * towardsFront + (rimBack - rimSide) * towardsBack;
}

// Fourth powers make the square's corners round: the middle of a side gives 1, while the corner of
// the bounding box gives 2 and lies outside.
float EyePort::measure(float theta, float psi) const {
    const float a = theta / halfWidth, b = (psi - centre) / halfHeight;
    return math::square(math::square(a)) + math::square(math::square(b));
}

void EyePort::snap(float& theta, float& psi) const {
    if (measure(theta, psi) >= 1) return;
    const float a = theta / halfWidth, b = (psi - centre) / halfHeight;
    const float toTop = std::pow(std::max(0.f, 1 - math::square(math::square(a))), 0.25f);
    const float toSide = std::pow(std::max(0.f, 1 - math::square(math::square(b))), 0.25f);
    const float alongPsi = (toTop - std::abs(b)) * halfHeight;
    const float alongTheta = (toSide - std::abs(a)) * halfWidth;
    // The shorter way in degrees wins. With the default port, (54, -8) is 13.8 from the top edge
    // but 6 from the side, so theta becomes 60 and psi stays.
    if (alongPsi <= alongTheta)
        psi = centre + std::copysign(toTop, b) * halfHeight;
    else
        theta = std::copysign(toSide, a) * halfWidth;
}

float ShellGrid::psiAt(float theta, int row) const {
    return math::lerp(form.rim(theta), 90.f, static_cast<float>(row) / rows);
}

MeshBuilder ShellGrid::build(ShellPiece piece, float lift, int slot) const {
    MeshBuilder mesh;
    const auto thetaAt = [this](float column) { return -180 + 360 * column / columns; };
    const auto corner = [&](int column, int row) {
        float theta = thetaAt(static_cast<float>(column));
        float psi = psiAt(theta, row);
        // The crown row is left alone, so that the columns still meet in one point.
        if (snapped && row < rows) snapped(theta, psi);
        Vertex v;
        v.position = form.point(theta, psi, lift);
        // From where the point ends up, so that the paint does not shear round the eye port; mirrored, so that it
        // reads the right way round from outside.
        const float rim = form.rim(theta);
        // The columns at -180 and 180 share a place but get u 1 and 0, so the paint does not run
        // backwards across the seam.
        v.uv = {0.5f - theta / 360, (psi - rim) / (90 - rim)};
        return mesh.addVertex(v);
    };
    for (int column = 0; column < columns; ++column)
        for (int row = 0; row < rows; ++row) {
            const float theta = thetaAt(column + 0.5f);
            const float psi = math::lerp(form.rim(theta), 90.f, (row + 0.5f) / rows);
            // Sorted by the centre before any snapping, so each quad falls to one piece; without a
            // `pieceOf` all belong to Shell.
            if ((pieceOf ? pieceOf(theta, psi, row) : ShellPiece::Shell) != piece) continue;
            const auto a = corner(column, row), b = corner(column, row + 1);
            const auto c = corner(column + 1, row + 1), d = corner(column + 1, row);
            mesh.addTriangle(a, d, c, slot);
            // In the top row b and c both lie at the crown, so this triangle has practically no
            // area there.
            mesh.addTriangle(a, c, b, slot);
        }
    mesh.smoothNormals(60);
    return mesh;
}

// Rings grow from the centre to the edge, scaled by r. A squareness of 2 gives a plain ellipse and
// higher values fill the corners: at 45 degrees, 3.2 moves the edge from 0.707 to about 0.805 of
// each semi-axis. Rings and segments must be at least 1, as both are divisors.
MeshBuilder shellPatch(const HelmetForm& form, float theta0, float psi0, float halfWidth, float halfHeight, float lift,
                       float squareness, int rings, int segments) {
    MeshBuilder mesh;
    std::vector<std::vector<MeshBuilder::Index>> grid(rings + 1);
    for (int k = 0; k <= rings; ++k)
        for (int j = 0; j <= segments; ++j) {
            const float t = 360.f * j / segments, r = static_cast<float>(k) / rings;
            const float c = math::cosDeg(t), s = math::sinDeg(t);
            const float a = r * std::copysign(std::pow(std::abs(c), 2 / squareness), c);
            const float b = r * std::copysign(std::pow(std::abs(s), 2 / squareness), s);
            Vertex v;
            v.position = form.point(theta0 + a * halfWidth, psi0 + b * halfHeight, lift);
            v.uv = {0.5f + 0.5f * a, 0.5f + 0.5f * b};
            grid[k].push_back(mesh.addVertex(v));
        }
    for (int k = 0; k < rings; ++k)
        for (int j = 0; j < segments; ++j) {
            const auto a = grid[k][j], b = grid[k + 1][j], c = grid[k + 1][j + 1], d = grid[k][j + 1];
            mesh.addTriangle(a, b, c);
            mesh.addTriangle(a, c, d);
        }
    mesh.smoothNormals(70);
    return mesh;
}

MeshBuilder shellTube(const HelmetForm& form, const std::vector<Vec2>& line, float lift, float radius, bool closed,
                      int sides) {
    Path path;
    for (const Vec2 p : line) path.push_back(form.point(p.x, p.y, lift));
    // Repeating the first point closes the loop; an empty line has none to repeat.
    if (closed && !path.empty()) path.push_back(path.front());
    return tube(path, radius, sides, closed ? Caps::None : Caps::Both);
}

MeshBuilder shellBlock(const HelmetForm& form, float theta, float psi, Vec3 size, float bevel) {
    const Vec3 n = form.normal(theta, psi);
    // Turned to the normal before it is moved, then raised along it by a quarter of its height.
    return box(size, bevel).rotate(aimY(n)).move(form.point(theta, psi) + n * (size.y * 0.25f));
}

} // namespace content::outfit
