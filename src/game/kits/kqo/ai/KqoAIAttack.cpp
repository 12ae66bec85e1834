/*
 * Turns a target or a recent blow into the move, look, run and fire fields of AIControlData.
 * Attack::Update caches the target's components when the target changes, stops for a missing or
 * dead one, and otherwise picks gun or melee by what the right hand holds. The gun branch first
 * chooses a destination from the distance band, then settles aim and fire separately, so the AI
 * can shoot while it moves. DamageDetector listens to the health's damage event and, for a while
 * after a hit, overwrites the look direction and sometimes the movement, so its Update has to come
 * after the action it is meant to override.
 */
#include "game/kits/kqo/ai/KqoAIAttack.h"

#include "engine/physics/CapsuleCollider.h"
#include "game/kits/kqo/core/KqoCharacterController.h"
#include "game/kits/kqo/core/KqoMath.h"
#include "game/kits/kqo/core/Weapon.h"

namespace Kqo::CharacterSystem::AI {

using namespace KqoTPS::KqoMath;

// Attack.

LayerMask Attack::DefaultObstacles() {
    // Character layers are among them, so the shot ray can strike the target himself as well as
    // someone standing in between; TargetIsOnShotView tells the two apart.
    return Layers::mask({"Default", "Wall", "Walls", "Obstacle", "Obstacles", "Terrain", "Character", "Characters",
                         "Player", "Players", "Vehicle", "Vehicles"});
}

Vec3 Attack::TargetCenter() const {
    if (TargetCollider) return TargetCollider->bounds().center;
    return Target ? Target->transform()->position() : Vec3{};
}

Vec3 Attack::TargetClosestPoint() const {
    if (TargetCollider) return TargetCollider->closestPoint(Ai->Center());
    return Target ? Target->transform()->position() : Vec3{};
}

float Attack::TargetDistance() const {
    // Measured to the collider's nearest point and without height: a target 3 metres away on the
    // level and 8 metres up counts as 3.
    return Horizontal(TargetClosestPoint() - Ai->Center()).length();
}

void Attack::Setup(KqoCharacterAIBase& ai) {
    Kqo_AIActionBase::Setup(ai);
    _currentMoveToPosition = ai.Position();
    // Starting with a full timer makes the first flanking frame choose a destination at once
    // instead of after a whole interval.
    _setRandomFlankDestinationTimer = GunAttack.FlankRandomlyInterval;
}

void Attack::Reset() {
    GunAttack.Shooting.ObstaclesLayer = DefaultObstacles();
}

void Attack::SetStoped(AIControlData& control) const {
    control.MoveToDirection = {};
    control.LookToDirection = Ai->Forward();
    control.IsAttackPose = control.IsAttacking = false;
}

void Attack::Update(const Ref<SceneObject>& target, AIControlData& control) {
    // The component lookups run only when the target changes, so a collider or health added to the
    // same target later is not picked up.
    if (target != Target) {
        Target = target;
        if (!target) {
            TargetCollider = nullptr;
            TargetHealth = nullptr;
            TargetCharacter = nullptr;
            SetStoped(control);
            return;
        }
        TargetCollider = target->get<Collider>();
        TargetHealth = target->get<KqoTPS::KqoHealth>();
        // Unlike the collider and health, the character is also sought in the parents, inactive
        // ones included, so the target may be a part of him.
        TargetCharacter = target->getInParent<KqoTPS::KqoCharacterController>(Inactive::Include);
    }
    if (!Target) {
        SetStoped(control);
        return;
    }
    if (TargetHealth && TargetHealth->IsDead()) {
        SetStoped(control);
        return;
    }
    const auto& item = Ai->Character->HoldableItemInUseRightHand;
    if (item && dynamic_cast<KqoTPS::WeaponSystem::Weapon*>(item.get())) {
        UpdateGunMovement(control);
        UpdateGunAttack(control);
    } else {
        UpdateMeleeAttack(control);
    }
}

void Attack::UpdateGunMovement(AIControlData& control) {
    const Vec3 own = Ai->Center();
    const Vec3 tc = TargetCenter();
    const float dist = TargetDistance();
    const States previous = _currentState;
    // Both settings enums use 0 for holding still and 1 for flanking, which lets one switch serve
    // them; -1 is added for closing in. With a band of 4 to 20, a distance of 3 takes
    // IfClosestToTarget, 12 takes IfInAttackArea and 25 gives -1. Renumbering either enum would
    // break the switch.
    int selection;
    if (dist < GunAttack.MinDistance)
        selection = int(GunAttack.IfClosestToTarget);
    else if (dist > GunAttack.MaxDistance)
        selection = -1;
    else
        selection = int(GunAttack.IfInAttackArea);
    switch (selection) {
    case -1:
        _currentState = States::MoveToTarget;
        _currentMoveToPosition = tc;
        break;
    case 0:
        _currentState = States::StayStoped;
        // The destination is his own place, so in Simple mode the distance left is 0 and the stop
        // test below holds him still.
        _currentMoveToPosition = own;
        break;
    case 1: {
        _currentState = States::FlankTarget;
        // Entering the state refills the timer, so a fresh flank does not run to a spot chosen in
        // an earlier one.
        if (previous != States::FlankTarget) _setRandomFlankDestinationTimer = GunAttack.FlankRandomlyInterval;
        _setRandomFlankDestinationTimer += Time::delta();
        if (_setRandomFlankDestinationTimer > GunAttack.FlankRandomlyInterval) {
            const Vec3 toTarget = Horizontal(tc - own);
            // Right is taken across the line to the target. When the two stand on the same spot
            // that line has no direction, so the AI's own right is used.
            const Vec3 right = Equal(toTarget, Vec3{}) ? Ai->transform()->right()
                                                       : Normalized(Horizontal(Quat::look(toTarget) * Vec3::right()));
            const float side = math::roundToInt(Random::value()) == 1 ? 1.f : -1.f;
            const float reach =
                GunAttack.MinDistance + (GunAttack.MaxDistance - GunAttack.MinDistance) * Random::value();
            // With the AI at the origin, the target at (0, 0, 10), a band of 4 to 20 and a random
            // value of 0.25, reach is 8 and the candidate is (8, 0, 10) or (-8, 0, 10).
            const Vec3 candidate = tc + right * side * reach;
            if (NavigationSettings().Mode == NavigationModes::UseNavmesh) {
                Vec3 point;
                // If no mesh point is found the timer stays run out, so the next frame tries
                // another candidate while the old destination remains.
                if (Kqo_Ai::ClosestToNavMesh(candidate, point)) {
                    _currentMoveToPosition = point;
                    _setRandomFlankDestinationTimer = 0;
                }
            } else {
                _currentMoveToPosition = candidate;
                _setRandomFlankDestinationTimer = 0;
            }
        }
        break;
    }
    default:
        if (FirstModeRejection()) Log::error("Invalid gun attack action.");
        control.MoveToDirection = {};
        return;
    }
    const bool force = _currentState != previous;
    Vec3 direction;
    Vec3 reference;
    if (NavigationSettings().Mode == NavigationModes::UseNavmesh) {
        UpdatePathToDestination(_currentMoveToPosition, force);
        direction = PathDirection(own);
        reference = DestinationOnNavmesh;
    } else {
        direction = _currentMoveToPosition - own;
        reference = _currentMoveToPosition;
    }
    const float r = Horizontal(reference - own).length();
    // With the defaults he stands within 2 metres of the destination, walks from 2 to 7 and runs
    // beyond 7.
    if (r < GunAttack.StopDistance) direction = {};
    control.MoveToDirection = direction;
    control.IsRunning = r > GunAttack.StartRunDistance;
}

void Attack::UpdateGunAttack(AIControlData& control) {
    const Ref<KqoTPS::WeaponSystem::Weapon> weapon = Ai->Character->RightHandWeapon();
    const Vec3 gun = weapon ? weapon->transform()->position() : Ai->Center();
    Vec3 tp = TargetCenter();
    if (TargetCharacter && TargetCharacter->IsProne && TargetCharacter->coll) {
        const Bounds box = TargetCharacter->coll->bounds();
        // A prone body lies low in its bounds, so the aim drops almost to the bottom: for a box 1
        // metre high, 0.45 below its centre.
        tp = box.center - Vec3(0, box.size().y * 0.45f, 0);
    }
    control.IsAttacking = TargetIsOnShotView(tp);
    switch (GunAttack.Shooting.FirePose) {
    case FirePosesConditions::Always: control.IsAttackPose = true; break;
    case FirePosesConditions::OnlyWhenOnShotDistance:
        control.IsAttackPose = distance(gun, tp) < GunAttack.Shooting.MaxShotDistance;
        break;
    default:
        if (FirstModeRejection()) Log::error("Invalid fire pose condition.");
        control.IsAttackPose = false;
        break;
    }
    // Aimed from the gun rather than from the body's centre, so that the barrel's offset is
    // allowed for.
    control.LookToDirection = tp - gun;
}

bool Attack::TargetIsOnShotView(Vec3 tp) const {
    const Vec3 center = Ai->Center();
    const float d = distance(center, tp);
    if (d > GunAttack.Shooting.MaxShotDistance) return false;
    const float a = Angle(Normalized(Horizontal(tp - center)), Ai->Forward());
    // The angle is taken on the level, while the distance includes height. With Precision 15 he
    // may be 3 degrees off at 5 metres but only 1 degree off at 15.
    if (d * a > GunAttack.Shooting.Precision) return false;
    if (const std::optional<RayHit> hit = Physics::raycastBetween(center, tp, GunAttack.Shooting.ObstaclesLayer)) {
        // A hit counts as a clear shot only if the collider sits on the Target object itself;
        // hitting nothing also leaves the line clear.
        if (!hit->collider || hit->collider->object() != Target) return false;
    }
    return true;
}

void Attack::UpdateMeleeAttack(AIControlData& control) {
    const Vec3 own = Ai->Center();
    _currentMoveToPosition = TargetCollider ? TargetCollider->closestPoint(own) : TargetClosestPoint();
    Vec3 direction;
    if (NavigationSettings().Mode == NavigationModes::UseNavmesh) {
        UpdatePathToDestination(_currentMoveToPosition, false);
        direction = PathDirection(own);
    } else {
        direction = _currentMoveToPosition - own;
    }
    const float e = Horizontal(_currentMoveToPosition - own).length();
    // With the defaults, at 0.8 metres he stands and strikes, at 1.5 he walks closer and at 3 he
    // runs.
    if (e < MeleeAttack.AttackDistance) direction = {};
    control.MoveToDirection = direction;
    control.LookToDirection = _currentMoveToPosition - own;
    control.IsAttackPose = false;
    control.IsAttacking = e < MeleeAttack.AttackDistance;
    control.IsRunning = e > MeleeAttack.StartRunDistance;
}

// DamageDetector.

void DamageDetector::Setup(KqoCharacterAIBase& ai) {
    Kqo_AIActionBase::Setup(ai);
    AiHealth = ai.Character ? ai.Character->CharacterHealth : nullptr;
    // The token is kept because Unsetup removes the listener by it.
    if (AiHealth) m_Subscription = AiHealth->OnDamaged.add(this, &DamageDetector::OnDamaged);
}

void DamageDetector::Unsetup() {
    if (AiHealth) AiHealth->OnDamaged.remove(m_Subscription);
    m_Subscription = ListenerToken::None;
}

void DamageDetector::OnDamaged(KqoTPS::DamageInfo info) {
    // A blow with next to no direction gives nothing to turn to, so it neither starts nor extends
    // the reaction.
    if (info.HitDirection.length() < 0.1f) return;
    _wasDamaged = true;
    LastDamage = info;
    _lastDamageTime = Time::nowPrecise();
    // Raised last, so listeners already find LastDamage and the time filled in. Each further hit
    // restarts the window.
    OnDetectDamage.raise(info);
}

void DamageDetector::Update(AIControlData& control) {
    if (!_wasDamaged || !Ai || !Ai->Character || Ai->Character->IsRagdolled) return;
    if (Time::nowPrecise() - _lastDamageTime > double(LookToDamageDirectionTime)) {
        _wasDamaged = false;
        m_IsLookinToDamageDirection = false;
        return;
    }
    m_IsLookinToDamageDirection = true;
    bool pose = false;
    if (Ai->Character->RightHandWeapon()) {
        // Read before ForceFirePose changes it: an armed AI that was already in the fire pose may
        // keep moving, while one that is only now forced into it stands still, as does an unarmed
        // one.
        pose = control.IsAttackPose;
        if (ForceFirePose) control.IsAttackPose = true;
    }
    if (ForceStop || !pose) control.MoveToDirection = {};
    control.LookToDirection = LastDamage.HitDirection;
}

} // namespace Kqo::CharacterSystem::AI
