#pragma once

#include <cstdint>

namespace engine {

/// The numbers are those of the `_SrcBlend` and `_DstBlend` material properties.
enum class BlendFactor : uint8_t {
    Zero,
    One,
    DestinationColor,
    SourceColor,
    OneMinusDestinationColor,
    SourceAlpha,
    OneMinusSourceColor,
    DestinationAlpha,
    OneMinusDestinationAlpha,
    SourceAlphaSaturate,
    OneMinusSourceAlpha,
};

/// The usual pairs of blend factors. `Additive` is weighed by the source's alpha. `Minimum` keeps the smaller of
/// what is drawn and what is there, channel by channel, whatever the factors.
enum class BlendMode : uint8_t { Opaque, Alpha, Premultiplied, Additive, Multiply, Minimum };

/// How the weighed colours meet.
enum class BlendOperation : uint8_t { Add, Min };

/// Which faces are left out. A front face is wound clockwise. The numbers are those of `_Cull`.
enum class CullMode : uint8_t { Off, Front, Back };

/// The numbers are those of `_ZTest`.
enum class Comparison : uint8_t { Never = 1, Less, Equal, LessEqual, Greater, NotEqual, GreaterEqual, Always };

/// Lower queues are drawn first. From `kFirstTransparent` on, draws are sorted from far to near.
namespace queue {
constexpr int kOpaque = 2000;
constexpr int kCutout = 2450;
constexpr int kFirstTransparent = 2500;
constexpr int kTransparent = 3000;
} // namespace queue

/// How a draw meets what is already in the target.
struct RenderState {
    BlendFactor source = BlendFactor::One;
    BlendFactor destination = BlendFactor::Zero;
    BlendOperation operation = BlendOperation::Add;
    CullMode cull = CullMode::Back;
    Comparison depthTest = Comparison::LessEqual;
    bool depthWrite = true;
    float depthBias = 0; ///< Steps towards the camera; 1 or 2 lifts a marking off the road under it.

    void setBlend(BlendMode mode);
    bool blends() const {
        return source != BlendFactor::One || destination != BlendFactor::Zero || operation != BlendOperation::Add;
    }
    bool operator==(const RenderState&) const = default;
};

enum class StencilAction : uint8_t { Keep, Replace, Increment, Decrement };

/// A draw shows where `reference` compares true with the stencil buffer, and changes the buffer there.
struct StencilState {
    Comparison test = Comparison::Always;
    StencilAction onPass = StencilAction::Keep;
    uint8_t reference = 0;

    bool operator==(const StencilState&) const = default;
};

} // namespace engine
