/*
 * Actions that turn a point, a waypoint path, a circle or a box into the frame's control record.
 * An action belongs to one AI: `Setup` binds it, and until then the base's
 * `UpdatePathToDestination` returns at once. Path, corner index and refresh timers sit in the base
 * part of each instance, so two actions of one type on the same AI do not disturb each other.
 */
#pragma once

#include "game/kits/kqo/ai/KqoCharacterAIBase.h"

namespace KqoTPS::AI {
class WaypointPath;
}
namespace Kqo {
class KqoBoxArea;
}

namespace Kqo::CharacterSystem::AI {

using AIControlData = KqoCharacterAIBase::AIControlData;

/// Walks to a point, running when far.
class FollowPoint : public Kqo_AIActionBase {
public:
    float StopDistance = 2;
    float StartRunDistance = 10;
    bool UseFirePose = false;

    // The patrol AI reads this right after `Update`, in the same frame, to decide whether the walk
    // is over.
    bool IsStopedClosestToDestination() const { return m_IsStopedClosestToDestination; }

    void Update(Vec3 destination, AIControlData& control);
    // In navmesh mode this searches at once instead of waiting for the refresh timer. In simple
    // mode, or nearer than 1 to the destination, no search is made.
    void ForceRecalculatePath(Vec3 destination) { UpdatePathToDestination(destination, true); }
    Vec3 GetMoveDirection(Vec3 destination) const;

private:
    bool m_IsStopedClosestToDestination = false;
};

/// Walks a waypoint path, and at its ends stops, starts again or turns back.
class FollowWaypoint : public Kqo_AIActionBase {
public:
    Ref<KqoTPS::AI::WaypointPath> _path;
    bool Run = false;
    bool UseFirePose = false;
    // By the base's `UpdateCurrentWaypoint`, InvertPath visits three points as 0, 1, 2, 1, 0, 1,
    // and Restart as 0, 1, 2, 0.
    EndPathModes EndPathMode = EndPathModes::InvertPath;
    bool ReversePath = false;
    float StopDistance = 3;
    int CurrentWaypointIndex = 0;

    void Update(const Ref<KqoTPS::AI::WaypointPath>& path, AIControlData& control);
    static int GetNearestWaypointIndex(Vec3 center, std::span<const Vec3> positions);
};

enum class ModesOfLookAt : int { ToTarget = 0, ToMoveDirection = 1, Random = 2 };

/// Wanders around a centre, glancing about.
class MoveRandomAroundPoint : public Kqo_AIActionBase {
public:
    bool _requestNewRandomDestination = false;
    float _changeDestinationTimer = 0;
    float _changeLookDirectionTimer = 0;
    Vec3 _center;
    Vec3 _currentLookDirection;
    float Range = 15;
    float ChangeDestinationInterval = 5;
    float StartRunDistance = 5;
    float StopDistance = 2;
    bool UseFirePose = false;
    ModesOfLookAt LookAtMode = ModesOfLookAt::ToMoveDirection;
    float ChangeLookDirectionInterval = 2;
    float MaxLookAtAngle = 40;
    Callback<Vec3> OnSetRandomDestination;
    Vec3 CurrentRandomDestination;

    void Setup(KqoCharacterAIBase& ai) override;
    void Update(Vec3 center, AIControlData& control);
    // Only raises a flag; the destination is unchanged when this returns.
    void RequestNewRandomDestination() { _requestNewRandomDestination = true; }
};

/// Wanders to random points inside a box of the scene.
class MoveRandomInsideArea : public Kqo_AIActionBase {
public:
    Ref<Kqo::KqoBoxArea> _currentArea;
    bool _newDestinationRequested = false;
    float _currentChangeDestinationTimer = 0;
    bool UseFirePose = false;
    bool Run = false;
    float StopDistance = 2;
    float ChangeDestinationTime = 10;
    Callback<Vec3> OnDestinationChanged;
    Vec3 CurrentDestination;

    void Setup(KqoCharacterAIBase& ai) override;
    void Update(const Ref<Kqo::KqoBoxArea>& area, AIControlData& control);
    void UpdateDestination(bool forceChangeDestination);
    // Hands its point out through `destination`; being const, it cannot change
    // `CurrentDestination` itself.
    bool TryFindRandomDestination(const Ref<Kqo::KqoBoxArea>& area, Vec3& destination) const;
    void RequestNewRandomDestination() { _newDestinationRequested = true; }
};

} // namespace Kqo::CharacterSystem::AI
