#pragma once

#include "game/kits/kqo/ai/KqoAIMovement.h"
#include "game/kits/kqo/core/KqoHealth.h"

namespace Kqo::CharacterSystem::AI {

/// Fights a target: with a gun it keeps a band of distances, flanking or holding still, and fires inside an aiming
/// cone that narrows with distance; without one it closes in and strikes.
class Attack : public Kqo_AIActionBase {
public:
    enum class States : int { MoveToTarget = 0, FlankTarget = 1, StayStoped = 2 };
    enum class InAttackAreaActions : int { StayStoped = 0, FlankTarget = 1 };
    enum class ClosestToTargetActions : int { StayStoped = 0, FlankTarget = 1 };
    enum class FirePosesConditions : int { Always = 0, OnlyWhenOnShotDistance = 1 };

    struct ShootingSettings {
        /// Degree-metres: the aiming error allowed is this over the distance.
        float Precision = 15;
        float MaxShotDistance = 100;
        LayerMask ObstaclesLayer = 0;
        FirePosesConditions FirePose = FirePosesConditions::Always;
    };
    struct GunAttackSettings {
        float MinDistance = 4;
        float MaxDistance = 20;
        float StartRunDistance = 7;
        float StopDistance = 2;
        InAttackAreaActions IfInAttackArea = InAttackAreaActions::FlankTarget;
        ClosestToTargetActions IfClosestToTarget = ClosestToTargetActions::FlankTarget;
        float FlankRandomlyInterval = 2;
        ShootingSettings Shooting;
    };
    struct MeleeAttackSettings {
        float StartRunDistance = 2;
        float AttackDistance = 1;
    };

    States _currentState = States::MoveToTarget;
    Vec3 _currentMoveToPosition;
    float _setRandomFlankDestinationTimer = 0;
    GunAttackSettings GunAttack;
    MeleeAttackSettings MeleeAttack;
    Ref<SceneObject> Target;
    Ref<Collider> TargetCollider;
    Ref<KqoTPS::KqoCharacterController> TargetCharacter;
    Ref<KqoTPS::KqoHealth> TargetHealth;

    Vec3 TargetCenter() const;
    Vec3 TargetClosestPoint() const;
    float TargetDistance() const;

    void Setup(KqoCharacterAIBase& ai) override;
    /// The layers that usually hide a target, those of them that the project has.
    void Reset() override;
    void Update(const Ref<SceneObject>& target, AIControlData& control);
    void SetStoped(AIControlData& control) const;
    bool TargetIsOnShotView(Vec3 targetPosition) const;

    /// The obstacle layers of a fresh attack or escape settings: those of the usual names that exist.
    static LayerMask DefaultObstacles();

private:
    void UpdateGunMovement(AIControlData& control);
    void UpdateGunAttack(AIControlData& control);
    void UpdateMeleeAttack(AIControlData& control);
};

/// Turns a character that was just hit to where the blow came from, for a few seconds.
class DamageDetector : public Kqo_AIActionBase {
public:
    bool _wasDamaged = false;
    double _lastDamageTime = 0;
    float LookToDamageDirectionTime = 5;
    bool ForceFirePose = true;
    bool ForceStop = false;
    Ref<KqoTPS::KqoHealth> AiHealth;
    KqoTPS::DamageInfo LastDamage;
    Event<KqoTPS::DamageInfo> OnDetectDamage;

    bool IsLookinToDamageDirection() const { return m_IsLookinToDamageDirection; }

    void Setup(KqoCharacterAIBase& ai) override;
    void Unsetup() override;
    void Update(AIControlData& control);
    void OnDamaged(KqoTPS::DamageInfo damageInfo);

private:
    bool m_IsLookinToDamageDirection = false;
    ListenerToken m_Subscription;
};

} // namespace Kqo::CharacterSystem::AI
