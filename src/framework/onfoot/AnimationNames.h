#pragma once

/// What a character and its animator graph tell each other.
namespace onfoot {

/// Parameters that the character writes every frame.
namespace parameter {
/// Metres a second over the ground.
inline constexpr const char* kSpeed = "Speed";
/// The way he goes, along his right and his forward: 1 long up to walking pace, and longer in proportion beyond it.
inline constexpr const char* kGaitX = "GaitX";
inline constexpr const char* kGaitY = "GaitY";
/// The speed in human scales a second: a smaller body takes more steps to go as fast.
inline constexpr const char* kStride = "Stride";
/// `AbilityAnimation` of the foremost active ability that has one.
inline constexpr const char* kAbilityIndex = "AbilityIndex";
inline constexpr const char* kAbilityValue = "AbilityValue";
inline constexpr const char* kAbilityStage = "AbilityStage";
inline constexpr const char* kAbilityBlend = "AbilityBlend";
/// A trigger, fired when the index, the value or the stage changes.
inline constexpr const char* kAbilityChanged = "AbilityChanged";
/// A trigger, fired when the item in hand is swung.
inline constexpr const char* kSwing = "Swing";
} // namespace parameter

/// Events that the graph sends back.
namespace moment {
inline constexpr const char* kSeated = "Seated";
inline constexpr const char* kAlighted = "Alighted";
inline constexpr const char* kDoor = "OnAnimatorOpenCloseDoor";
inline constexpr const char* kStoodUp = "StoodUp";
inline constexpr const char* kStrike = "Strike";
} // namespace moment

/// Values of `parameter::kAbilityIndex`.
namespace ability_index {
inline constexpr int kNone = -1;
inline constexpr int kJump = 1;
inline constexpr int kFall = 2;
inline constexpr int kCrouch = 3;
inline constexpr int kDeath = 4;
inline constexpr int kKnockdown = 5;
inline constexpr int kRide = 12;
inline constexpr int kDrive = 14;
} // namespace ability_index

/// What an ability asks the animator to show.
struct AbilityAnimation {
    int index = ability_index::kNone;
    /// Which variant, such as a vehicle's animator id.
    int value = 0;
    int stage = 0;

    bool operator==(const AbilityAnimation&) const = default;
};

} // namespace onfoot
