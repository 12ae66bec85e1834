#pragma once

#include "engine/math/Curve.h"
#include "engine/render/Renderer.h"

#include <span>

namespace engine {

/// A strip through a row of points: what lines and trails share. Curves and gradients run from its first point to
/// its last, as does u; v runs across.
class Ribbon : public Renderer {
public:
    float width = 1;                 ///< Metres.
    std::optional<Curve> widthCurve; ///< Multiplies the width.
    Gradient colors;
    bool facesCamera = true;   ///< Else it lies across the object's forward axis.
    bool tilesTexture = false; ///< Once a metre, instead of once in all.

    Ribbon();
    void setWidths(float first, float last);
    void setColors(Color first, Color last);

    Bounds localBounds() const override;
    Bounds bounds() const override;
    void collectDraws(const Viewpoint& viewpoint, std::vector<MeshDraw>& draws) override;

protected:
    struct Point {
        Vec3 position;      ///< In the world.
        bool joined = true; ///< To the point before it.
    };

    virtual void listPoints(std::vector<Point>& points) const = 0;

private:
    std::span<const Point> currentPoints() const;

    mutable Transient<std::vector<Point>> m_points;
    Transient<Asset<Mesh>> m_strip;
};

} // namespace engine
