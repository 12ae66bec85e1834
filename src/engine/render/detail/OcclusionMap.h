#pragma once

#include "engine/math/Mat4.h"
#include "engine/math/Shapes.h"

#include <array>
#include <span>
#include <vector>

namespace engine {

class Occluder;
struct View;

/// A coarse picture of how far the occluders' sides stand from a view, for leaving out what lies wholly behind them.
/// Both ways it errs towards drawing: a cell holds a side only where the side covers all of it, at the farthest
/// that the side reaches within it, and a box is hidden only where every cell that it may touch is nearer.
class OcclusionMap {
public:
    static constexpr int kWidth = 128;
    /// Occluders further off than this hide too little to be worth laying.
    static constexpr float kReach = 160;

    /// Empty for an orthographic view, which hides nothing.
    void build(const View& view, std::span<Occluder* const> occluders);
    bool hides(const Bounds& box) const;
    bool empty() const { return m_empty; }

    /// Lays one side, four corners in the world going round it.
    void addSide(const std::array<Vec3, 4>& corners);
    /// For a test of a view of its own.
    void start(const Mat4& worldToView, const Mat4& projection, float aspect, float nearPlane);

private:
    float& cell(int x, int y) { return m_depth[static_cast<size_t>(y * m_width + x)]; }
    float cell(int x, int y) const { return m_depth[static_cast<size_t>(y * m_width + x)]; }
    Vec3 toCells(Vec3 inView) const;

    Mat4 m_worldToView;
    Mat4 m_projection;
    float m_near = 0.1f;
    int m_width = kWidth;
    int m_height = 0;
    bool m_empty = true;
    std::vector<float> m_depth;
};

} // namespace engine
