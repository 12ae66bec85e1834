#pragma once

#include "content/town/plan/Planar.h"

namespace content::town {

inline constexpr float kSeaLevel = -5;

/// The land before anything is built on it.
class Landform {
public:
    Landform();

    /// The gentle surface through the surveyed heights. Roads follow it.
    float gradeAt(Vec2 point) const;
    /// The grade with the hills, the mountains around the map, the beach and the sea bed.
    /// `inland` is the point's `inlandAt`.
    float heightAt(Vec2 point, float inland) const;
    /// Distance inland from the waterline; negative at sea.
    float inlandAt(Vec2 point) const;
    /// Runs from south to north with the land on its right.
    const Polyline& shore() const { return m_shore; }

private:
    Polyline m_shore;
    std::vector<double> m_weights;
};

} // namespace content::town
