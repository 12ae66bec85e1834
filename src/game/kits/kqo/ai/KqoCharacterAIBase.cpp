/*
 * Keeps a path over the navigation mesh for the actions, and carries out an AI's decisions on its
 * character. An action's `UpdatePathToDestination` projects the goal onto the mesh, searches a
 * path when one is due and moves the corner index on; refreshes are spread out by timers, so the
 * old path is walked meanwhile. On the AI's side, `onUpdate` applies the look and the controls
 * from `Control` first and only then lets the derived class decide anew.
 */
#include "game/kits/kqo/ai/KqoCharacterAIBase.h"

#include "engine/physics/Collider.h"
#include "game/kits/kqo/core/KqoCharacterController.h"
#include "game/kits/kqo/core/KqoMath.h"

#include <utility>

namespace Kqo::CharacterSystem::AI {

using namespace KqoTPS::KqoMath;

namespace Kqo_Ai {

void CalculatePath(Vec3 start, Vec3 end, NavPath& path) {
    if (distance(start, end) < 0.5f) return;
    if (!Navigation::findPath(start, end, path, kWalkingAreas)) path.corners.clear();
}

Vec3 ClosestToNavMesh(Vec3 point) {
    Vec3 result;
    ClosestToNavMesh(point, result);
    return result;
}

bool ClosestToNavMesh(Vec3 point, Vec3& result) {
    // Widening rings find the same nearest point as one unbounded search, which visits every tile of the world: a
    // point found within a ring is nearer than anything outside it.
    for (const float reach : {2.f, 16.f, 128.f, Physics::kUnlimited}) {
        if (const std::optional<NavHit> hit = Navigation::nearestPoint(point, reach, kWalkingAreas)) {
            result = hit->position;
            return true;
        }
    }
    // Written on failure too, so a caller may use the result without testing the return value.
    result = point;
    return false;
}

} // namespace Kqo_Ai

// The action base.

const AINavigationSettings& Kqo_AIActionBase::NavigationSettings() const {
    // Lets an action be asked for its settings before `Setup` has given it an AI; static, because
    // a reference is returned.
    static const AINavigationSettings defaults;
    return Ai ? Ai->NavigationSettings : defaults;
}

void Kqo_AIActionBase::Setup(KqoCharacterAIBase& ai) {
    Ai = &ai;
    _navmeshPathData.corners.clear();
    _navmeshPathData.corners.reserve(32); // paths over a scene's mesh stay short; no growth once walking
    // Both timers start full, so the first change of goal is served on the next update instead of
    // a whole refresh interval later.
    _updateNavmeshTimer = ai.NavigationSettings.NavigationRefreshRate;
    _updateDestinationOnNavmeshTimer = ai.NavigationSettings.NavigationRefreshRate;
}

bool Kqo_AIActionBase::CurrentCorner(Vec3& corner) {
    const std::vector<Vec3>& corners = _navmeshPathData.corners;
    if (corners.empty()) return false;
    // A new path sets the index to 1 whatever its length, so it may lie past the end. The empty
    // case must leave before this: the upper bound would be -1, below the lower one.
    CurrentNavmeshWaypoint = std::clamp(CurrentNavmeshWaypoint, 0, int(corners.size()) - 1);
    corner = corners[size_t(CurrentNavmeshWaypoint)];
    return true;
}

bool Kqo_AIActionBase::FirstModeRejection() {
    // A scene's bad number must not stop the frame, nor fill the log once a frame.
    return !std::exchange(_modeRejected, true);
}

Vec3 Kqo_AIActionBase::PathDirection(Vec3 from) {
    Vec3 corner;
    return CurrentCorner(corner) ? corner - from : Vec3{};
}

void Kqo_AIActionBase::UpdatePathToDestination(Vec3 destination, bool forceUpdate) {
    if (!Ai || !Ai->Character) return;
    if (Ai->Character->IsRagdolled) return;
    const Vec3 position = Ai->Position();
    // This near, no path is searched, and the old corners and index stay as they were.
    if (distance(position, destination) < 1) {
        DestinationOnNavmesh = Kqo_Ai::ClosestToNavMesh(destination);
        RawDestination = destination;
        return;
    }
    const AINavigationSettings& settings = NavigationSettings();
    switch (settings.Mode) {
    // No corners are made in this mode, so the waypoint step below is left out as well.
    case NavigationModes::Simple: DestinationOnNavmesh = RawDestination = destination; return;
    case NavigationModes::UseNavmesh:
        if (forceUpdate) {
            DestinationOnNavmesh = Kqo_Ai::ClosestToNavMesh(destination);
            UpdatePathToDestination();
            // Goal and path are both fresh, so waiting refreshes are dropped and the next one
            // waits a full interval.
            _mustUpdateNavmesh = _mustUpdateDestinationOnNavmesh = false;
            _updateNavmeshTimer = _updateDestinationOnNavmeshTimer = 0;
        } else {
            // The projection goes first: the path step compares the last corner with the projected
            // goal, not with the raw one.
            UpdateDestinationOnNavmeshIfNecessary(destination);
            UpdatePathToDestinationIfNecessary(DestinationOnNavmesh);
        }
        break;
    default:
        if (FirstModeRejection()) Log::error("Invalid navigation mode.");
        return;
    }
    // A throwaway: in Stop mode the direction is not turned, and the index rests on the last
    // corner.
    bool reverse = false;
    UpdateCurrentWaypoint(Ai->Position(), CurrentNavmeshWaypoint, _navmeshPathData.corners,
                          CHARACTER_JUMP_WAYPOINT_NAVMESH_PATH, EndPathModes::Stop, reverse);
}

void Kqo_AIActionBase::UpdateDestinationOnNavmeshIfNecessary(Vec3 destination) {
    if (NavigationSettings().Mode == NavigationModes::Simple) {
        DestinationOnNavmesh = destination;
        return;
    }
    // A goal that has come to rest is still projected once if a refresh is pending; after that,
    // equal destinations cost nothing.
    if (Equal(destination, RawDestination)) {
        if (!_mustUpdateDestinationOnNavmesh) return;
    } else {
        RawDestination = destination;
        _mustUpdateDestinationOnNavmesh = true;
    }
    // A further change of goal does not restart the timer, so a target that keeps moving cannot
    // put the refresh off. At 0.3 s and frames of 0.125 s, the sums 0.125, 0.25 and 0.375 refresh
    // on the third frame.
    _updateDestinationOnNavmeshTimer += Time::delta();
    if (_updateDestinationOnNavmeshTimer < NavigationSettings().NavigationRefreshRate) return;
    _updateDestinationOnNavmeshTimer = 0;
    _mustUpdateDestinationOnNavmesh = false;
    DestinationOnNavmesh = Kqo_Ai::ClosestToNavMesh(destination);
}

void Kqo_AIActionBase::UpdatePathToDestinationIfNecessary(Vec3 destination) {
    if (_mustUpdateNavmesh) {
        _updateNavmeshTimer += Time::delta();
        if (_updateNavmeshTimer >= NavigationSettings().NavigationRefreshRate) {
            _updateNavmeshTimer = 0;
            _mustUpdateNavmesh = false;
            UpdatePathToDestination();
        }
        // While a search is pending the checks below are skipped, and he goes on along the old
        // path.
        return;
    }
    const std::vector<Vec3>& corners = _navmeshPathData.corners;
    const int count = int(corners.size());
    const Vec3 position = Ai->Position();
    if (count > 0 && Equal(corners.back(), destination)) {
        Vec3 corner;
        CurrentCorner(corner);
        const Vec3 direction = Normalized(corner - position);
        // Both are directions of unit length, so 0.9 is a turn of about 26 degrees: he has strayed
        // from the line, or a new corner is current. The stored direction starts at zero, which
        // gives 0 and marks the first path for a refresh.
        if (dot(direction, _currentDirectionToWaypoint) < 0.9f) {
            _currentDirectionToWaypoint = direction;
            _mustUpdateNavmesh = true;
        } else if (count >= 2) {
            // The leg being walked, from the previous corner to the current one. At index 0 both
            // ends are corner 0.
            const Vec3 from = corners[size_t(std::max(CurrentNavmeshWaypoint - 1, 0))];
            if (Navigation::raycast(from, corner, Kqo_Ai::kWalkingAreas)) _mustUpdateNavmesh = true;
        }
    }
    // A path that the mesh cuts short also ends away from the goal, so it is searched again at
    // each refresh for as long as that lasts.
    if (count > 0 && !Equal(corners.back(), destination)) _mustUpdateNavmesh = true;
    // With no corners there is nothing to walk in the meantime, so this search does not wait for
    // the timer.
    if (count == 0 && distance(position, destination) >= 1) UpdatePathToDestination();
}

void Kqo_AIActionBase::UpdatePathToDestination() {
    // The body may stand a little off the mesh, so the search starts from its nearest point on it.
    const Vec3 start = Kqo_Ai::ClosestToNavMesh(Ai->Position());
    Kqo_Ai::CalculatePath(start, DestinationOnNavmesh, _navmeshPathData);
    // Corner 0 is the start itself, so the walk heads for the next one.
    CurrentNavmeshWaypoint = 1;
    // Ends too close for a path leave the last one in place, which says nothing of this goal.
    const bool cutOff = distance(start, DestinationOnNavmesh) >= 0.5f &&
                        _navmeshPathData.status == NavPath::Status::Partial && !_navmeshPathData.corners.empty();
    _pathGoal = DestinationOnNavmesh;
    _reachableGoal = cutOff ? _navmeshPathData.corners.back() : DestinationOnNavmesh;
}

Vec3 Kqo_AIActionBase::ReachableDestination() const {
    // The goal can be projected anew before a path to it is searched. Until then the stored end
    // belongs to the older goal and must not be used.
    return Equal(_pathGoal, DestinationOnNavmesh) ? _reachableGoal : DestinationOnNavmesh;
}

// Takes at most one step a call. `index` and `isReversePath` belong to the caller and must be kept
// between calls for the walk to go on.
bool Kqo_AIActionBase::UpdateCurrentWaypoint(Vec3 center, int& index, std::span<const Vec3> path, float jumpDistance,
                                             EndPathModes endPathMode, bool& isReversePath) {
    const int count = int(path.size());
    if (count < 2) {
        // Fewer than two points leave nowhere to step; the index is brought to 0, and only a real
        // change is reported.
        if (index == 0) return false;
        index = 0;
        return true;
    }
    // An index beyond the end stands for the last point, which is the path's end.
    index = std::clamp(index, 0, count - 1);
    if (distance(center, path[size_t(index)]) >= jumpDistance) return false;
    const int last = count - 1;
    if (!isReversePath) {
        if (index < last) {
            ++index;
            return true;
        }
        switch (endPathMode) {
        case EndPathModes::InvertPath:
            // The end point has just been reached, so it is not visited twice: with three points,
            // index 2 turns back to 1.
            index = std::max(count - 2, 0);
            isReversePath = true;
            return true;
        case EndPathModes::Restart: index = 0; return true;
        case EndPathModes::Stop: return false;
        }
        // Reached only with a number outside the enum, which a cast or a scene's data can give.
        Log::error("Invalid end path mode.");
        return false;
    }
    if (index > 0) {
        --index;
        return true;
    }
    switch (endPathMode) {
    case EndPathModes::InvertPath:
        // The turn at the start: with three points index 0 goes on to 1, forwards again.
        index = std::min(count - 1, 1);
        isReversePath = false;
        return true;
    // Walking backwards, a restart begins from the far end.
    case EndPathModes::Restart: index = last; return true;
    case EndPathModes::Stop: return false;
    }
    Log::error("Invalid end path mode.");
    return false;
}

bool Kqo_AIActionBase::UpdateCurrentWaypoint(Vec3 center, int& index, std::span<const Vec3> path, float jumpDistance) {
    bool reverse = false;
    return UpdateCurrentWaypoint(center, index, path, jumpDistance, EndPathModes::Stop, reverse);
}

// The AI.

Vec3 KqoCharacterAIBase::Center() const {
    return BodyCollider ? BodyCollider->bounds().center : transform()->position();
}

void KqoCharacterAIBase::OnValidate() {
    // Fills only what is empty, so parts already assigned are kept and calling this again does no
    // harm.
    if (!BodyCollider) BodyCollider = get<Collider>();
    if (!Character) Character = get<KqoTPS::KqoCharacterController>();
}

void KqoCharacterAIBase::Awake() {
    OnValidate();
    if (!Character) {
        Log::warning("The AI {} has no character controller; it does nothing.", object()->name());
        return;
    }
    // The look starts from where he faces, so the first turn is eased from there and not from a
    // zero vector.
    _currentLookDirection = Character->Forward();
    Character->UseDefaultControllerInput = false;
}

void KqoCharacterAIBase::onCreate() {
    Awake();
}

void KqoCharacterAIBase::onStart() {
    Start();
}

void KqoCharacterAIBase::onDestroy() {
    OnDestroy();
}

void KqoCharacterAIBase::onUpdate() {
    if (!Character) return;
    if (Character->IsDead) {
        // Done before the record is applied, so a dead character gets no further orders from it.
        setEnabled(false);
        return;
    }
    UpdateCharacterLookAt();
    UpdateCharacterControls();
    Update();
}

void KqoCharacterAIBase::UpdateCharacterLookAt() {
    Vec3 target = Control.LookToDirection;
    // A look shorter than 0.5 counts as none asked for, and his gaze eases back to straight ahead.
    if (target.length() < 0.5f) target = Character->Forward();
    const float a = Angle(Normalized(_currentLookDirection), target);
    // The share of the remaining angle covered this frame. At 200 degrees a second and a frame of
    // 0.02 s that is 4 degrees, so a gap of 40 gives 0.1. The floor of 0.01 avoids a division by
    // zero once he looks at the target, and the clamp keeps him from swinging past it.
    const float t = math::clamp(Time::delta() * AimSpeed / std::max(a, 0.01f), 0.f, 1.f);
    _currentLookDirection = Finite(_currentLookDirection + (target - _currentLookDirection) * t);
    Character->LookAtPosition = Position() + _currentLookDirection * 10;
}

void KqoCharacterAIBase::UpdateCharacterControls() {
    Vec3 m = Control.MoveToDirection;
    // Longer moves lose their length: it does not set the speed, and running is told by
    // `IsRunning` alone.
    if (m.length() > 0.1f) {
        // A move straight up or down has no way along the ground: he stands.
        m = Normalized(Horizontal(m));
    } else if (!Control.IsAttackPose && !Equal(Control.LookToDirection, Vec3{})) {
        // Turns the body on the spot, only when he has no move, no attack pose and a look to
        // follow.
        Character->DoLookAt(Position() + Control.LookToDirection * 10, 1, true);
    }
    const bool hasGun = static_cast<bool>(Character->RightHandWeapon());
    Character->FiringModeIK = Character->FiringMode = Control.IsAttackPose && hasGun;
    // The last argument is true only for an attack with no weapon in the right hand.
    Character->DefaultUseOfAllItems(Control.IsAttacking, Control.IsAttacking, true, Control.IsAttacking,
                                    Control.IsAttacking, Control.IsAttacking && !hasGun);
    // Comes after the turn above, so a character held in place can still face about.
    if (!MoveEnabled) m.x = m.z = 0;
    m = Finite(m);
    Character->_Move(m.x, m.z, Control.IsRunning);
}

} // namespace Kqo::CharacterSystem::AI
