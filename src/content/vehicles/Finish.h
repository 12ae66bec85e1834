#pragma once

#include <cstdint>

namespace content {

/// The materials that every vehicle is drawn with, which are also its meshes' slots.
enum class VehicleSlot {
    Paint, ///< The body colour, which the workshop and the traffic repaint.
    Trim,  ///< Every other opaque surface: colour from the vertices, gloss and metal from the UVs.
    Lens,  ///< Lamp lenses: drawn like trim, but named so that the vehicle lights find them.
    Glass,
};
constexpr int kVehicleSlotCount = 4;
/// The degrees of metal and of smoothness that the trim material tells apart.
constexpr int kFinishSteps = 32;

/// What a surface is made of. Any number of trim finishes in one part cost a single draw call.
struct Finish {
    std::uint32_t color = 0xffffff;
    float metallic = 0.f;
    float smoothness = 0.5f;
    VehicleSlot slot = VehicleSlot::Trim;
};

namespace finish {

constexpr Finish gloss(std::uint32_t color) {
    return {color, 0.f, 0.85f};
}
constexpr Finish matt(std::uint32_t color) {
    return {color, 0.f, 0.3f};
}
constexpr Finish anodised(std::uint32_t color) {
    return {color, 0.6f, 0.68f};
}
constexpr Finish lens(std::uint32_t color) {
    return {color, 0.f, 0.92f, VehicleSlot::Lens};
}

constexpr Finish kPaint{0xffffff, 0.f, 0.f, VehicleSlot::Paint};
constexpr Finish kGlass{0xffffff, 0.f, 0.f, VehicleSlot::Glass};
constexpr Finish kHeadlamp = lens(0xeef4fa);
constexpr Finish kTailLamp = lens(0xc8101a);
constexpr Finish kSignal = lens(0xff9a1a);
constexpr Finish kRubber{0x29292b, 0.f, 0.25f};
constexpr Finish kVoid{0x0b0b0c, 0.f, 0.f};
constexpr Finish kPlastic{0x303236, 0.f, 0.42f};
constexpr Finish kSeat{0x2c2c30, 0.f, 0.36f};
constexpr Finish kBlack{0x1d1e21, 0.f, 0.6f};
constexpr Finish kPianoBlack = gloss(0x121316);
constexpr Finish kWhite = gloss(0xf1f1ee);
constexpr Finish kGraphite{0x55585e, 0.5f, 0.55f};
constexpr Finish kAlloy{0xb9bcc1, 0.6f, 0.55f};
constexpr Finish kSteel{0xc9ccd0, 0.8f, 0.7f};
constexpr Finish kChrome{0xeceff2, 0.9f, 0.9f};
constexpr Finish kMirror{0xdfe8f0, 1.f, 1.f};
constexpr Finish kGold = anodised(0xe0ac3c);

} // namespace finish

} // namespace content
