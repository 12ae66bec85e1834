/*
 * Feeds a ribbon from a plain list of positions, taken as world space unless `worldSpace` is
 * switched off.
 */
#pragma once

#include "engine/render/Ribbon.h"

namespace engine {

/// A ribbon through given points.
class LineRenderer : public Ribbon {
public:
    std::vector<Vec3> positions;
    bool worldSpace = true;
    bool loop = false;

    RendererKind kind() const override { return RendererKind::Line; }

private:
    void listPoints(std::vector<Point>& points) const override;
};

} // namespace engine
