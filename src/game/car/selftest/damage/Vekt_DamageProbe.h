#pragma once

#include "engine/Prelude.h"
#include "game/car/damage/Vekt_Damage.h"
#include "game/car/damage/Vekt_DeformationSolver.h"
#include "game/car/damage/deformation/Vekt_DeformationBudget.h"
#include "game/car/selftest/Vekt_ProbeReport.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class Camera;
}
class Vekt_Camera;
class Vekt_CarController;
class Vekt_DamageMechanics;

namespace Vekt_DamageProbeExtensions {
/// The vector with its height replaced.
constexpr Vec3 WithY(Vec3 v, float y) {
    return {v.x, y, v.z};
}
} // namespace Vekt_DamageProbeExtensions

/// A test scene's end-to-end check of a car's damage: each run drives the player car into a wall of its own, records
/// named checks and writes them to a report. Nothing in the game creates it; a run gives back all it changed.
class Vekt_DamageProbe : public Behaviour {
public:
    using CheckResult = Vekt_ProbeCheckResult;
    using ProbeReport = Vekt_ProbeReport;

    /// A vertex of one body mesh, in the car's frame, for matching the meshes along their seams.
    struct SeamSample {
        int mesh = 0;
        Vec3 pos;
        Vec3 disp;
    };

    /// A body mesh as the seam and fold measurements see it: rest and damaged positions in mesh space.
    struct MeshSample {
        const std::vector<Vec3>* rest = nullptr;
        const std::vector<Vec3>* damaged = nullptr;
        /// Its triangle lists, one a sub-mesh.
        const std::vector<std::vector<uint32_t>>* triangles = nullptr;
        /// Mesh space into the car's frame.
        Mat4 toCar = Mat4::identity();
    };

    using MeshList = std::vector<Vekt_Damage::OriginalMeshVerts>;
    using Profile = std::vector<float>;

    static constexpr float LaneXOffset = 15;
    static constexpr float WallDistance = 12;
    /// The damage part's own impulse scale.
    static constexpr float ImpulseScale = 7500;

    std::vector<CheckResult> results;
    Ref<Vekt_CarController> car;
    Ref<SceneObject> wall;
    Ref<SceneObject> repairStation;
    Ref<SceneObject> teleporter;
    bool originalApplyBrakeOnDisable = false;
    bool originalApplyHandBrakeOnDisable = false;
    bool canControlDisabled = false;
    /// What `canControl` read before the run took it, given back as it was.
    bool originalCanControl = true;
    bool inputsFlagsCaptured = false;
    bool repairStationDisabledByUs = false;
    bool teleporterDisabledByUs = false;
    Ref<Vekt_DamageMechanics> addedMechComponent;
    Ref<Vekt_DamageMechanics> mechUnderTest;
    float savedFireIgnitionDelay = 0;
    float savedFireDeathTime = 0;
    bool mechTimersMutated = false;
    Ref<SceneObject> addedSolverObject;
    Ref<SceneObject> hiddenMeshObject;
    Ref<Vekt_DeformationSolver> solverUnderTest;
    bool savedInstantRepair = false;
    bool solverInstantRepairMutated = false;
    bool solverDisabledByUs = false;
    /// The solver's particle cap before a rebuild lowered it, given back however the run ends.
    int savedMaxParticlesPerMesh = 0;
    bool solverMaxParticlesMutated = false;
    Ref<Vekt_Camera> budgetCameraUnderTest;
    bool budgetCameraDisabledByUs = false;
    bool budgetEnabledMutated = false;
    Vec3 launchLanePos;
    bool crashEnvironmentSupported = true;
    bool crashConnected = false;
    float crashMaxScaledImpulse = 0;
    int zoneEvents = 0;
    int damagedEvents = 0;
    int repairedEvents = 0;

    void Check(std::string name, bool pass, std::string detail);
    /// The budget's tiering rules on hand-built tables; needs no scene and does not wait.
    void RunBudgetArithmetic();

    /// The report of the checks so far, with its JSON text.
    ProbeReport BuildReport() const;
    static std::string ReportJson(const ProbeReport& report);
    /// Writes the report under "Vekt_DamageProbe" in the data folder, beside the old one and moved over it, so that a
    /// run killed midway leaves no half report. Empty when it could not be written.
    std::string WriteReport();
    const std::string& LastReportPath() const { return m_LastReportPath; }

    // Listeners; each counts only what happens to the car under test.
    void OnZone(Ref<Vekt_CarController> eventCar, int zone, float health);
    void OnDamaged(Ref<Vekt_CarController> eventCar);
    void OnRepaired(Ref<Vekt_CarController> eventCar);
    /// Only the car's contacts with the probe's own wall count.
    void OnCarCollision(Ref<Vekt_CarController> eventCar, const Contact& collision);
    /// The same, with what the contact met and its impulse.
    void TrackWallImpulse(Ref<Vekt_CarController> eventCar, const SceneObject* other, Vec3 impulse);

    // Measurements: missing data gives the neutral value, never a failure.
    static float DentMean(const MeshList& original, const MeshList& damaged);
    static float DentMax(const MeshList& original, const MeshList& damaged);
    static int DeepestDentMeshIndex(const MeshList& original, const MeshList& damaged);
    float DentMean() const;
    float DentMax() const;
    int DeepestDentMeshIndex() const;
    static float ProfileMax(const std::optional<Profile>& profile);
    static float ProfileMaxDrift(const std::optional<Profile>& a, const std::optional<Profile>& b);
    static float MaxVertexDrift(const std::vector<Vec3>* a, const std::vector<Vec3>* b);
    static int ProfileDentedCount(const std::optional<Profile>& profile, float threshold);
    /// Triangles whose face turned over between rest and damage.
    static int CountFlippedTriangles(std::span<const MeshSample> meshes, int& totalTriangles);
    /// The largest difference between the displacements of vertices of different meshes that share a spot at rest;
    /// −1 when no such pair exists.
    static float MaxSeamDisplacementMismatch(std::span<const MeshSample> meshes, int& pairCount);

    // The same measurements on the car under test: its damage part's stored meshes and its live ones.
    int CountFlippedTriangles(int& totalTriangles) const;
    float MaxSeamDisplacementMismatch(int& pairCount) const;
    float LiveMeshDelta(int index) const;
    float LiveMeshDeltaMax() const;
    std::vector<float> LiveMeshDeltaProfile() const;
    bool IsHiddenMeshCandidate(int index) const;
    /// Whether a 6 m box about the car lies wholly outside the camera's view.
    bool IsVehicleOutsideFrustum(const Camera* camera) const;

    // The crash lane, laid along world +z beside the car.
    /// The nearest ground under the point, through the car and the wall.
    bool GroundYAt(Vec3 point, float& groundY) const;
    bool TryPlaceLane(float xOffset, Vec3& lanePos) const;
    Vec3 WallAnchor(Vec3 lanePos) const;
    static Vec3 LaneStart(Vec3 carPosition, float xOffset) { return carPosition + Vec3{xOffset, 0, 0}; }
    /// The lane's heights under the car (a) and at 0, 6 and 12 m down it (d, c, b); the lane position, when it is flat.
    static std::optional<Vec3> LaneFrom(Vec3 carPosition, float xOffset, float a, std::optional<float> d,
                                        std::optional<float> c, std::optional<float> b);
    static Vec3 WallAnchorFrom(Vec3 lanePos, std::optional<float> groundAtWall);

    // How the run's details write and compare values.
    static std::string BoolText(bool value) { return value ? "True" : "False"; }
    /// Equal within float tolerance: relative 1e-6, or a few of the smallest floats near 0.
    static bool NearlyEqual(float a, float b);
    static const char* TierName(Vekt_DeformationTier tier);

    /// The run's damage records go under this name, never the car's own, so that no run can touch the player's.
    static constexpr const char* ProbeSaveName = "Vekt_DamageProbe";
    std::string savedSaveName;
    bool saveNameMutated = false;

    /// Does nothing while a run is in progress.
    void RunAll();
    Routine RunAllRoutine();
    bool IsRunning() const { return m_Running; }

    // The waits of the run's sections; none records a check.
    Routine Launch(float speed);
    Routine ParkAtLaneStart();
    Routine Relaunch(float speed);
    Routine SettleAtRest(float bound);
    Routine HoldOffScreen(float fixedSeconds);
    Routine WaitForRepair(int minFrames);
    Routine WaitFrames(int frames);
    /// Asks the car's damage part for a repair and waits for it, at least 3 frames.
    Routine Repair();
    /// Frames until the solver's islands are built, at most 30 s of real time, counted into `waited`.
    Routine WaitForIslands(Ref<Vekt_DeformationSolver> solver, float* waited);
    /// The damage mechanics block: brake drag, torque loss, steering bias, leak and fire, set straight in the damage
    /// part rather than crashed for.
    Routine RunMechanics();

    // The deformation budget's registry and its pool of island-build slots, before any car is set up.
    Routine RunBudgetRegistry();
    Routine RunBudgetBuildRate();
    Routine RunBudgetFirstClaimantServed(int cap);

    /// The soft body on the car under test: impacts, sleep, a hidden mesh, folds and seams, then repair, save and
    /// load and enabling again; it adds a solver when the car has none, and ends with the budget's tier sections.
    Routine XpbdSolverSection();
    /// Records every solver check still to come as failed, for a solver whose islands never built.
    void FailRemainingXpbd(const std::string& reason);
    // The deformation budget on the car's own solver: tiers under pressure, then down to Legacy and back, then its
    // islands released over a memory cap and built again. Each runs the next at its end.
    Routine RunBudgetIntegration(Ref<Vekt_DeformationSolver> solver);
    Routine RunBudgetDemotion(Ref<Vekt_DeformationSolver> solver);
    Routine RunBudgetMemoryPass(Ref<Vekt_DeformationSolver> solver);

    void SubscribeListeners();
    /// Gives back all that the run changed, as its flags record; tolerates anything gone meanwhile.
    void RestoreAll();

private:
    /// Puts the car body there facing world +z, at rest, and tells physics at once.
    void PlaceCar(Vec3 position);
    void HoldCar();
    /// Whether a tier section has a solver to work on, its islands built and the rest and damaged shapes kept; if not,
    /// records the section's passing skip.
    bool HasBuiltIslands(const Vekt_DeformationSolver* solver, const Vekt_Damage* damage, const char* skip,
                         const char* detail);
    /// How the solver took its islands back when switched on again, and how long they took to build.
    struct SolverCycle {
        Vekt_DeformationSolver::EnableRoute route = Vekt_DeformationSolver::EnableRoute::FirstBuild;
        bool cleared = false;
        float waited = 0;
    };
    /// Switches the solver off for two frames and on again (with a new particle cap, when above 0), and waits for the
    /// islands it rebuilds.
    Routine CycleSolver(Ref<Vekt_DeformationSolver> solver, int maxParticlesPerMesh, SolverCycle* cycle);
    /// The solver section from its repairs on.
    Routine XpbdRepairAndReenable(Ref<Vekt_DeformationSolver> solver);
    /// Switches the solver under test off or on, noting a car's own solver left off for the restore to switch on.
    void SwitchSolver(Vekt_DeformationSolver& solver, bool on);

    bool m_Running = false;
    std::string m_LastReportPath;
    /// Reused by every step, as the budget's own recompute reuses its tables.
    std::array<Vekt_DeformationCandidate, 8> m_candidates{};
    std::array<Vekt_DeformationTier, 8> m_tiers{};
};
