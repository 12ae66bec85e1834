#pragma once

/// A coarser level of detail made by the same recipe: while a `CoarserCurves` lives on a thread, the curves modelled
/// there (circles, and so cylinders, tubes and lathes; splines, bends and rounded corners) take fewer segments,
/// and small bevels are left off. The
/// parts keep their names, pivots, slots and colours, so they can stand in for the full ones.
namespace content {

class CoarserCurves {
public:
    /// `share` of each curve's segments, never fewer than a round shape needs to stay round.
    explicit CoarserCurves(float share);
    ~CoarserCurves();
    CoarserCurves(const CoarserCurves&) = delete;
    CoarserCurves& operator=(const CoarserCurves&) = delete;

    /// How many segments a circle of `segments` takes on this thread now.
    static int roundSegments(int segments);
    /// How many steps a spline, bend or corner of `steps` takes on this thread now.
    static int steps(int steps);
    /// A bevel this small is left off a box or an extrusion on this thread now: too narrow to see at that detail.
    static bool dropsBevel(float bevel);

private:
    float m_before;
};

} // namespace content
