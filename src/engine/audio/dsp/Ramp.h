#pragma once

namespace engine {

/// A value that goes in a straight line to its new target over one block, because a jump would be heard as a click.
class Ramp {
public:
    /// Starts a block at `current`, and leaves `current` at the target for the next block.
    Ramp(float& current, float target, int frames) : m_start(current), m_step((target - current) / float(frames)) {
        current = target;
    }

    float at(int frame) const { return m_start + m_step * float(frame + 1); }

private:
    float m_start, m_step;
};

} // namespace engine
