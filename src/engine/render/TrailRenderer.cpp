/*
 * Records where an object has been as timed marks and turns them into ribbon points. The late
 * update drops old marks and adds new ones, and the listing walks them backwards, so both rely on
 * marks being appended in order of time.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/Time.h"
#include "engine/scene/Transform.h"

namespace engine {

void TrailRenderer::onLateUpdate() {
    const double now = Time::nowPrecise();
    // Expiry comes first: if it empties the list, the test below starts a new stroke instead of
    // measuring from a missing mark.
    std::erase_if(m_marks, [&](const Mark& mark) { return now - mark.time > lifetime; });

    const Vec3 position = transform()->position();
    const bool wasDrawing = std::exchange(m_drawing, emitting) && !m_marks.empty();
    // A stroke's end gets its mark whatever the spacing. While drawing at 0.04 metres a frame with
    // spacing 0.1, a mark falls on every third frame, at 0.12.
    if (emitting && !wasDrawing)
        m_marks.push_back({position, now, true});
    else if (wasDrawing && (!emitting || distance(position, m_marks.back().position) >= spacing))
        m_marks.push_back({position, now, false});
}

void TrailRenderer::listPoints(std::vector<Point>& points) const {
    if (m_marks.empty()) return;
    const Vec3 head = transform()->position();
    if (m_drawing && head != m_marks.back().position) points.push_back({head});
    bool joined = true;
    for (auto mark = m_marks.rbegin(); mark != m_marks.rend(); ++mark) {
        points.push_back({mark->position, joined});
        // Newest first, a stroke's start cuts the link to the next older mark. For A (start), B, C
        // (start), D the points are D joined, C joined, B not joined, A joined.
        joined = !mark->startsStroke;
    }
}

} // namespace engine
