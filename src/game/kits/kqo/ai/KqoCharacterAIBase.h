#pragma once

#include "engine/Prelude.h"
#include "engine/navigation/Navigation.h"

#include <span>

namespace KqoTPS {
class KqoCharacterController;
}

namespace Kqo::CharacterSystem::AI {

class KqoCharacterAIBase;

enum class NavigationModes : int { Simple = 0, UseNavmesh = 1 };
enum class EndPathModes : int { Stop = 0, Restart = 1, InvertPath = 2 };

/// Shared by reference between an AI and all its actions.
struct AINavigationSettings {
    NavigationModes Mode = NavigationModes::UseNavmesh;
    /// The shortest time between two projections of a moving destination, and between two deferred path updates.
    float NavigationRefreshRate = 0.3f;
};

/// Told of each new target's object, or of nothing when the target is dropped.
class IOnSetTarget {
public:
    virtual void SubscribeOnSetTarget(const Callback<Ref<SceneObject>>& listener) = 0;
    virtual void UnsubscribeOnSetTarget(const Callback<Ref<SceneObject>>& listener) = 0;

protected:
    ~IOnSetTarget() = default;
};

/// Told of each sound heard: where, and whose.
class IOnHear {
public:
    virtual void SubscribeOnHear(const Callback<Vec3, Ref<SceneObject>>& listener) = 0;
    virtual void UnsubscribeOnHear(const Callback<Vec3, Ref<SceneObject>>& listener) = 0;

protected:
    ~IOnHear() = default;
};

/// What an AI decides in one frame, and its actions fill: each derived AI owns one instance per role.
class Kqo_AIActionBase {
public:
    /// A path corner closer than this counts as reached.
    static constexpr float CHARACTER_JUMP_WAYPOINT_NAVMESH_PATH = 1.0f;

    Kqo_AIActionBase() = default;
    Kqo_AIActionBase(const Kqo_AIActionBase&) = default;
    Kqo_AIActionBase& operator=(const Kqo_AIActionBase&) = default;
    virtual ~Kqo_AIActionBase() = default;

    KqoCharacterAIBase* Ai = nullptr;
    Vec3 DestinationOnNavmesh;
    Vec3 RawDestination;
    int CurrentNavmeshWaypoint = 0;

    const AINavigationSettings& NavigationSettings() const;
    std::span<const Vec3> NavmeshPath() const { return _navmeshPathData.corners; }
    /// Where the path to `DestinationOnNavmesh` can take him: its end when the mesh cuts the goal off (a room shut
    /// behind a wall or a door), else the goal itself.
    Vec3 ReachableDestination() const;

    virtual void OnValidate() {}
    virtual void Reset() {}
    virtual void Setup(KqoCharacterAIBase& ai);
    virtual void Unsetup() {}
    virtual void DrawGizmos() {}
    virtual void DrawGizmosSelected() {}

    /// The navigation step that every action takes once a frame towards its destination.
    void UpdatePathToDestination(Vec3 destination, bool forceUpdate);

    /// Moves the index on along the path once `center` is within `jumpDistance` of its point; true when it changed.
    static bool UpdateCurrentWaypoint(Vec3 center, int& currentWaypointIndex, std::span<const Vec3> path,
                                      float jumpDistance, EndPathModes endPathMode, bool& isReversePath);
    static bool UpdateCurrentWaypoint(Vec3 center, int& currentWaypointIndex, std::span<const Vec3> path,
                                      float jumpDistance);

protected:
    /// The corner walked to, with the index held to the last corner, which then counts as the path's end; false
    /// without corners.
    bool CurrentCorner(Vec3& corner);
    /// The move towards the current corner from `from`, or zero without corners.
    Vec3 PathDirection(Vec3 from);
    /// True the first time this action meets a mode it does not know, to be logged once; the action then stands.
    bool FirstModeRejection();

    void UpdateDestinationOnNavmeshIfNecessary(Vec3 destination);
    void UpdatePathToDestinationIfNecessary(Vec3 destination);
    /// Recomputes the path from the AI's place to `DestinationOnNavmesh` now.
    void UpdatePathToDestination();

    NavPath _navmeshPathData;
    bool _mustUpdateNavmesh = false;
    bool _mustUpdateDestinationOnNavmesh = false;
    float _updateNavmeshTimer = 0;
    float _updateDestinationOnNavmeshTimer = 0;
    Vec3 _currentDirectionToWaypoint;
    bool _modeRejected = false;
    /// The goal the last path was found for, and how near to it that path gets.
    Vec3 _pathGoal;
    Vec3 _reachableGoal;
};

/// The AI's static help with the navigation mesh.
namespace Kqo_Ai {
/// The area of a mesh baked for vehicles, wider round every obstacle than one for walkers.
inline constexpr int kVehicleArea = 5;
/// Walkers keep to every area but the vehicles'.
inline constexpr AreaMask kWalkingAreas = Navigation::kAllAreas & ~(AreaMask(1) << kVehicleArea);
/// Nothing for ends closer than 0.5 m; otherwise a path over the walking areas into `path`, empty when none is found.
void CalculatePath(Vec3 start, Vec3 end, NavPath& path);
/// The nearest point of the walkers' mesh, however far, or `point` itself without a mesh.
Vec3 ClosestToNavMesh(Vec3 point);
bool ClosestToNavMesh(Vec3 point, Vec3& result);
} // namespace Kqo_Ai

/// A computer character: it never moves the body itself, but hands the character one control record a frame, which
/// its derived AI decided the frame before.
class KqoCharacterAIBase : public Behaviour {
public:
    static constexpr int kOrder = 4; // before the character's brain reads what it was told

    struct AIControlData {
        bool IsRunning = false;
        bool IsAttackPose = false;
        bool IsAttacking = false;
        Vec3 MoveToDirection;
        Vec3 LookToDirection;
    };

    Vec3 _currentLookDirection;
    /// Degrees a second.
    float AimSpeed = 200;
    /// False keeps him in place; he still turns, aims and fires.
    bool MoveEnabled = true;
    AINavigationSettings NavigationSettings;
    Ref<Collider> BodyCollider;
    AIControlData Control;
    Ref<KqoTPS::KqoCharacterController> Character;

    /// Where distances are measured from: the body's box centre, or the object's position.
    Vec3 Center() const;
    Vec3 Position() const { return transform()->position(); }
    Vec3 Forward() const { return transform()->forward(); }

    /// The scene's edits to the settings: finds the parts.
    virtual void OnValidate();
    virtual void Reset() {}

    void onCreate();
    void onStart();
    void onUpdate();
    void onDestroy();

protected:
    virtual void Awake();
    virtual void Start() {}
    /// The derived AI's decision, after last frame's record has been applied.
    virtual void Update() {}
    virtual void OnDestroy() {}

    void UpdateCharacterLookAt();
    void UpdateCharacterControls();
};

} // namespace Kqo::CharacterSystem::AI
