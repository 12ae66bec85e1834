#pragma once

#include "engine/Prelude.h"
#include "engine/animation/HumanBone.h"

#include <array>

namespace engine {
class Animator;
struct IkGoal;
} // namespace engine

namespace onfoot {

class CharacterMotor;

/// What can be pinned: the four limbs in `Limb` order, then the elbows and knees that they bend towards.
enum class IkSlot { LeftHand, RightHand, LeftFoot, RightFoot, LeftElbow, RightElbow, LeftKnee, RightKnee, Count };

/// Sits on a character's model. It plants the feet on uneven ground, turns the head where the player looks, and pins
/// hands and feet to targets. A target's rotation is that of the bone itself.
class CharacterIk : public Behaviour {
public:
    /// Given a limb and the rotation about to be used for it, returns the one to use. While it runs, the animator's
    /// `ik().goal(limb)` still holds the animated pose.
    using RotationHook = std::function<Quat(Limb limb, Quat rotation)>;

    /// How far a pinned hand follows its target, and how fast its weight changes, a second.
    float leftHandWeight = 1;
    float rightHandWeight = 1;
    float handAdjustSpeed = 10;
    /// When not negative, the weight of both feet, planted or pinned.
    float footWeightOverride = -1;
    float footAdjustSpeed = 10;

    float lookBodyWeight = 0.025f;
    float lookHeadWeight = 0.4f;
    float lookEyesWeight = 0.5f;
    /// See `LookGoal::clamp`.
    float lookClamp = 0.6f;

    Transient<RotationHook> rotationHook;

    /// Takes the limb there from where it is over `seconds`; null lets it go likewise.
    void setTarget(IkSlot slot, Ref<Transform> target, float seconds);
    Ref<Transform> target(IkSlot slot) const { return m_pins[std::size_t(slot)].target; }

    /// Where he looks when left to himself: far along the camera's view.
    Vec3 defaultLookPosition() const;
    /// Nothing returns to the default.
    void setLookPosition(std::optional<Vec3> position) { m_lookPosition = position; }

    void onEnable();
    void onAnimatorIk(int layer);

private:
    struct Pin {
        Ref<Transform> target;
        /// What is blended from, in the model's space; with none, the animated pose.
        std::optional<Pose> from;
        /// The latest result, in the model's space.
        std::optional<Pose> shown;
        float progress = 1;
        float seconds = 0;
    };

    std::optional<Pose> advancePin(IkSlot slot, const Pose& animated);
    void pinLimb(Limb limb, IkGoal& goal);
    void plantFeet(Animator& animator);
    void look(Animator& animator);

    Ref<CharacterMotor> m_motor;
    std::array<Pin, std::size_t(IkSlot::Count)> m_pins;
    std::array<float, kLimbCount> m_pinWeights{};
    std::optional<Vec3> m_lookPosition;
    float m_lookWeight = 0;
    float m_plantWeight = 0;
    /// Of the ground under each foot, against the character's own.
    std::array<float, 2> m_groundRise{};
    std::array<Quat, 2> m_groundTilt;
};

/// Carrying a thing in both hands: the hands' weights held full while others may lower them within the frame, and
/// given back as they were found.
class HandsHeldFull {
public:
    /// Keeps what it found the first time; call it again each frame.
    void hold(CharacterIk& ik);
    void release(CharacterIk& ik);

private:
    float m_left = 1;
    float m_right = 1;
    float m_speed = 10;
    bool m_saved = false;
};

/// A hand's rotation against the character's root, caught from the animated pose at the start of a grip, then turned
/// and eased in from the rotation in use.
class CaughtHandTurn {
public:
    void reset() { m_caught = {}; }
    /// `hand` 0 left, 1 right; `progress` runs 0..1 over the ease.
    Quat apply(std::size_t hand, Quat root, Quat animated, Quat turn, Quat current, float progress);

private:
    std::array<Quat, 2> m_local;
    std::array<bool, 2> m_caught{};
};

} // namespace onfoot
