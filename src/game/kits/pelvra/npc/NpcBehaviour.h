#pragma once

#include "engine/Prelude.h"
#include "engine/navigation/NavObstacle.h"
#include "game/kits/pelvra/core/EditorGuide.h"

namespace Pelvra::Player {
class HumanoidCore;
class HumanoidHealth;
} // namespace Pelvra::Player

namespace Pelvra::Npc {

class Waypoint;
class WaypointGroup;

/// The brain of a kit NPC: walks the navigation mesh by writing its core's inputs, patrols the nearest waypoint
/// group, and once shot hunts the shooter with its first weapon or its fists until the target dies or gets away.
class NpcBehaviour : public Behaviour {
public:
    /// After the controls and the core have had their update.
    static constexpr int kOrder = 60;
    /// Areas 0 and 2.
    static constexpr AreaMask NavMeshAreaMask = 5;

    enum class AITarget { Idle = 0, Waypoints = 1, Target = 2, Fleeing = 3 };

    struct TargetingAi {
        float distanceToTrack = 50;
        float distanceToShoot = 10;
        float wasShootingLostDistance = 13;
        float distanceToMelee = 1.2f;
        float wasAttackingLostDistance = 2.2f;
        float checkTargetUpdateEvery = 1;
        float checkRepathEvery = 5;
    };
    struct WaypointAi {
        Ref<Waypoint> nextWaypoint;
        Ref<WaypointGroup> waypoints;
    };
    struct WaypointsData {
        Ref<WaypointGroup> waypointGroup;
        float closestDistance = 0;
    };

    Ref<Player::HumanoidCore> humanoidCore;
    Ref<Player::HumanoidHealth> humanoidHealth;
    WaypointAi waypointAi;
    TargetingAi targetingAi;
    AITarget aiType = AITarget::Waypoints;
    float agentRotationSpeed = 5;
    Ref<SceneObject> target;
    Ref<Player::HumanoidCore> targetHumanoid;
    Vec3 previousPosition;
    float curSpeed = 0;
    Vec3 targetOldPosition;
    float targetMovedTime = 0;
    float checkRepathTime = 0;
    bool wasAttacking = false;
    bool wasShooting = false;
    float distanceToTarget = 0;
    /// Each with whether it is there at all.
    NavPath navMeshPath;
    bool hasNavMeshPath = false;
    NavPath lastCorrectPath;
    bool hasLastCorrectPath = false;
    int currentCorner = 0;
    Ref<NavObstacle> navMeshObstacle;

    void SetTarget(Ref<SceneObject> t);
    Ref<SceneObject> GetTarget() const { return target; }
    void SetAgentDestination(std::optional<Vec3> destination, bool useLastCorrectPath);
    /// With none, drops the path.
    void SetNavMeshPath(const NavPath* path);
    bool IsPathPossible(Vec3 point);
    std::optional<Vec3> NextWaypoint();
    Ref<WaypointGroup> FindClosestWaypoints() const;
    void RotateTowards(Vec3 point);
    bool AtNavMeshPathEnd() const;
    bool AtNavMeshPathCorner() const;
    bool CanFight() const;
    /// A sphere of 0.5 m a metre up and a metre ahead of the model.
    Core::GuideSphere EditorGuide() const;

    void onStart();
    void onEnable();
    void onDisable();
    void onUpdate();
    void onLateUpdate();

private:
    void WaypointAI();
    void ProcessNpcPath();
    void HuntTarget();
    void ProcessEquipmentMechanics();
    void ProcessShootMechanics();
    void ProcessMeleeMechanics();
    void ProcessHuntMovement();
    void AfterUpdates();
    void BackToRounds();
    void Calm();

    void DropPath();
    void AdvanceCorner();
    void SetObstacle(bool enabled);
    void OnKilled();
    bool Animated() const;
    bool Ready() const;
    Ref<Transform> Model() const;
    Vec3 Position() const;
    Vec3 TargetPosition() const;
    void LayOnFloor(NavPath& path) const;

    /// The corner index ran past the last corner, which then counts as the path's end.
    bool m_pastEnd = false;
    Transient<NavPath> m_query;
    Transient<std::vector<Ref<Waypoint>>> m_candidates;
    Transient<std::vector<Ref<WaypointGroup>>> m_groups;
    bool m_warnedTarget = false;
};

} // namespace Pelvra::Npc
