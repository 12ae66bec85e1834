/*
 * Keeps the zombie's state, senses and one action object per behaviour as direct members, so they
 * live exactly as long as it does. Other components reach its two events through the interfaces it
 * implements, and so can subscribe without knowing this class.
 */
#pragma once

#include "game/kits/kqo/ai/FieldOfView.h"
#include "game/kits/kqo/ai/HearSensor.h"
#include "game/kits/kqo/ai/KqoAIAttack.h"

namespace Kqo::CharacterSystem::AI {

/// The zombie: wanders, chases the nearest thing it sees, strikes it, then walks to where it was and searches there.
class Kqo_AI_Zombie : public KqoCharacterAIBase, public IOnSetTarget, public IOnHear {
public:
    // UpdateCurrentState logs a value outside these four and turns it into Patrolling.
    enum class ZombieState : int { Patrolling = 0, Attacking = 1, MoveToLastTargetPosition = 2, SearhLastTarget = 3 };

    struct GeneralSettings {
        float SearhLastTargetTime = 15;
    };

    Kqo_AI_Zombie();

    Ref<Collider> _currentTarget;
    Vec3 _spawnPosition;
    // Written by each frame with a target in view and by a heard noise; the walk and the search
    // that follow both read it.
    Vec3 _lastTargetPosition;
    // Seconds spent searching since the last sighting, held against General.SearhLastTargetTime.
    float _searchLastTargetTimer = 0;
    // Points at one of the action members below, so it must never be deleted. Null until a state
    // handler has chosen an action.
    Kqo_AIActionBase* _currentAction = nullptr;
    Ref<KqoTPS::AI::WaypointPath> PatrolPath;
    Ref<Kqo::KqoBoxArea> PatrolArea;
    GeneralSettings General;
    AI::FieldOfView FieldOfView;
    AI::DamageDetector DamageDetector;
    AI::HearSensor Hear;
    // Matters only when neither PatrolPath nor PatrolArea is set.
    bool PatrolRandomlyIfNotHavePath = true;
    MoveRandomAroundPoint MoveRandom;
    FollowWaypoint FollowPatrolPath;
    MoveRandomInsideArea PatrolInsideArea;
    FollowPoint MoveToLastTargetPosition;
    MoveRandomAroundPoint SearchLastTarget;
    AI::Attack Attack;
    Event<Ref<SceneObject>> OnSetTarget;
    Event<Vec3, Ref<SceneObject>> OnHear;
    ZombieState CurrentState = ZombieState::Patrolling;

    Ref<Collider> CurrentTarget() const { return _currentTarget; }
    void SetCurrentTarget(const Ref<Collider>& value);

    void SubscribeOnSetTarget(const Callback<Ref<SceneObject>>& listener) override { OnSetTarget.add(listener); }
    void UnsubscribeOnSetTarget(const Callback<Ref<SceneObject>>& listener) override { OnSetTarget.remove(listener); }
    void SubscribeOnHear(const Callback<Vec3, Ref<SceneObject>>& listener) override { OnHear.add(listener); }
    void UnsubscribeOnHear(const Callback<Vec3, Ref<SceneObject>>& listener) override { OnHear.remove(listener); }

    void OnZombieHear(Vec3 position, Ref<SceneObject> source);
    void UpdateCurrentState();
    void UpdatePatrolState(AIControlData& control);
    void UpdateAttackState(AIControlData& control);
    void UpdateMoveToLastTargetPositionState(AIControlData& control);
    void UpdateSearchLastTargetState(AIControlData& control);

    void OnValidate() override;
    void Reset() override { Attack.Reset(); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

} // namespace Kqo::CharacterSystem::AI
