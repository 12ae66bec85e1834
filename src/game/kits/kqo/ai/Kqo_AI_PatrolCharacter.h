/*
 * Declares the patrol soldier, who owns one action for each of his roles and lends each the same
 * control record in turn. Senses write the target and `_possibleTargetPosition`, these choose
 * `CurrentState`, and the state picks the action. Other components follow him through the two
 * subscription interfaces, which pass straight to his events.
 */
#pragma once

#include "game/kits/kqo/ai/Escape.h"
#include "game/kits/kqo/ai/FieldOfView.h"
#include "game/kits/kqo/ai/HearSensor.h"
#include "game/kits/kqo/ai/KqoAIAttack.h"

namespace Kqo::CharacterSystem::AI {

/// The soldier: patrols a path, a box or round its spawn point; attacks what it sees, keeps after it for a while
/// once out of sight, walks to what it last saw or heard and searches there; turns to hits; keeps out of escape areas.
class Kqo_AI_PatrolCharacter : public KqoCharacterAIBase, public IOnSetTarget, public IOnHear {
public:
    enum class PatrolStates : int {
        Patrol = 0,
        MovingToPossibleTargetPosition = 1,
        SearchingForLostTarget = 2,
        Attacking = 3
    };

    // Times in seconds. By these defaults a target unseen for 10 s is dropped, the alert lasts 20
    // s more, and a search ends after 30 s.
    struct GeneralSettings {
        float MaxSearchTargetTime = 30;
        float LoseTargetDelay = 10;
        float AlertMaxTime = 20;
    };

    Kqo_AI_PatrolCharacter();

    float _loseTargetTimer = 0;
    float _searchTargetTimer = 0;
    Ref<Collider> _target;
    // Filled on demand by `CurrentTargetHealth`, and returned from then on without a look at
    // `_target`. Change the target through `SetCurrentTarget`, which clears this.
    Ref<KqoTPS::KqoHealth> _targetHealth;
    // Where a lost target was when dropped, or the latest noise; both the walk and the search use
    // it.
    Vec3 _possibleTargetPosition;
    Vec3 _spawnPosition;
    float _inAlertTimeTargetLosed = 0;
    // Points at one of the action members below and owns nothing; null until a state has first run
    // its action.
    Kqo_AIActionBase* _currentAction = nullptr;
    GeneralSettings General;
    // The `AI::` is needed here and below, as the member takes the name of its own type.
    AI::FieldOfView FieldOfView;
    AI::HearSensor HearSensor;
    Ref<KqoTPS::AI::WaypointPath> PatrolPath;
    Ref<Kqo::KqoBoxArea> PatrolArea;
    bool PatrolRandomlyIfNotHavePath = true;
    MoveRandomAroundPoint MoveRandom;
    FollowWaypoint FollowPatrolPath;
    MoveRandomInsideArea MoveRandomPatrolArea;
    FollowPoint MoveToPossibleTargetPosition;
    // Apart from `MoveRandom`, so that the search has its own centre, timers and settings.
    MoveRandomAroundPoint SearchLosedTarget;
    AI::DamageDetector DamageDetector;
    AI::Attack Attack;
    Escape EscapeAreas;
    Event<Ref<SceneObject>> OnSetTarget;
    Event<Vec3, Ref<SceneObject>> OnHear;
    PatrolStates CurrentState = PatrolStates::Patrol;
    bool IsAlert = false;

    Ref<Collider> CurrentTarget() const { return _target; }
    void SetCurrentTarget(const Ref<Collider>& value);
    Ref<KqoTPS::KqoHealth> CurrentTargetHealth();

    void SubscribeOnSetTarget(const Callback<Ref<SceneObject>>& listener) override { OnSetTarget.add(listener); }
    void UnsubscribeOnSetTarget(const Callback<Ref<SceneObject>>& listener) override { OnSetTarget.remove(listener); }
    void SubscribeOnHear(const Callback<Vec3, Ref<SceneObject>>& listener) override { OnHear.add(listener); }
    void UnsubscribeOnHear(const Callback<Vec3, Ref<SceneObject>>& listener) override { OnHear.remove(listener); }

    void OnHearSomething(Vec3 position, Ref<SceneObject> source);
    // Fills a record and may also change `CurrentState` and advance the search timer, so a second
    // call in a frame is not free of effects.
    AIControlData UpdateCurrentState();
    void UpdateAlertMode();
    void UpdateFollowPathState(AIControlData& control);
    void UpdateMoveToPossibleTargetPositionState(AIControlData& control);
    void UpdateSearchForLosedTarget(AIControlData& control);
    void UpdateAttackState(AIControlData& control);

    void OnValidate() override;
    void Reset() override { Attack.Reset(); }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

} // namespace Kqo::CharacterSystem::AI
