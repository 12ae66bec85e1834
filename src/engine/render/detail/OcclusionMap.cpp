/*
 * Draws the sides of occluder boxes into a small grid of depths, then answers whether a bounding
 * box lies wholly behind them. `build` resets the grid, passes over what is too far or out of
 * view, and hands each side that faces the eye to `addSide`. That cuts the side at the near plane
 * and fills only the cells it covers entirely, with its furthest depth in each. `hides` sets the
 * nearest corner of a box against the cells the box touches. Rounding leans towards calling things
 * visible, since a wrong "hidden" would make them vanish.
 */
#include "engine/render/detail/OcclusionMap.h"

#include "engine/render/Occluder.h"
#include "engine/render/detail/View.h"

#include <algorithm>
#include <array>

namespace engine {
namespace {

// Each of a side's four edges adds at most two corners when cut, so eight are enough.
constexpr int kMostCorners = 8;

// The inverse of the depth is kept because under perspective it runs linearly across the screen,
// which the depth itself does not.
struct Corner {
    float x, y, inverseDepth;
};

// Twice the signed area of the triangle, positive when its corners run counterclockwise: (0, 0),
// (1, 0), (0, 1) gives 1.
float cross(const Corner& origin, const Corner& a, const Corner& b) {
    return (a.x - origin.x) * (b.y - origin.y) - (b.x - origin.x) * (a.y - origin.y);
}

} // namespace

void OcclusionMap::start(const Mat4& worldToView, const Mat4& projection, float aspect, float nearPlane) {
    m_worldToView = worldToView;
    m_projection = projection;
    m_near = nearPlane;
    // A width of 160 at an aspect of 1.6 gives 100 rows. The clamp keeps at least one row, and no
    // more rows than columns for tall views.
    m_height = std::clamp(static_cast<int>(std::lround(static_cast<float>(m_width) / aspect)), 1, m_width);
    m_depth.assign(static_cast<size_t>(m_width * m_height), math::kInfinity);
    m_empty = true;
}

// Clip space from -1 to 1 becomes 0 to the grid's width and height, while z stays the depth in the
// view. Callers pass only points at or beyond the near plane, which keeps the division by w sound.
Vec3 OcclusionMap::toCells(Vec3 inView) const {
    const Vec4 clip = m_projection * Vec4(inView, 1);
    return {(clip.x / clip.w * 0.5f + 0.5f) * static_cast<float>(m_width),
            (clip.y / clip.w * 0.5f + 0.5f) * static_cast<float>(m_height), inView.z};
}

void OcclusionMap::build(const View& view, std::span<Occluder* const> occluders) {
    // Set before the early return, so that an orthographic view hides nothing instead of using the
    // grid of an earlier view.
    m_empty = true;
    if (view.settings.orthographic) return;
    // The floor of 0.01 keeps depths away from zero, as they are divided by later.
    start(view.worldToView, view.projection, view.aspect, std::max(view.settings.nearPlane, 0.01f));
    const Vec3 eye = view.eye.position;
    const float reachSquared = math::square(kReach);
    for (const Occluder* occluder : occluders) {
        // Testing the occluder as a whole first spares the tests of its boxes.
        if (occluder->bounds().distanceSquared(eye) > reachSquared || !view.frustum.touches(occluder->bounds()))
            continue;
        for (const Occluder::Box& box : occluder->boxes()) {
            if (box.bounds.distanceSquared(eye) > reachSquared || !view.frustum.touches(box.bounds)) continue;
            const Vec3 half = box.size * 0.5f;
            const Vec3 up = box.pose.rotation * Vec3(0, half.y, 0);
            const std::array<Vec3, 2> across{box.pose.rotation * Vec3(half.x, 0, 0),
                                             box.pose.rotation * Vec3(0, 0, half.z)};
            for (int axis = 0; axis < 2; ++axis) {
                // A side that faces along one of the two axes stretches along the other. Tops and
                // bottoms are not drawn.
                const Vec3 along = across[1 - axis];
                for (const float side : {-1.0f, 1.0f}) {
                    const Vec3 middle = box.pose.position + across[axis] * side;
                    // Only the sides that face the eye: those behind them hide nothing more.
                    if (dot(eye - middle, across[axis] * side) <= 0) continue;
                    addSide({middle - along - up, middle + along - up, middle + along + up, middle - along + up});
                }
            }
        }
    }
}

void OcclusionMap::addSide(const std::array<Vec3, 4>& corners) {
    // Cut at the near plane, in the view's space.
    std::array<Vec3, kMostCorners> inView{};
    int count = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec3 from = m_worldToView.transformPoint(corners[static_cast<size_t>(i)]);
        const Vec3 to = m_worldToView.transformPoint(corners[static_cast<size_t>((i + 1) % 4)]);
        if (from.z >= m_near) inView[static_cast<size_t>(count++)] = from;
        // An edge that crosses the plane adds the point where it does: from 0.05 to 0.25 with the
        // plane at 0.1, a quarter of the way. Its ends lie on different sides, so the divisor is
        // not zero.
        if ((from.z >= m_near) != (to.z >= m_near))
            inView[static_cast<size_t>(count++)] = lerp(from, to, (m_near - from.z) / (to.z - from.z));
    }
    if (count < 3) return;
    std::array<Corner, kMostCorners> polygon{};
    Corner low{math::kInfinity, math::kInfinity, 0};
    Corner high{-math::kInfinity, -math::kInfinity, 0};
    for (int i = 0; i < count; ++i) {
        const Vec3 cell = toCells(inView[static_cast<size_t>(i)]);
        polygon[static_cast<size_t>(i)] = {cell.x, cell.y, 1 / cell.z};
        low = {std::min(low.x, cell.x), std::min(low.y, cell.y), 0};
        high = {std::max(high.x, cell.x), std::max(high.y, cell.y), 0};
    }
    // The widest triangle of the fan fixes how the inverse of the depth runs across the cells.
    float area = 0;
    int widest = 1;
    for (int i = 1; i + 1 < count; ++i) {
        const float part = cross(polygon[0], polygon[static_cast<size_t>(i)], polygon[static_cast<size_t>(i + 1)]);
        area += part;
        if (std::abs(part) >
            std::abs(cross(polygon[0], polygon[static_cast<size_t>(widest)], polygon[static_cast<size_t>(widest + 1)])))
            widest = i;
    }
    // `area` is twice the true one, so this drops sides below half a cell. It also ensures that
    // the widest triangle has some area, and `det` is not zero.
    if (std::abs(area) < 1) return; // Covers no whole cell.
    const Corner& p0 = polygon[0];
    const Corner& p1 = polygon[static_cast<size_t>(widest)];
    const Corner& p2 = polygon[static_cast<size_t>(widest + 1)];
    const float det = cross(p0, p1, p2);
    // Solves for the plane a * x + b * y + c that gives the inverse depth at the three corners.
    const float a =
        ((p1.inverseDepth - p0.inverseDepth) * (p2.y - p0.y) - (p2.inverseDepth - p0.inverseDepth) * (p1.y - p0.y)) /
        det;
    const float b =
        ((p1.x - p0.x) * (p2.inverseDepth - p0.inverseDepth) - (p2.x - p0.x) * (p1.inverseDepth - p0.inverseDepth)) /
        det;
    const float c = p0.inverseDepth - a * p0.x - b * p0.y;
    // The edge test below needs counterclockwise corners. This must follow the solving above,
    // since `p0`, `p1` and `p2` refer into the array being reversed.
    if (area < 0) std::reverse(polygon.begin(), polygon.begin() + count);

    // Rounds inwards to whole cells: from 2.3 to 6.8 leaves cells 3, 4 and 5.
    const int firstX = std::max(static_cast<int>(std::ceil(low.x)), 0);
    const int endX = std::min(static_cast<int>(std::floor(high.x)), m_width);
    const int firstY = std::max(static_cast<int>(std::ceil(low.y)), 0);
    const int endY = std::min(static_cast<int>(std::floor(high.y)), m_height);
    for (int y = firstY; y < endY; ++y) {
        for (int x = firstX; x < endX; ++x) {
            bool inside = true;
            for (int i = 0; i < count && inside; ++i) {
                const Corner& from = polygon[static_cast<size_t>(i)];
                const Corner& to = polygon[static_cast<size_t>((i + 1) % count)];
                const float ex = to.x - from.x;
                const float ey = to.y - from.y;
                // The cell's corner that lies furthest out of this edge.
                const Corner worst{static_cast<float>(ey > 0 ? x + 1 : x), static_cast<float>(ex > 0 ? y : y + 1), 0};
                inside = cross(from, to, worst) >= 0;
            }
            if (!inside) continue;
            // Despite its name, this is the smallest inverse depth within the cell, and so the
            // side's furthest point there: 0.1 stands for a depth of 10.
            const float nearest =
                a * static_cast<float>(a > 0 ? x : x + 1) + b * static_cast<float>(b > 0 ? y : y + 1) + c;
            if (nearest <= 0) continue;
            // Each side covers the whole cell by itself, so the nearer of two may win.
            cell(x, y) = std::min(cell(x, y), 1 / nearest);
            m_empty = false;
        }
    }
}

bool OcclusionMap::hides(const Bounds& box) const {
    if (m_empty) return false;
    float nearest = math::kInfinity;
    Vec3 low{math::kInfinity, math::kInfinity, 0};
    Vec3 high{-math::kInfinity, -math::kInfinity, 0};
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 inView = m_worldToView.transformPoint(box.corner(corner));
        // A box that reaches before the near plane cannot be projected soundly, so it counts as
        // visible.
        if (inView.z < m_near) return false;
        const Vec3 cell = toCells(inView);
        nearest = std::min(nearest, inView.z);
        low = minEach(low, cell);
        high = maxEach(high, cell);
    }
    // Rounds outwards, unlike `addSide`: from 2.3 to 6.8 takes cells 2 to 6, each one the box
    // touches.
    const int firstX = std::max(static_cast<int>(std::floor(low.x)), 0);
    const int lastX = std::min(static_cast<int>(std::floor(high.x)), m_width - 1);
    const int firstY = std::max(static_cast<int>(std::floor(low.y)), 0);
    const int lastY = std::min(static_cast<int>(std::floor(high.y)), m_height - 1);
    // Beyond the grid nothing is known, so a box there is not called hidden.
    if (firstX > lastX || firstY > lastY) return false;
    // One cell that is not strictly nearer settles it. Cells no side covered still hold infinity
    // and fail the test.
    for (int y = firstY; y <= lastY; ++y)
        for (int x = firstX; x <= lastX; ++x)
            if (!(cell(x, y) < nearest)) return false;
    return true;
}

} // namespace engine
