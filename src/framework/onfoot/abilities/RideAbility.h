#pragma once

#include "framework/onfoot/abilities/ReachAbility.h"

namespace onfoot {

class RideableAbility;

enum class RideStage { Afoot, Mounting = 2, Seated = 3, Dismounting = 4 };

/// Gets the character onto an animal that has a `RideableAbility`, passes his stick and "Run" on to it, and gets him
/// off; "Action" does both. The animator's value is 0 on the animal's left and 1 on its right.
class RideAbility : public ReachAbility {
public:
    /// Seconds to get on, or off.
    static constexpr float kClimbSeconds = 1.2f;

    RideAbility();

    RideStage stage() const { return m_stage; }
    Ref<RideableAbility> mount() const { return m_mount; }

    int priority() const override { return ability_priority::kRide; }
    Control control() const override { return Control::Scripted; }
    AbilityAnimation animation() const override { return {ability_index::kRide, m_side, int(m_stage)}; }
    bool blocks(const Ability& other) const override {
        return !other.isConcurrent() && other.priority() >= ability_priority::kDrive;
    }
    std::vector<Ref<ApproachPoint>> approachPoints() override;
    bool willStart() override;

protected:
    bool concerns(SceneObject& trigger) const override;
    bool isValidObject(SceneObject& trigger) override;
    void objectChosen(SceneObject& trigger) override;
    void started() override;
    void updateActive() override;
    void updateRotation() override;
    void updatePosition() override;
    void stopRequested() override;
    bool canStop() const override { return m_stage == RideStage::Afoot; }
    void stopped() override;

private:
    void setStage(RideStage stage);
    void standBeside(const Pose& ground);
    Ref<ApproachPoint> clearPoint();
    Pose wantedPose() const;

    Ref<RideableAbility> m_mount;
    RideStage m_stage = RideStage::Afoot;
    float m_stageSince = 0;
    int m_side = 0;
    /// Where he stands before mounting and after dismounting, against the animal.
    Pose m_groundPose;
};

} // namespace onfoot
