#pragma once

#include "game/car/Vekt_Component.h"

namespace engine {
class NavAgent;
class RigidBody;
} // namespace engine

/// Beside an AI driver: a few times a second it rates what lies ahead, and asks for steering and braking to miss it.
/// Distances are in metres and speeds in m/s.
class Vekt_AIDynamicObstacleAvoidance : public Vekt_Component {
public:
    struct RiskAssessment {
        float collisionRisk = 0;   ///< 0..1
        float timeToCollision = 0; ///< The largest float for never.
        Vec3 collisionPoint;
        Vec3 safeAvoidanceDirection;
        float avoidanceUrgency = 0; ///< 0..1
        bool canSafelyPass = false;
    };

    std::vector<Ref<Transform>> possibleObstacles;
    bool autoDetectObstacles = true; ///< The list is refilled for each evaluation.
    LayerMask dynamicObstacleLayers = 0;
    float detectionRadius = 10;
    float predictionTime = 1;
    float poolUpdateInterval = 0.2f;
    float sampleSpacing = 1;
    float maxSteerInput = 1, maxBrakeInput = 1;
    float emergencyBrakeDistance = 2;
    float steerSensitivity = 2;
    float minSpeedThreshold = 0.5f;
    float riskThreshold = 0.3f;
    float vehicleWidth = 2, vehicleLength = 4, safetyMargin = 0.5f;

    // The last evaluation.
    float steerInput = 0;
    float brakeInput = 0;
    std::vector<RiskAssessment> risks;
    RiskAssessment highestRisk;

    /// Unless it is a trigger, part of the car or listed already.
    void AddObstacle(Ref<Transform> obstacle);
    void RemoveObstacle(Ref<Transform> obstacle) { std::erase(possibleObstacles, obstacle); }
    static Vec3 GetClosestApproachPoint(Vec3 a, Vec3 b) { return (a + b) / 2; }

    void onCreate();
    void onPhysicsStep();

private:
    struct ObstacleAnalysis {
        float distance;
        Vec3 avoidanceDirection;
    };

    void DetectObstacles();
    void CalculateAvoidanceInputs();
    float CalculateBrakingDeceleration();
    RiskAssessment AssessCollisionRisk(const Collider& obstacle) const;
    float CalculateTrajectoryRisk(const Collider& obstacle, Vec3 obstacleVelocity) const;
    Vec3 FindSafestDirection(Vec3 obstaclePosition) const;
    float GetDirectionalClearance(Vec3 direction, float reach) const;
    Bounds CreateVehicleBounds(Vec3 position) const;
    Vec3 PredictAgentFuturePosition() const;
    /// Empty unless the obstacle is ahead and within reach.
    std::optional<ObstacleAnalysis> AnalyzeObstacle(const Collider& obstacle, float reach) const;
    /// The direction to the parts of it that lie ahead, the nearer ones counting more. Empty when none does.
    std::optional<Vec3> SampleObstacleBounds(const Collider& obstacle, float reach) const;
    std::optional<Vec3> ProbeTowards(Vec3 candidate, const Collider& obstacle, float reach) const;
    float CalculateSteerInput(const ObstacleAnalysis& analysis, float reach) const;

    Ref<NavAgent> agent;
    Ref<RigidBody> rb;
    float updateTimer = 0;
    std::vector<Ref<Collider>> obstacleHitsBuffer = std::vector<Ref<Collider>>(32);
};
