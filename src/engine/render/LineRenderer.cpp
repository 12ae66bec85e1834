/*
 * Gives the ribbon its points in world space, and closes a loop of three or more by repeating the
 * first.
 */
#include "engine/render/LineRenderer.h"

#include "engine/scene/Transform.h"

namespace engine {

void LineRenderer::listPoints(std::vector<Point>& points) const {
    for (Vec3 position : positions) points.push_back({worldSpace ? position : transform()->transformPoint(position)});
    if (loop && points.size() > 2) points.push_back(points.front());
}

} // namespace engine
