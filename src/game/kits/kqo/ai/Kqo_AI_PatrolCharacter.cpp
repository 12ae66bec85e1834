/*
 * Runs the patrol soldier as a state machine. Each frame `Update` settles the target from sight,
 * lets that set the state, brings the alert up to date and then has the state's action fill a
 * fresh control record, which the base applies on the next frame. Escape areas and hits work on
 * that record after the state's action. Sounds come in through `OnHearSomething`, which can change
 * the state between updates.
 */
#include "game/kits/kqo/ai/Kqo_AI_PatrolCharacter.h"

#include "engine/physics/Collider.h"
#include "game/kits/kqo/core/KqoCharacterController.h"

namespace Kqo::CharacterSystem::AI {

// Sets the defaults of each action for its role; the walk to a possible target and the search
// around it both use the fire pose, the patrol does not.
Kqo_AI_PatrolCharacter::Kqo_AI_PatrolCharacter() {
    MoveRandom.ChangeDestinationInterval = 10;
    MoveRandom.StartRunDistance = 20;
    MoveToPossibleTargetPosition.StopDistance = 2;
    MoveToPossibleTargetPosition.StartRunDistance = 10;
    MoveToPossibleTargetPosition.UseFirePose = true;
    SearchLosedTarget.UseFirePose = true;
}

void Kqo_AI_PatrolCharacter::SetCurrentTarget(const Ref<Collider>& value) {
    // Setting the same target again raises no event, which matters because `Update` sets the
    // nearest one in view every frame.
    if (value == _target) return;
    _target = value;
    // The cached health belongs to the old target, and it must go before listeners are told, as
    // they may ask for the new one.
    _targetHealth = nullptr;
    OnSetTarget.raise(value ? value->object() : nullptr);
}

Ref<KqoTPS::KqoHealth> Kqo_AI_PatrolCharacter::CurrentTargetHealth() {
    // A search that finds nothing is not remembered, so it is made again on each call for a target
    // without health.
    if (_targetHealth || !_target) return _targetHealth;
    const Ref<SceneObject> object = _target->object();
    _targetHealth = object->get<KqoTPS::KqoHealth>();
    if (!_targetHealth) {
        // The collider may sit on a child of the object with the health; only one level up is
        // tried.
        if (const Ref<Transform> parent = object->transform()->parent())
            _targetHealth = parent->object()->get<KqoTPS::KqoHealth>();
    }
    return _targetHealth;
}

void Kqo_AI_PatrolCharacter::OnValidate() {
    KqoCharacterAIBase::OnValidate();
    EscapeAreas.OnValidate();
}

void Kqo_AI_PatrolCharacter::Start() {
    // Without a character no action is set up; the base's `onUpdate` returns early as well, so
    // none is updated.
    if (!Character) return;
    _spawnPosition = Kqo_Ai::ClosestToNavMesh(Position());
    FieldOfView.Setup(*this);
    HearSensor.Setup(*this);
    DamageDetector.Setup(*this);
    MoveRandom.Setup(*this);
    FollowPatrolPath.Setup(*this);
    MoveRandomPatrolArea.Setup(*this);
    MoveToPossibleTargetPosition.Setup(*this);
    SearchLosedTarget.Setup(*this);
    Attack.Setup(*this);
    EscapeAreas.Setup(*this);
    HearSensor.OnHear.add(this, &Kqo_AI_PatrolCharacter::OnHearSomething);
}

void Kqo_AI_PatrolCharacter::OnDestroy() {
    for (Kqo_AIActionBase* action : std::initializer_list<Kqo_AIActionBase*>{
             &DamageDetector, &MoveRandom, &FollowPatrolPath, &MoveRandomPatrolArea, &MoveToPossibleTargetPosition,
             &SearchLosedTarget, &Attack, &EscapeAreas})
        action->Unsetup();
    HearSensor.OnHear.remove(this, &Kqo_AI_PatrolCharacter::OnHearSomething);
}

void Kqo_AI_PatrolCharacter::Update() {
    const float dt = Time::delta();
    FieldOfView.Update();
    // The nearest in view takes over even from a target still in sight. With nobody in view the
    // old target is kept, and the timer below decides.
    if (FieldOfView.NearestColliderInView) SetCurrentTarget(FieldOfView.NearestColliderInView);
    if (!_target || FieldOfView.IsOnView(_target)) {
        // One glimpse gives the full delay back: 9 s out of sight and then a sighting starts again
        // from 0.
        _loseTargetTimer = 0;
    } else {
        _loseTargetTimer += dt;
        if (_loseTargetTimer > General.LoseTargetDelay) {
            // Read when the delay runs out, not when sight was lost, and before the target is
            // dropped two lines on.
            _possibleTargetPosition = _target->transform()->position();
            // Leaving Attacking here keeps the last branch below from sending him back to patrol.
            CurrentState = PatrolStates::MovingToPossibleTargetPosition;
            SetCurrentTarget(nullptr);
        }
    }
    if (_target) {
        CurrentState = PatrolStates::Attacking;
        // A target without health is attacked until it is lost or destroyed.
        const Ref<KqoTPS::KqoHealth> health = CurrentTargetHealth();
        if (health && health->IsDead()) {
            SetCurrentTarget(nullptr);
            CurrentState = PatrolStates::Patrol;
        }
    } else if (CurrentState == PatrolStates::Attacking) {
        // A target destroyed, or dropped: back to the round.
        _target = nullptr;
        CurrentState = PatrolStates::Patrol;
    }
    UpdateAlertMode();
    // The record is replaced whole, so nothing of last frame's orders lingers.
    Control = UpdateCurrentState();
}

void Kqo_AI_PatrolCharacter::UpdateAlertMode() {
    if (_target) {
        IsAlert = true;
        _inAlertTimeTargetLosed = 0;
    } else if (IsAlert) {
        // Runs only without a target, so the alert outlasts the drop by `AlertMaxTime`. If the
        // walk to the last place takes 25 s, the 20 s are over and he returns to patrol without a
        // search.
        _inAlertTimeTargetLosed += Time::delta();
        if (_inAlertTimeTargetLosed > General.AlertMaxTime) IsAlert = false;
    }
}

KqoCharacterAIBase::AIControlData Kqo_AI_PatrolCharacter::UpdateCurrentState() {
    AIControlData control;
    switch (CurrentState) {
    case PatrolStates::Patrol: UpdateFollowPathState(control); break;
    case PatrolStates::MovingToPossibleTargetPosition: UpdateMoveToPossibleTargetPositionState(control); break;
    case PatrolStates::SearchingForLostTarget: UpdateSearchForLosedTarget(control); break;
    case PatrolStates::Attacking: UpdateAttackState(control); break;
    default:
        // A state set from outside that it does not know: back to its rounds.
        Log::error("Invalid patrol state.");
        CurrentState = PatrolStates::Patrol;
        UpdateFollowPathState(control);
        break;
    }
    // Comes after the state's action so that it works on the filled record.
    EscapeAreas.Update(control);
    if (EscapeAreas.IsTryingEscape) _currentAction = &EscapeAreas;
    if (CurrentState == PatrolStates::SearchingForLostTarget) {
        // Any other state sets the timer back to 0, so each search has the full
        // `MaxSearchTargetTime`.
        _searchTargetTimer += Time::delta();
        if (_searchTargetTimer > General.MaxSearchTargetTime) {
            _searchTargetTimer = 0;
            CurrentState = PatrolStates::Patrol;
        }
    } else {
        _searchTargetTimer = 0;
    }
    // Tests the state as the action and the search timer left it, not as it was on entry.
    if (CurrentState != PatrolStates::Attacking) DamageDetector.Update(control);
    return control;
}

void Kqo_AI_PatrolCharacter::UpdateFollowPathState(AIControlData& control) {
    // A path wins over an area. With neither, the area's action runs with a null area, and then
    // the random walk round the spawn point works on the same record.
    if (PatrolPath) {
        _currentAction = &FollowPatrolPath;
        FollowPatrolPath.Update(PatrolPath, control);
    } else {
        _currentAction = &MoveRandomPatrolArea;
        MoveRandomPatrolArea.Update(PatrolArea, control);
    }
    if (!PatrolPath && !PatrolArea && PatrolRandomlyIfNotHavePath) {
        _currentAction = &MoveRandom;
        MoveRandom.Update(_spawnPosition, control);
    }
}

void Kqo_AI_PatrolCharacter::UpdateMoveToPossibleTargetPositionState(AIControlData& control) {
    _currentAction = &MoveToPossibleTargetPosition;
    MoveToPossibleTargetPosition.Update(_possibleTargetPosition, control);
    // A search follows only an alert, thus a recent target; after a mere noise he goes back to
    // patrol.
    if (MoveToPossibleTargetPosition.IsStopedClosestToDestination())
        CurrentState = IsAlert ? PatrolStates::SearchingForLostTarget : PatrolStates::Patrol;
}

void Kqo_AI_PatrolCharacter::UpdateSearchForLosedTarget(AIControlData& control) {
    _currentAction = &SearchLosedTarget;
    SearchLosedTarget.Update(_possibleTargetPosition, control);
}

void Kqo_AI_PatrolCharacter::UpdateAttackState(AIControlData& control) {
    // This can be called from outside with no target; the record then stays empty and he stands.
    if (!_target) return;
    _currentAction = &Attack;
    Attack.Update(_target->object(), control);
}

void Kqo_AI_PatrolCharacter::OnHearSomething(Vec3 position, Ref<SceneObject> source) {
    // In a fight a noise neither moves him nor reaches the listeners of `OnHear`.
    if (CurrentState == PatrolStates::Attacking) return;
    _possibleTargetPosition = position;
    // During a search only its centre moves to the noise. The state stays, and so the search timer
    // runs on.
    if (CurrentState != PatrolStates::SearchingForLostTarget)
        CurrentState = PatrolStates::MovingToPossibleTargetPosition;
    OnHear.raise(position, source);
}

} // namespace Kqo::CharacterSystem::AI
