#pragma once

#include "framework/onfoot/DriveSource.h"
#include "framework/onfoot/abilities/ReachAbility.h"

namespace onfoot {

enum class DriveState { Entering, Driving, Exiting, Exited };

/// Gets the character into a `DriveSource`, keeps him at its driver location and lets him out; "Action" does both.
///
/// From the start of the entry to the end of the exit he is a child of the vehicle, carried by it, with his colliders
/// off. While entering and exiting, root motion moves him, and a subclass may correct that. The animator is given the
/// source's id as the value and the state as the stage, and answers with `moment::kSeated` and `moment::kAlighted`.
class DriveAbility : public ReachAbility {
public:
    DriveAbility();

    DriveState state() const { return m_state; }
    /// The vehicle chosen or driven. It is kept after the drive.
    Ref<DriveSource> source() const { return m_source; }
    /// For a drive started by code, with `StartOptions::skipCheck`.
    void setSource(Ref<DriveSource> source) { m_source = source; }

    bool isRiderAttached() const { return m_attached; }
    /// Throws the rider off. He falls and collides again, the state becomes `Exiting` without `ExitVehicle` being
    /// called, and the drive ends when he has got up.
    void detachRider();

    int priority() const override { return ability_priority::kDrive; }
    Control control() const override { return m_attached ? Control::Scripted : Control::Rooted; }
    AbilityAnimation animation() const override;
    /// The steering input.
    float animationBlend() const override;
    bool canStart() override;
    bool blocks(const Ability& other) const override { return other.priority() > priority(); }
    /// The vehicle's active approach points.
    std::vector<Ref<ApproachPoint>> approachPoints() override;
    bool willStart() override { return m_source != nullptr; }

protected:
    /// While inactive, where he may get in; while active, where he may get out. Null refuses.
    virtual Ref<ApproachPoint> findClearPoint();

    bool concerns(SceneObject& trigger) const override;
    void objectChosen(SceneObject& trigger) override;
    void started() override;
    void updateActive() override;
    void updateRotation() override;
    void updatePosition() override;
    void animationEvent(const std::string& name) override;
    /// Starts the exit, when driving and there is somewhere to get out.
    void stopRequested() override;
    bool canStop() const override { return m_state == DriveState::Exited; }
    void stopped() override;

private:
    void setState(DriveState state);
    void setAttached(bool attached);
    void finishEntry();
    void finishExit();
    void release();
    std::optional<Pose> seatedPose() const;

    Ref<DriveSource> m_source;
    DriveState m_state = DriveState::Exited;
    float m_stateSince = 0;
    bool m_attached = false;
    std::vector<Ref<Collider>> m_passedThrough;
    /// Where the entry left him against the driver location; it fades, so that he does not jump into the seat.
    Pose m_seatError;
};

} // namespace onfoot
