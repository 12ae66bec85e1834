/*
 * Runs a zombie as a machine of four states, decided anew on each Update. The nearest collider in
 * view is looked up first: a sighting forces the attack state whatever the zombie was doing, and
 * losing it leads through a walk to the last known place and a search round it back to patrolling.
 * The state's handler passes one AIControlData to an action object, and the result is published in
 * Control at the end. A heard noise enters the same chain by replacing the last target position.
 */
#include "game/kits/kqo/ai/Kqo_AI_Zombie.h"

#include "engine/physics/Collider.h"
#include "game/kits/kqo/core/KqoCharacterController.h"

namespace Kqo::CharacterSystem::AI {

Kqo_AI_Zombie::Kqo_AI_Zombie() {
    FieldOfView.Distance = 10;
    MoveRandom.ChangeDestinationInterval = 10;
    MoveRandom.StartRunDistance = 20;
    FollowPatrolPath.StopDistance = 2;
    MoveToLastTargetPosition.StopDistance = 2;
    MoveToLastTargetPosition.StartRunDistance = 2;
    SearchLastTarget.Range = 10;
    SearchLastTarget.StartRunDistance = 20;
    SearchLastTarget.StopDistance = 2;
    Attack.MeleeAttack.StartRunDistance = 0.5f;
    Attack.MeleeAttack.AttackDistance = 0.9f;
}

void Kqo_AI_Zombie::SetCurrentTarget(const Ref<Collider>& value) {
    // Listeners are told of changes only, though this runs every frame. Losing the target counts
    // as a change and raises the event with null.
    if (value == _currentTarget) return;
    _currentTarget = value;
    OnSetTarget.raise(value ? value->object() : nullptr);
}

void Kqo_AI_Zombie::OnValidate() {
    KqoCharacterAIBase::OnValidate();
}

void Kqo_AI_Zombie::Start() {
    if (!Character) return;
    // MoveRandom wanders round this point, so it is moved onto the nav mesh before use.
    _spawnPosition = Kqo_Ai::ClosestToNavMesh(Position());
    MoveRandom.Setup(*this);
    FollowPatrolPath.Setup(*this);
    PatrolInsideArea.Setup(*this);
    MoveToLastTargetPosition.Setup(*this);
    SearchLastTarget.Setup(*this);
    Attack.Setup(*this);
    FieldOfView.Setup(*this);
    DamageDetector.Setup(*this);
    Hear.Setup(*this);
    Hear.OnHear.add(this, &Kqo_AI_Zombie::OnZombieHear);
}

void Kqo_AI_Zombie::OnDestroy() {
    for (Kqo_AIActionBase* action : std::initializer_list<Kqo_AIActionBase*>{
             &MoveRandom, &FollowPatrolPath, &PatrolInsideArea, &MoveToLastTargetPosition, &SearchLastTarget, &Attack,
             &DamageDetector})
        action->Unsetup();
    Hear.OnHear.remove(this, &Kqo_AI_Zombie::OnZombieHear);
}

void Kqo_AI_Zombie::Update() {
    UpdateCurrentState();
}

void Kqo_AI_Zombie::UpdateCurrentState() {
    // Starts from defaults each frame, so a frame in which a handler only changes state publishes
    // no leftovers from the frame before.
    AIControlData control;
    FieldOfView.Update();
    SetCurrentTarget(FieldOfView.NearestColliderInView);
    if (_currentTarget) {
        _searchLastTargetTimer = 0;
        _lastTargetPosition = _currentTarget->bounds().center;
        CurrentState = ZombieState::Attacking;
        UpdateAttackState(control);
    } else {
        switch (CurrentState) {
        case ZombieState::Patrolling: UpdatePatrolState(control); break;
        case ZombieState::Attacking: UpdateAttackState(control); break;
        case ZombieState::MoveToLastTargetPosition: UpdateMoveToLastTargetPositionState(control); break;
        case ZombieState::SearhLastTarget: UpdateSearchLastTargetState(control); break;
        default:
            // A state set from outside that it does not know: back to wandering.
            Log::error("Invalid option.");
            CurrentState = ZombieState::Patrolling;
            UpdatePatrolState(control);
            break;
        }
    }
    // Gets the control the state handler has already filled, so it must come after the handler and
    // before Control is set.
    if (CurrentState != ZombieState::Attacking) DamageDetector.Update(control);
    Control = control;
}

void Kqo_AI_Zombie::UpdateAttackState(AIControlData& control) {
    // Sight has just been lost: this frame only changes the state, and the walk begins on the
    // next.
    if (!_currentTarget) {
        CurrentState = ZombieState::MoveToLastTargetPosition;
        return;
    }
    _currentAction = &Attack;
    Attack.Update(_currentTarget->object(), control);
}

void Kqo_AI_Zombie::UpdatePatrolState(AIControlData& control) {
    // A path wins over an area. Random wandering needs both to be missing and
    // PatrolRandomlyIfNotHavePath to be set.
    if (PatrolPath || PatrolArea || !PatrolRandomlyIfNotHavePath) {
        if (PatrolPath) {
            _currentAction = &FollowPatrolPath;
            FollowPatrolPath.Update(PatrolPath, control);
        } else {
            _currentAction = &PatrolInsideArea;
            PatrolInsideArea.Update(PatrolArea, control);
        }
        return;
    }
    _currentAction = &MoveRandom;
    MoveRandom.Update(_spawnPosition, control);
}

void Kqo_AI_Zombie::UpdateMoveToLastTargetPositionState(AIControlData& control) {
    _currentAction = &MoveToLastTargetPosition;
    MoveToLastTargetPosition.Update(_lastTargetPosition, control);
    if (MoveToLastTargetPosition.IsStopedClosestToDestination()) CurrentState = ZombieState::SearhLastTarget;
}

void Kqo_AI_Zombie::UpdateSearchLastTargetState(AIControlData& control) {
    _searchLastTargetTimer += Time::delta();
    // Only frames spent in this state are counted, summed since the last sighting. With the
    // default of 15 seconds the zombie gives up on the first frame past that sum.
    if (_searchLastTargetTimer > General.SearhLastTargetTime) {
        CurrentState = ZombieState::Patrolling;
        return;
    }
    _currentAction = &SearchLastTarget;
    SearchLastTarget.Update(_lastTargetPosition, control);
}

void Kqo_AI_Zombie::OnZombieHear(Vec3 position, Ref<SceneObject> source) {
    // During an attack, sight keeps _lastTargetPosition current, and a noise must not overwrite
    // it. OnHear is not raised then either, so its listeners learn only of noises the zombie acts
    // on.
    if (CurrentState == ZombieState::Attacking) return;
    _lastTargetPosition = position;
    CurrentState = ZombieState::MoveToLastTargetPosition;
    OnHear.raise(position, source);
}

} // namespace Kqo::CharacterSystem::AI
