#pragma once

#include "engine/render/Ribbon.h"

namespace engine {

/// A ribbon left behind by its object, newest point first.
class TrailRenderer : public Ribbon {
public:
    static constexpr int kOrder = 30000; // after whatever moves it

    float lifetime = 5;   ///< Seconds.
    float spacing = 0.1f; ///< Metres between points, at least.
    bool emitting = true; ///< Switching it off and on leaves a gap.

    RendererKind kind() const override { return RendererKind::Trail; }
    int pointCount() const { return static_cast<int>(m_marks.size()); }
    void clear() { m_marks.clear(); }

    void onLateUpdate();

private:
    struct Mark {
        Vec3 position;
        double time = 0;
        bool startsStroke = false;
    };

    void listPoints(std::vector<Point>& points) const override;

    Transient<std::vector<Mark>> m_marks; ///< Oldest first.
    bool m_drawing = false;
};

} // namespace engine
