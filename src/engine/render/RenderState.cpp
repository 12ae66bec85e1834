/*
 * Turns a blend mode into the two factors and the operation of a render state, leaving its culling
 * and depth settings as they were.
 */
#include "engine/render/RenderState.h"

namespace engine {

void RenderState::setBlend(BlendMode mode) {
    using enum BlendFactor;
    auto set = [this](BlendFactor from, BlendFactor to) {
        source = from;
        destination = to;
        operation = BlendOperation::Add;
    };
    switch (mode) {
    case BlendMode::Opaque: return set(One, Zero);
    case BlendMode::Alpha: return set(SourceAlpha, OneMinusSourceAlpha);
    case BlendMode::Premultiplied: return set(One, OneMinusSourceAlpha);
    case BlendMode::Additive: return set(SourceAlpha, One);
    case BlendMode::Multiply: return set(DestinationColor, Zero);
    case BlendMode::Minimum:
        set(One, One);
        // Has to follow `set`, which puts the operation back to Add.
        operation = BlendOperation::Min;
        return;
    }
}

} // namespace engine
