#pragma once

#include "game/car/Vekt_Component.h"
#include "game/car/input/Vekt_Inputs.h"

namespace engine {
class NavAgent;
} // namespace engine

class Vekt_AIBrakeZone;
class Vekt_AIDynamicObstacleAvoidance;
class Vekt_AIWaypointsContainer;

/// Drives its car along a route or after a target, on the navigation mesh. Speeds are in km/h, distances in metres.
class Vekt_AI : public Vekt_Component {
public:
    static constexpr int kOrder = -11;

    enum class BehaviourType { FollowWaypoints, RaceWaypoints, FollowTarget, ChaseTarget };

    BehaviourType behaviour = BehaviourType::RaceWaypoints;
    Ref<Vekt_AIWaypointsContainer> waypointsContainer; ///< The scene's first, when unset.
    Ref<Transform> target;
    float waypointReachThreshold = 25;
    float raceLookAhead = 36;
    float roadGrip = 1.1f;
    float maxThrottle = 1, maxBrake = 1;
    float agressiveness = 2;    ///< 0..3
    float steerSensitivity = 3; ///< For each radian off course.
    float minLookAhead = 5;
    float lookAheadPerKph = 0.25f;
    float kp = 0.2f, ki = 0.01f, kd = 0.02f; ///< The gains on the speed error.
    float followTargetDistance = 5;
    float chasePredictionTime = 1; ///< The longest lead, in seconds.
    bool checkStuck = true;
    bool stopAtEnd = false; ///< Else the route loops.

    bool stopNow = false;
    bool reverseNow = false; ///< It is backing away from something.
    int currentWaypointIndex = 0;
    Vekt_Inputs inputs;
    Ref<Vekt_AIBrakeZone> currentBrakeZone;

    /// The one below it, made when missing.
    Ref<NavAgent> Agent();
    static void ConfigureAgent(Ref<NavAgent> agent);
    void Stop() { stopNow = true; }
    void Resume() { stopNow = false; }
    void EnteredBrakeZone(Ref<Vekt_AIBrakeZone> zone) { currentBrakeZone = zone; }
    void ExitedBrakeZone() { currentBrakeZone = nullptr; }
    void OnBehaviorChanged();
    /// While assembling a car.
    void Reset() { Agent(); }

    /// The nearest one ahead, else the nearest.
    int GetClosestWaypoint();
    Vec3 GetWaypointLookAheadPoint(float reach);
    Vec3 GetPathLookAheadPoint(float reach);
    Vec3 GetSteeringLookAheadPoint(float reach);
    float GetTightestRadiusAhead(float scanDistance);
    /// The radius that the corner at b asks for; empty on a straight, or when the points are too close to tell.
    static std::optional<float> CornerRadius(Vec3 a, Vec3 b, Vec3 c);
    Pose PredictFutureState(float secondsAhead);

    void Reload() override;
    void onEnable();
    Routine onStart();
    void onPhysicsStep();
    void onDisable();

private:
    /// The car's own input shaping, kept while the AI uses its own.
    struct InputStates {
        bool autoReverse, inverseThrottleBrakeOnReverse, counterSteering, steeringLimiter;
    };

    bool FollowsWaypoints() const;
    int WaypointCount() const;
    /// Wraps past the last; empty for one that was destroyed.
    std::optional<Vec3> WaypointPosition(int index) const;
    std::span<const Vec3> PathCorners();
    void TakeOverSettings(Vekt_CarController& car);
    void RestoreSettings(Vekt_CarController& car);
    void UpdateDestination(const Vekt_CarController& car, NavAgent& agent);
    void AdvanceWaypoint(Vec3 position);
    void ComputeControls(const Vekt_CarController& car, NavAgent& agent);
    void ComputePedals(float speed, float targetSpeed, float degreesOffCourse);
    void HandleStuckVehicle(const Vekt_CarController& car);
    Routine RecoverFromStuck();
    void ApplyObstacleAvoidance();

    Ref<Vekt_AIDynamicObstacleAvoidance> obstacleAvoidance;
    Ref<NavAgent> _agent;
    BehaviourType previousBehaviour = BehaviourType::FollowWaypoints;
    float stuckTimer = 0;
    float pidIntegral = 0;
    float lastSpeedError = 0;
    std::vector<float> defaultSteerSpeedOfAxle;
    std::optional<InputStates> defaultInputStates;
};
