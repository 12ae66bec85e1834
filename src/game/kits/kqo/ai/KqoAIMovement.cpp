/*
 * Steers an AI that isn't fighting: to a point, along waypoints, at random round a centre, or at
 * random inside a box. Each action settles a destination, hands it to UpdatePathToDestination, and
 * then takes its direction from the path in UseNavmesh mode or from the straight line in Simple
 * mode. The direction is zeroed within StopDistance, though the waypoint action does so only at a
 * final point. The path must be updated before the direction is read, or he would steer by the
 * previous destination. Results go into AIControlData, and the destinations and timers carry over
 * from frame to frame.
 */
#include "game/kits/kqo/ai/KqoAIMovement.h"

#include "game/kits/kqo/core/KqoBoxArea.h"
#include "game/kits/kqo/core/KqoMath.h"
#include "game/kits/kqo/core/WaypointPath.h"

namespace Kqo::CharacterSystem::AI {

using namespace KqoTPS::KqoMath;

// FollowPoint.

Vec3 FollowPoint::GetMoveDirection(Vec3 destination) const {
    return Normalized(Horizontal(destination - Ai->Position()));
}

void FollowPoint::Update(Vec3 destination, AIControlData& control) {
    m_IsStopedClosestToDestination = true;
    // Has to come first in either mode, because DestinationOnNavmesh is read below for the
    // direction or the distance.
    UpdatePathToDestination(destination, false);
    control.IsAttacking = false;
    control.IsAttackPose = UseFirePose;
    Vec3 direction;
    switch (NavigationSettings().Mode) {
    case NavigationModes::UseNavmesh: direction = Normalized(PathDirection(Ai->Position())); break;
    case NavigationModes::Simple: direction = GetMoveDirection(DestinationOnNavmesh); break;
    default:
        if (FirstModeRejection()) Log::error("Invalid navigation mode.");
        break;
    }
    // A goal that the mesh cuts off is as near as he can get: arriving there, he goes on to what comes next.
    const bool overMesh = NavigationSettings().Mode == NavigationModes::UseNavmesh;
    // The distance decides both stopping and running, so in UseNavmesh mode it is taken to the
    // place he can really get to; otherwise he would push on against the edge of the mesh.
    const float d = distance(Ai->Position(), overMesh ? ReachableDestination() : DestinationOnNavmesh);
    m_IsStopedClosestToDestination = d < StopDistance;
    if (m_IsStopedClosestToDestination) direction = {};
    control.MoveToDirection = direction;
    // Once he has stopped there is no direction to look along, so he keeps the way he faces.
    control.LookToDirection = Equal(direction, Vec3{}) ? Ai->Forward() : direction;
    control.IsRunning = d > StartRunDistance;
}

// FollowWaypoint.

int FollowWaypoint::GetNearestWaypointIndex(Vec3 center, std::span<const Vec3> positions) {
    int nearest = 0;
    float best = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < positions.size(); ++i) {
        const float d = distance(center, positions[i]);
        // Strictly less, so of two equally near points the earlier wins. An empty list gives 0,
        // which is no valid index; the caller has to check for that.
        if (d < best) {
            best = d;
            nearest = int(i);
        }
    }
    return nearest;
}

void FollowWaypoint::Update(const Ref<KqoTPS::AI::WaypointPath>& path, AIControlData& control) {
    // A new path is joined at its nearest point, not at its start. Passing null clears _path, so
    // handing back the same path later counts as new and searches again.
    if (path != _path) {
        _path = path;
        if (path) CurrentWaypointIndex = GetNearestWaypointIndex(Ai->Position(), path->WaypointPathPositions);
    }
    if (!path || path->WaypointPathPositions.empty()) {
        control.LookToDirection = Ai->Forward();
        control.MoveToDirection = {};
        control.IsRunning = control.IsAttacking = false;
        control.IsAttackPose = UseFirePose;
        return;
    }
    const std::vector<Vec3>& positions = path->WaypointPathPositions;
    const bool changed =
        UpdateCurrentWaypoint(Ai->Position(), CurrentWaypointIndex, positions, 1.0f, EndPathMode, ReversePath);
    // Keeps the lookup below in range when the point list has shrunk: index 5 on a path cut to 4
    // points becomes 3.
    CurrentWaypointIndex = std::clamp(CurrentWaypointIndex, 0, int(positions.size()) - 1);
    const Vec3 point = positions[size_t(CurrentWaypointIndex)];
    UpdatePathToDestination(point, changed);
    Vec3 direction;
    switch (NavigationSettings().Mode) {
    case NavigationModes::UseNavmesh: direction = Normalized(PathDirection(Ai->Position())); break;
    case NavigationModes::Simple: direction = point - Ai->Position(); break;
    default:
        if (FirstModeRejection()) Log::error("Invalid navigation mode.");
        break;
    }
    // Chosen before the direction is zeroed at the end of the path. In Simple mode the direction
    // is the unscaled offset, so with the waypoint 0.6 metres away he keeps his heading instead of
    // swinging round to a point almost under him.
    const Vec3 look = direction.length() >= 1 ? direction : Ai->Forward();
    const int last = int(positions.size()) - 1;
    // The end depends on the way he walks: of five points it is index 4 going forward and index 0
    // in reverse.
    const bool atFinal = (!ReversePath && CurrentWaypointIndex == last) || (ReversePath && CurrentWaypointIndex == 0);
    if (atFinal && distance(Ai->Position(), point) < StopDistance &&
        (EndPathMode == EndPathModes::Stop || positions.size() <= 1))
        direction = {};
    control.MoveToDirection = direction;
    control.LookToDirection = look;
    control.IsRunning = Run;
    control.IsAttackPose = UseFirePose;
}

// MoveRandomAroundPoint.

void MoveRandomAroundPoint::Setup(KqoCharacterAIBase& ai) {
    Kqo_AIActionBase::Setup(ai);
    // A full timer makes the first Update choose a destination; until then his own centre stands
    // in for one.
    _changeDestinationTimer = ChangeDestinationInterval;
    CurrentRandomDestination = ai.Center();
    _currentLookDirection = ai.Forward();
}

void MoveRandomAroundPoint::Update(Vec3 center, AIControlData& control) {
    _center = center;
    _changeDestinationTimer += Time::delta();
    bool force = false;
    const NavigationModes mode = NavigationSettings().Mode;
    if (mode != NavigationModes::Simple && mode != NavigationModes::UseNavmesh) {
        if (FirstModeRejection()) Log::error("Invalid navigation mode.");
        control.MoveToDirection = {};
        control.LookToDirection = Ai->Forward();
        control.IsRunning = control.IsAttacking = false;
        return;
    }
    if (_changeDestinationTimer >= ChangeDestinationInterval || _requestNewRandomDestination) {
        const int i = Random::rangeInt(-1, 1);
        const int k = Random::rangeInt(-1, 1);
        // The factors are whole numbers, so candidates lie on a grid with a spacing of half of
        // Range, at the centre's height. With Range 10, i = -1 and k = 0 the candidate is 5 metres
        // from the centre along negative x.
        const Vec3 candidate{center.x + float(i) * Range * 0.5f, center.y, center.z + float(k) * Range * 0.5f};
        if (mode == NavigationModes::UseNavmesh) {
            Vec3 point;
            // When no mesh point is found, the timer and the request are left as they were, so the
            // next frame draws again while he goes on to the old destination.
            if (Kqo_Ai::ClosestToNavMesh(candidate, point)) {
                _requestNewRandomDestination = false;
                _changeDestinationTimer = 0;
                CurrentRandomDestination = point;
                if (OnSetRandomDestination) OnSetRandomDestination(point);
                // The destination has just jumped, so the path is asked for with force this frame.
                force = true;
            }
        } else {
            CurrentRandomDestination = candidate;
            _requestNewRandomDestination = false;
            _changeDestinationTimer = 0;
            if (OnSetRandomDestination) OnSetRandomDestination(candidate);
        }
    }
    UpdatePathToDestination(CurrentRandomDestination, force);
    Vec3 direction =
        mode == NavigationModes::UseNavmesh ? PathDirection(Ai->Center()) : CurrentRandomDestination - Ai->Center();
    _changeLookDirectionTimer += Time::delta();
    // Looking has its own timer and is held between changes, so he can walk one way while watching
    // another.
    if (_changeLookDirectionTimer > ChangeLookDirectionInterval) {
        _changeLookDirectionTimer = 0;
        Vec3 base;
        switch (LookAtMode) {
        case ModesOfLookAt::Random:
            base = Quat::angleAxis(float(Random::rangeInt(-180, 180)), Vec3::up()) * Vec3::forward();
            break;
        // While he is barely moving the direction is too short to tell where he is heading, so the
        // way he faces takes its place.
        case ModesOfLookAt::ToMoveDirection: base = direction.length() > 0.1f ? direction : Ai->Forward(); break;
        case ModesOfLookAt::ToTarget: base = _center - Ai->Center(); break;
        }
        // Spreads the look to either side of the base: with MaxLookAtAngle 30 it falls up to 30
        // degrees left or right.
        const float r = Random::range(-MaxLookAtAngle, MaxLookAtAngle);
        const Vec3 along = Normalized(base);
        // The up of a frame looking along the base with the world's up: the vertical for a level base.
        const Vec3 up = Equal(along, Vec3{}) ? Vec3::up() : Quat::look(along, Vec3::up()) * Vec3::up();
        _currentLookDirection = Finite(Quat::angleAxis(r, up) * along);
    }
    const float d = distance(Ai->Center(), CurrentRandomDestination);
    if (d < StopDistance) direction = {};
    control.IsRunning = d > StartRunDistance;
    control.IsAttackPose = UseFirePose;
    control.IsAttacking = false;
    control.MoveToDirection = direction;
    control.LookToDirection = _currentLookDirection;
}

// MoveRandomInsideArea.

void MoveRandomInsideArea::Setup(KqoCharacterAIBase& ai) {
    Kqo_AIActionBase::Setup(ai);
    _currentChangeDestinationTimer = ChangeDestinationTime;
}

void MoveRandomInsideArea::Update(const Ref<Kqo::KqoBoxArea>& area, AIControlData& control) {
    bool force = false;
    if (area != _currentArea) {
        _currentArea = area;
        // Only a change to a real area forces a new destination. Losing the area just clears it,
        // and the stop below follows.
        force = static_cast<bool>(area);
    }
    if (!area) {
        control.MoveToDirection = {};
        control.LookToDirection = Ai->Forward();
        control.IsRunning = control.IsAttackPose = false;
        return;
    }
    UpdateDestination(force);
    UpdatePathToDestination(CurrentDestination, false);
    Vec3 direction;
    switch (NavigationSettings().Mode) {
    case NavigationModes::UseNavmesh: direction = PathDirection(Ai->Position()); break;
    case NavigationModes::Simple: direction = CurrentDestination - Ai->Position(); break;
    default:
        if (FirstModeRejection()) Log::error("Invalid Option");
        break;
    }
    if (distance(Ai->Position(), CurrentDestination) < StopDistance) direction = {};
    control.MoveToDirection = direction;
    // The direction is zero once he has arrived, and then his own forward keeps the look direction
    // usable.
    control.LookToDirection = direction.length() == 0 ? Ai->Forward() : Normalized(direction);
    control.IsAttacking = false;
    control.IsAttackPose = UseFirePose;
    control.IsRunning = Run;
}

void MoveRandomInsideArea::UpdateDestination(bool forceChangeDestination) {
    if (!_currentArea) return;
    // The timer advances only when nothing else asks for a change; a new area or a request goes
    // straight to the search.
    if (!forceChangeDestination && !_newDestinationRequested) {
        _currentChangeDestinationTimer += Time::delta();
        if (_currentChangeDestinationTimer < ChangeDestinationTime) return;
    }
    Vec3 point;
    // A failed search leaves the request standing and the timer run out, so the next Update tries
    // again and CurrentDestination holds until then.
    if (!TryFindRandomDestination(_currentArea, point)) return;
    _newDestinationRequested = false;
    _currentChangeDestinationTimer = 0;
    CurrentDestination = point;
    // Called after the fields are set, so the callback can ask for yet another destination without
    // its request being wiped here.
    if (OnDestinationChanged) OnDestinationChanged(point);
}

bool MoveRandomInsideArea::TryFindRandomDestination(const Ref<Kqo::KqoBoxArea>& area, Vec3& destination) const {
    // Zeroed up front, so after a false return it holds the origin and not a usable place; callers
    // must test the result first.
    destination = {};
    if (!area) return false;
    const Bounds box = area->Bounds();
    const Vec3 size = box.size();
    const Vec3 point =
        box.center +
        Vec3(Random::range(-size.x, size.x), Random::range(-size.y, size.y), Random::range(-size.z, size.z)) * 0.5f;
    if (NavigationSettings().Mode == NavigationModes::Simple) {
        destination = point;
        return true;
    }
    Vec3 onMesh;
    if (!Kqo_Ai::ClosestToNavMesh(point, onMesh)) return false;
    destination = onMesh;
    return true;
}

} // namespace Kqo::CharacterSystem::AI
