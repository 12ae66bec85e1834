#pragma once

#include "game/kits/kqo/ai/KqoAIMovement.h"
#include "game/kits/kqo/core/KqoTag.h"

#include <map>
#include <memory>

namespace Kqo::CharacterSystem::AI {

/// A random 128-bit identity; the empty one is none.
struct Guid {
    uint64_t High = 0;
    uint64_t Low = 0;

    static Guid NewGuid();
    bool Empty() const { return High == 0 && Low == 0; }
    std::string ToString() const;
    auto operator<=>(const Guid&) const = default;
};

struct EscapeAreaData {
    Bounds AreaBounds;
    bool Run = false;
    bool BlockGunAttacks = false;
    bool EscapeOnlyIfOnView = false;
    float MaxViewAngle = 0;
    LayerMask ObstaclesLayer = 0;

    bool operator==(const EscapeAreaData& other) const;
};

/// How an AI reacts to the areas of one tag.
struct EscapeAreaSettings {
    std::string Name;
    Asset<Kqo::KqoTag> AreaTag;
    bool EscapeOnlyIfOnView = false;
    bool BlockGunAttacks = false;
    float MaxViewAngle = 90;
    LayerMask ObstaclesLayer = 0;
    bool Run = false;
};

/// Keeps an AI out of the scene's escape areas: it flees the one it is in and stops short of one ahead. Its own copy
/// of the areas that concern it is merged into non-overlapping boxes on a worker.
class Escape : public Kqo_AIActionBase {
public:
    struct AreaAndTagData {
        Bounds AreaBounds;
        Asset<Kqo::KqoTag> AreaTag;
    };
    using AreaList = std::vector<std::pair<Guid, EscapeAreaData>>;

    Escape() = default;
    Escape(const Escape&) = default;
    Escape& operator=(const Escape&) = default;
    ~Escape() override;

    bool _positionToMoveFound = false;
    Vec3 _positionToMove;
    /// The registry of every marked area of the scene.
    inline static Static<std::map<Guid, AreaAndTagData>> _allGlobalAreas;
    std::map<Guid, EscapeAreaData> _rawAreasToEscape;
    Guid _currentAreaId;
    Guid _possibleFutureAreaId;
    /// In the order its areas were taken: the first that holds a point is the one it is in.
    AreaList _simplifiedAreasToEscape;
    EscapeAreaData _currentAreaToEscape;
    /// Every set-up action, which the registry's changes reach.
    inline static Static<std::vector<Escape*>> _escapeInstances;
    std::vector<EscapeAreaSettings> _allowedAreas;
    bool IsTryingEscape = false;
    bool IsInsideOfSomeEscapeArea = false;

    bool IsRunningAsync() const;
    std::span<const EscapeAreaSettings> AllowedAreas() const { return _allowedAreas; }

    // The registry of every area of the scene.
    static void AddEscapeArea(const Bounds& box, Guid& areaId, const Asset<Kqo::KqoTag>& tag);
    static void UpdateEscapeArea(const Bounds& box, Guid areaId);
    static void RemoveEscapeArea(Guid areaId);
    static void SyncInstancesWithGlobalAreas();
    static bool CheckIfIsInsideEscapeArea(Guid areaId, Vec3 point);
    static bool IsInsideOfSomeArea(Vec3 point, Guid& currentAreaId, const AreaList& areas);
    static bool MustEscapeFromArea(Vec3 aiPosition, Vec3 aiForward, const EscapeAreaData& area);
    static int RegisteredAreaCount();

    void Setup(KqoCharacterAIBase& ai) override;
    void Unsetup() override;
    void OnValidate() override;
    void SyncWithGlobalAreas();
    void TryAddEscapeArea(const Bounds& box, Guid areaId, const Asset<Kqo::KqoTag>& tag, bool recalculateAreas);
    void UpdateArea(const Bounds& box, Guid areaId);
    void RemoveArea(Guid areaId);
    bool TryGetArea(Guid areaId, Bounds& box) const;
    bool CheckIfIsInsideEscapeArea(Guid areaId) const;
    bool IsInsideOfSomeArea(Vec3 point, Guid& currentAreaId, bool checkIfMustEscape) const;
    bool IsInsideOfSomeArea(Vec3 point, bool checkIfMustEscape) const;
    void RequestFindAreasToEscape();
    void FindAreasToEscapeAsync();
    void Update(AIControlData& control);
    void EscapeFromCurrentAreaIfHave(AIControlData& control);
    bool TryFindPositionToMove(const Bounds& box, Vec3& position, bool useNavmesh);

    /// Merges overlapping areas until no two touch: what the worker does to its copy.
    static void MergeAreas(AreaList& areas, const std::atomic<bool>* cancelled = nullptr);

private:
    struct Merge;
    /// A copied action starts with no worker of its own.
    struct Worker {
        std::shared_ptr<Merge> merge;
        Worker() = default;
        Worker(const Worker&) {}
        Worker& operator=(const Worker&) { return *this; }
    };
    void StopWorker();
    /// Takes in a finished merge.
    void CollectWorker();

    Worker _calculateAreasThread;
};

/// Spreads the AIs' recomputations of their areas over frames.
class AI_EscapeUpdateManager : public Behaviour {
public:
    inline static Static<Ref<AI_EscapeUpdateManager>> _instance;
    static constexpr int MAX_UPDATES_PER_FRAME = 5;

    int _updateQueueCount = 0;
    std::vector<Escape*> _updateAsyncQueue;

    static Ref<AI_EscapeUpdateManager> Instance();
    static Ref<AI_EscapeUpdateManager> Existing();
    static void RequestFindAreasAsync();
    /// An action going away leaves the queue.
    void Forget(const Escape* action);

    void onStart();
    void onUpdate();
};

/// Marks an escape area: a cube on the object, `Size` times its largest scale a side.
class Kqo_AIEscapeArea : public Behaviour {
public:
    Guid _areaId;
    Bounds _area;
    Vec3 _lastPosition;
    Vec3 _latScale;
    float PositionThreshold = 2;
    float ScaleThreshold = 1;
    Asset<Kqo::KqoTag> AreaTag;
    float Size = 1;

    Bounds Area() const;
    void OnValidate();

    void onEnable();
    void onDisable();
    void onUpdate();

private:
    void Refresh();
};

} // namespace Kqo::CharacterSystem::AI
