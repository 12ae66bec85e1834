#pragma once

#include "engine/core/Jobs.h"
#include "engine/core/Json.h"
#include "engine/physics/Contact.h"
#include "game/car/Vekt_Component.h"

namespace engine {
class Mesh;
class MeshRenderer;
} // namespace engine

class Vekt_DetachablePart;
class Vekt_DeformationSolver;
class Vekt_Light;
class Vekt_Octree;
class Vekt_WheelCollider;

/// Where a car was hit; indexes the zone healths.
enum class Vekt_DamageZone { Front, Rear, Left, Right };

/// Dents and breaks its car in collisions, repairs it, and stores the damage. It sits on a direct child of the car,
/// which hands it every contact that begins on the body.
class Vekt_Damage : public Vekt_Component {
public:
    enum class DeformationDirectionMode { Legacy, Corrected };
    /// How the last repair ended.
    enum class RepairRoute {
        None,
        LegacySameFrame,
        InstantSnap,
        SettledClean,
        SettledShortSnap,
        BackstopSnap,
        Preempted
    };

    /// The vertices of one body mesh, in its own space.
    struct OriginalMeshVerts {
        std::vector<Vec3> meshVerts;
        void fields(JsonFields& field) { field("meshVerts", meshVerts); }
    };
    /// A wheel's place in its parent.
    struct OriginalWheelPos {
        Vec3 wheelPosition;
        Quat wheelRotation;
        void fields(JsonFields& field) {
            field("wheelPosition", wheelPosition);
            field("wheelRotation", wheelRotation);
        }
    };
    struct PartState {
        float strength = 0;
        bool broken = false;
        void fields(JsonFields& field) {
            field("strength", strength);
            field("broken", broken);
        }
    };
    /// What is stored of a damaged car. Absent arrays stay absent, which the layout test tells from empty ones.
    struct DamageData {
        std::optional<std::vector<OriginalMeshVerts>> originalMeshData, damagedMeshData;
        std::optional<std::vector<OriginalWheelPos>> originalWheelData, damagedWheelData;
        std::optional<std::vector<bool>> lightData;
        int dataVersion = 0; ///< 0 for a record older than zones, parts and tyres.
        std::optional<std::vector<float>> zoneHealth;
        std::optional<std::vector<PartState>> partData;
        std::optional<std::vector<bool>> wheelDeflated;

        void Initialize(Vekt_Damage& damage);
        void fields(JsonFields& field);
    };

    static constexpr float SEAM_NORMAL_AGREEMENT = 0.999f;

    Vekt_Damage();
    Vekt_Damage(const Vekt_Damage& other);
    ~Vekt_Damage() override;

    // Settings.
    std::string saveName; ///< The stored record's key is this + "_DamageData".
    std::vector<Ref<MeshRenderer>> meshFilters;
    std::vector<Ref<Vekt_Light>> lights;
    std::vector<Ref<Vekt_DetachablePart>> parts;
    /// Index i is index i of the car's wheels.
    std::vector<Ref<Vekt_WheelCollider>> wheels;
    bool automaticInstallation = true; ///< Collect the four lists above at set-up.
    LayerMask damageFilter = Layers::kAll;
    float maximumDamage = 0.75f; ///< Farthest a vertex may go from rest, and how far a wheel goes before it tears off.
    bool processInactiveGameobjects = false;
    bool meshDeformation = true;
    bool softBodyDeformation = false; ///< Give the car a deformation solver at set-up.
    float deformationRadius = 0.75f;
    float deformationMultiplier = 1;
    DeformationDirectionMode deformationDirectionMode = DeformationDirectionMode::Legacy;
    const float minimumCollisionImpulse = 0.5f;
    /// A vertex or wheel this far from rest after a repair still counts as damaged.
    const float minimumVertDistanceForDamagedMesh = 0.002f;
    bool recalculateNormals = true;
    bool preserveAuthoredNormals = true; ///< Keep the authored normals where the body did not move.
    float normalDeformBlendRange = 0.1f;
    bool weldSeamNormals = true; ///< Coincident vertices with matching normals share one.
    bool recalculateBounds = true;
    bool wheelDamage = true;
    float wheelDamageRadius = 2;
    float wheelDamageMultiplier = 1;
    bool wheelDetachment = true;
    float spawnDetachGrace = 1; ///< Seconds after set-up in which no wheel comes off.
    bool lightDamage = true;
    float lightDamageRadius = 0.75f;
    float lightDamageMultiplier = 1;
    bool partDamage = true;
    float partDamageRadius = 1;
    float partDamageMultiplier = 1;
    bool trackZoneHealth = true;
    bool mechanicalDamage = false;  ///< Give the car damage mechanics at set-up.
    float zoneDamageMultiplier = 3; ///< Health lost per unit of scaled impulse.
    std::vector<float> zoneHealth{100, 100, 100, 100};

    // State.
    bool initialized = false;
    std::vector<OriginalMeshVerts> originalMeshData, damagedMeshData;
    std::vector<OriginalWheelPos> originalWheelData, damagedWheelData;
    bool repairNow = false; ///< Set it, and the car is repaired in the next update.
    bool repaired = true;
    bool repairPending = false;
    int damageStamp = 0;
    int repairStamp = 0;
    RepairRoute lastRepairRoute = RepairRoute::None;
    float lastRepairSeconds = 0;
    float repairElapsed = 0;
    bool deformingNow = false; ///< Dents came since they were last written.
    bool deformed = false;
    std::vector<std::vector<Vec3>> authoredNormals;
    /// For each mesh, the vertices that share a place and nearly a normal.
    using SeamGroups = std::vector<std::vector<std::vector<int>>>;
    SeamGroups seamNormalGroups;
    std::optional<ContactPoint> contactPoint;

    // Set-up and contacts.
    using Vekt_Component::Initialize;
    void Initialize();
    void OnCollision(const Contact& contact);
    void CheckMeshData();
    /// Makes this car's own mesh copies and their rest shapes, once.
    void EnsureMeshData() {
        if (originalMeshData.empty()) CheckMeshData();
    }
    void CheckWheelData();
    void DamageMesh(float impulse);
    void DamageWheel(float impulse);
    void DamagePart(float impulse);
    void DamageLight(float impulse);
    void DetachWheel(Ref<Vekt_WheelCollider> wheel);
    /// Writes the dents of the last contacts; every frame.
    void CheckDamage();
    void RecalculateMeshNormals(Mesh& mesh, int meshIndex);
    /// Works the seams out on a worker, from copies: a car's first frame need not wait for them.
    void BuildAllSeamNormalGroups();
    /// Waits for the seams being worked out, where they are first needed; the same groups result either way.
    void TakeSeamNormalGroups();
    static std::vector<std::vector<int>> BuildSeamNormalGroups(const std::vector<Vec3>& rest,
                                                               const std::vector<Vec3>& normals);

    // Readouts.
    /// 0..1; 1 without zone data.
    float GetZoneHealth(Vekt_DamageZone zone) const;
    float GetOverallDamageRatio() const;
    float GetWheelDamageOffset(int wheelIndex) const;
    bool SolverOwnsMeshes();
    Vec3 NearestVertexWithOctree(int meshIndex, Vec3 point);
    /// The mesh's nearest vertex to a point given in the world, expressed in the transform's space.
    static Vec3 NearestVertexRaw(const Transform& space, const MeshRenderer& mesh, Vec3 worldPoint);
    /// The same, scanned on a worker; poll the task, then read the result.
    struct NearestVertexSearch {
        Task task;
        std::shared_ptr<Vec3> result;
    };
    NearestVertexSearch NearestVertex(const Transform& space, const MeshRenderer& mesh, Vec3 worldPoint);

    // Repair and the stored record.
    void MarkDamaged();
    void AbandonPendingRepair();
    void CheckRepair();
    /// Puts the torn-off wheels back on and pumps the flat ones up, each where the car was built with it, and leaves
    /// the dents as they are: what a car needs to drive again. Whether any wheel was off or flat.
    bool RefitWheels();
    void PollSolverRepair();
    void Save();
    void Load();
    void Delete();
    bool RepairPending() const { return repairPending; }
    int DamageStamp() const { return damageStamp; }
    RepairRoute LastRepairRoute() const { return lastRepairRoute; }
    float LastRepairSeconds() const { return lastRepairSeconds; }

    void Reload() override;
    void onStart() { Initialize(); }
    void onUpdate();
    void onDestroy();

private:
    friend struct Vekt_DamageData;

    bool BeginSolverRepair();
    void FinishRepair(RepairRoute route);
    Ref<Vekt_DeformationSolver> Solver();
    void WriteMesh(int meshIndex);
    static bool IsUnderWheelModel(const Transform& transform, const std::vector<Ref<Vekt_WheelCollider>>& wheels);

    Transient<std::vector<Asset<Mesh>>> instancedMeshes; ///< The copies this car's dents go into; they die with it.
    Transient<std::shared_ptr<std::atomic<bool>>> cancellationTokenSource;
    Transient<std::vector<std::unique_ptr<Vekt_Octree>>> octrees;
    Transient<std::vector<Vec3>> normalBuffer;
    Transient<Task> seamTask;
    Transient<std::shared_ptr<SeamGroups>> seamResult;
    DamageData damageData;
    float _spawnTime = -999;
};

/// Writes and reads a car's damage record in the settings store.
struct Vekt_DamageData {
    static void SaveDamageRaw(Ref<Vekt_CarController> car, std::string_view saveName);
    static void LoadDamageRaw(Ref<Vekt_CarController> car, std::string_view saveName);
    static void SaveDamage(Ref<Vekt_CarController> car, std::string_view saveName) { SaveDamageRaw(car, saveName); }
    static void LoadDamage(Ref<Vekt_CarController> car, std::string_view saveName) { LoadDamageRaw(car, saveName); }
};
