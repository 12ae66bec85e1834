#pragma once

namespace engine {

/// What a widget asks of a layout along one axis. A negative value leaves the answer to the object's other components.
struct LayoutSize {
    float minimum = -1;
    float preferred = -1;
    float flexible = -1; ///< Its share of the room left over.
};

/// A component that knows how large its widget would like to be.
class LayoutSource {
public:
    virtual ~LayoutSource() = default;
    /// Axis 0 is the width. Heights are asked for once widths are settled.
    virtual LayoutSize layoutSize(int axis) = 0;
};

} // namespace engine
