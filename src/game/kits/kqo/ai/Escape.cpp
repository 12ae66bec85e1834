/*
 * Steers AI characters out of marked boxes and halts them before they enter one. Markers write
 * their boxes to a shared registry, which passes each change on to the set-up actions; an action
 * keeps the boxes whose tag it allows. A change also queues the actions at the manager, which has
 * them filter their boxes by view and merge them on a worker. Update takes in the finished merge
 * and then rewrites the frame's movement. The instance list and the queue hold plain pointers, so
 * Unsetup has to run before a set-up action is destroyed.
 */
#include "game/kits/kqo/ai/Escape.h"

#include "engine/core/Jobs.h"
#include "engine/physics/Collider.h"
#include "game/kits/kqo/ai/KqoAIAttack.h"
#include "game/kits/kqo/core/KqoCharacterController.h"
#include "game/kits/kqo/core/KqoMath.h"

#include <algorithm>
#include <exception>

namespace Kqo::CharacterSystem::AI {

using namespace KqoTPS::KqoMath;

Guid Guid::NewGuid() {
    Rng& rng = Random::generator();
    Guid id;
    // A fresh Guid is empty, so the loop runs at least once; it draws again only if the result is
    // the empty id, which stands for no area.
    while (id.Empty()) {
        id.High = uint64_t(rng.next()) << 32 | rng.next();
        id.Low = uint64_t(rng.next()) << 32 | rng.next();
    }
    return id;
}

std::string Guid::ToString() const {
    return fmt::format("{:016x}{:016x}", High, Low);
}

// Compares exactly, with no tolerance. Update uses it to notice that the area it is in has moved,
// grown or changed its rules.
bool EscapeAreaData::operator==(const EscapeAreaData& o) const {
    return AreaBounds.center == o.AreaBounds.center && AreaBounds.extents == o.AreaBounds.extents && Run == o.Run &&
           BlockGunAttacks == o.BlockGunAttacks && EscapeOnlyIfOnView == o.EscapeOnlyIfOnView &&
           MaxViewAngle == o.MaxViewAngle && ObstaclesLayer == o.ObstaclesLayer;
}

/// One merge on a worker: its own copy of the areas, given back when done.
struct Escape::Merge {
    AreaList areas;
    // Set by the thread that stops the merge and read by the worker between steps, hence atomic.
    std::atomic<bool> cancelled = false;
    Task task;
};

// The registry.

void Escape::AddEscapeArea(const Bounds& box, Guid& areaId, const Asset<Kqo::KqoTag>& tag) {
    // The caller gets its id through areaId and must keep it: updating and removing the area go by
    // it alone.
    areaId = Guid::NewGuid();
    (*_allGlobalAreas)[areaId] = {box, tag};
    SyncInstancesWithGlobalAreas();
}

void Escape::UpdateEscapeArea(const Bounds& box, Guid areaId) {
    const auto found = (*_allGlobalAreas).find(areaId);
    if (found != (*_allGlobalAreas).end()) found->second.AreaBounds = box;
    // Loops over a copy, so that a change to the instance list during a call cannot invalidate the
    // iteration. Actions that don't hold the id ignore the call.
    for (Escape* action : std::vector<Escape*>(*_escapeInstances)) action->UpdateArea(box, areaId);
}

void Escape::RemoveEscapeArea(Guid areaId) {
    (*_allGlobalAreas).erase(areaId);
    for (Escape* action : std::vector<Escape*>(*_escapeInstances)) action->RemoveArea(areaId);
}

void Escape::SyncInstancesWithGlobalAreas() {
    for (Escape* action : std::vector<Escape*>(*_escapeInstances)) action->SyncWithGlobalAreas();
}

int Escape::RegisteredAreaCount() {
    return int((*_allGlobalAreas).size());
}

bool Escape::CheckIfIsInsideEscapeArea(Guid areaId, Vec3 point) {
    const auto found = (*_allGlobalAreas).find(areaId);
    if (found == (*_allGlobalAreas).end()) {
        Log::warning("Escape area does not exist with {0}, maybe already removed?", areaId.ToString());
        return false;
    }
    return found->second.AreaBounds.contains(point);
}

// Tries the area named by currentAreaId first, so that a point in two overlapping areas stays with
// the one it was in, even if the other comes earlier in the list. Otherwise the first area holding
// the point wins, and its id is written back; with no such area the id is emptied.
bool Escape::IsInsideOfSomeArea(Vec3 point, Guid& currentAreaId, const AreaList& areas) {
    if (!currentAreaId.Empty()) {
        for (const auto& [id, area] : areas)
            if (id == currentAreaId && area.AreaBounds.contains(point)) return true;
    }
    for (const auto& [id, area] : areas) {
        if (area.AreaBounds.contains(point)) {
            currentAreaId = id;
            return true;
        }
    }
    currentAreaId = {};
    return false;
}

// An area without the view condition must always be escaped. Otherwise its centre has to lie
// within the view angle and have no obstacle on the line to it; the box's edges don't count.
bool Escape::MustEscapeFromArea(Vec3 aiPosition, Vec3 aiForward, const EscapeAreaData& area) {
    if (!area.EscapeOnlyIfOnView) return true;
    const float angle =
        Angle(Normalized(Horizontal(aiForward)), Normalized(Horizontal(area.AreaBounds.center - aiPosition)));
    if (angle > area.MaxViewAngle) return false;
    return !Physics::raycastBetween(aiPosition, area.AreaBounds.center, area.ObstaclesLayer, Triggers::Ignore);
}

// The action.

Escape::~Escape() {
    StopWorker();
}

// A merge that has finished but has not been collected counts as not running.
bool Escape::IsRunningAsync() const {
    return _calculateAreasThread.merge && !_calculateAreasThread.merge->task.isDone();
}

// Cancels the merge and blocks until the task has ended, dropping its result. The wait is needed
// because the task works on the Merge through a plain pointer; the local shared pointer keeps it
// alive until then. A failure is logged rather than passed on, since the destructor calls this
// too.
void Escape::StopWorker() {
    const std::shared_ptr<Merge> merge = std::exchange(_calculateAreasThread.merge, nullptr);
    if (!merge) return;
    merge->cancelled = true;
    try {
        merge->task.wait();
    } catch (const std::exception& error) {
        Log::warning("An escape merge failed: {}", error.what());
    }
}

void Escape::CollectWorker() {
    Merge* merge = _calculateAreasThread.merge.get();
    if (!merge || !merge->task.isDone()) return;
    // After a failed merge the unmerged list stays in use, which holds the same areas, only
    // overlapping.
    if (!merge->task.failed()) _simplifiedAreasToEscape.swap(merge->areas);
    _calculateAreasThread.merge.reset();
}

void Escape::OnValidate() {
    for (size_t i = 0; i < _allowedAreas.size(); ++i) {
        EscapeAreaSettings& entry = _allowedAreas[i];
        if (entry.Name.empty()) entry.Name = fmt::format("Area {}", i + 1);
        // Zero in the layer or the angle counts as not set and gets the default.
        if (entry.ObstaclesLayer == 0) entry.ObstaclesLayer = Attack::DefaultObstacles();
        if (entry.MaxViewAngle == 0) entry.MaxViewAngle = 90;
    }
}

void Escape::Setup(KqoCharacterAIBase& ai) {
    for (EscapeAreaSettings& entry : _allowedAreas)
        if (entry.MaxViewAngle == 0) entry.MaxViewAngle = 90;
    // Setup may run again on the same action; a second entry would make each registry change reach
    // it twice.
    if (std::find((*_escapeInstances).begin(), (*_escapeInstances).end(), this) == (*_escapeInstances).end())
        (*_escapeInstances).push_back(this);
    Kqo_AIActionBase::Setup(ai);
    SyncWithGlobalAreas();
    // For the first action no manager exists yet, so the request made by the sync above is
    // dropped. The manager created here makes it again in its onStart.
    AI_EscapeUpdateManager::Instance();
}

void Escape::Unsetup() {
    StopWorker();
    std::erase(*_escapeInstances, this);
    // Asks for the existing manager only, so that tearing down does not create a new one.
    if (const Ref<AI_EscapeUpdateManager> manager = AI_EscapeUpdateManager::Existing()) manager->Forget(this);
}

void Escape::SyncWithGlobalAreas() {
    // Only adds areas not yet held; moves and removals arrive through UpdateArea and RemoveArea.
    // Passing false leaves the single request below to serve all of them.
    for (const auto& [id, area] : *_allGlobalAreas)
        if (!_rawAreasToEscape.contains(id)) TryAddEscapeArea(area.AreaBounds, id, area.AreaTag, false);
    AI_EscapeUpdateManager::RequestFindAreasAsync();
}

void Escape::TryAddEscapeArea(const Bounds& box, Guid areaId, const Asset<Kqo::KqoTag>& tag, bool recalculateAreas) {
    if (_rawAreasToEscape.contains(areaId)) {
        Log::error("A bounds with ID {0} was alread added", areaId.ToString());
        return;
    }
    for (const EscapeAreaSettings& entry : _allowedAreas) {
        if (entry.EscapeOnlyIfOnView && entry.MaxViewAngle <= 1)
            Log::warning("The AI {0} have invalid Escape Area settings on {1} -> Tag {2}",
                         Ai ? Ai->object()->name() : std::string("?"), entry.Name,
                         entry.AreaTag ? entry.AreaTag->name() : std::string("none"));
        // The first entry with the area's tag decides how the AI reacts, and later entries with
        // that tag have no effect. An area that matches no entry is not kept, so it is tried again
        // at the next sync.
        if (entry.AreaTag != tag) continue;
        _rawAreasToEscape[areaId] = {
            box, entry.Run, entry.BlockGunAttacks, entry.EscapeOnlyIfOnView, entry.MaxViewAngle, entry.ObstaclesLayer};
        if (recalculateAreas) RequestFindAreasToEscape();
        return;
    }
}

void Escape::UpdateArea(const Bounds& box, Guid areaId) {
    const auto found = _rawAreasToEscape.find(areaId);
    if (found == _rawAreasToEscape.end()) return;
    found->second.AreaBounds = box;
    RequestFindAreasToEscape();
}

void Escape::RemoveArea(Guid areaId) {
    // Removing an area this action never took, for instance because of its tag, costs no
    // recomputation.
    if (_rawAreasToEscape.erase(areaId) > 0) RequestFindAreasToEscape();
}

bool Escape::TryGetArea(Guid areaId, Bounds& box) const {
    const auto found = _rawAreasToEscape.find(areaId);
    if (found == _rawAreasToEscape.end()) {
        box = {};
        return false;
    }
    box = found->second.AreaBounds;
    return true;
}

bool Escape::CheckIfIsInsideEscapeArea(Guid areaId) const {
    const auto found = _rawAreasToEscape.find(areaId);
    if (found == _rawAreasToEscape.end()) {
        Log::warning("Escape area does not exist with {0}, maybe already removed?", areaId.ToString());
        return false;
    }
    const Vec3 body = Ai && Ai->BodyCollider ? Ai->BodyCollider->bounds().center : Vec3{};
    return found->second.AreaBounds.contains(body);
}

// On success currentAreaId names the area that holds the point. It does so even when the answer is
// false only because that area need not be escaped.
bool Escape::IsInsideOfSomeArea(Vec3 point, Guid& currentAreaId, bool checkIfMustEscape) const {
    if (!IsInsideOfSomeArea(point, currentAreaId, _simplifiedAreasToEscape)) return false;
    if (!checkIfMustEscape) return true;
    for (const auto& [id, area] : _simplifiedAreasToEscape)
        if (id == currentAreaId) return MustEscapeFromArea(point, Ai->Forward(), area);
    return false;
}

bool Escape::IsInsideOfSomeArea(Vec3 point, bool checkIfMustEscape) const {
    Guid none;
    return IsInsideOfSomeArea(point, none, checkIfMustEscape);
}

void Escape::RequestFindAreasToEscape() {
    // This queues every set-up action, not just this one.
    AI_EscapeUpdateManager::RequestFindAreasAsync();
}

// Joins two intersecting boxes into one that encloses both, then starts over, because the larger
// box may reach others. Boxes spanning 0 to 2, 1 to 4 and 3 to 6 on each axis become 0 to 4 and 3
// to 6, then 0 to 6. Each join removes an entry, so the loop ends. When cancelled it leaves a
// partly merged list.
void Escape::MergeAreas(AreaList& areas, const std::atomic<bool>* cancelled) {
    bool merged = true;
    while (merged) {
        merged = false;
        for (size_t a = 0; a < areas.size() && !merged; ++a) {
            if (cancelled && *cancelled) return;
            for (size_t b = 0; b < areas.size(); ++b) {
                if (b == a || areas[b].first == areas[a].first) continue;
                const EscapeAreaData& A = areas[a].second;
                const EscapeAreaData& B = areas[b].second;
                if (!A.AreaBounds.intersects(B.AreaBounds)) continue;
                EscapeAreaData both = A;
                both.AreaBounds.encapsulate(B.AreaBounds);
                // The joined area takes the stricter rule of the two: running or holding fire if
                // either asks for it, and the view condition only if both have it.
                both.Run = A.Run || B.Run;
                both.BlockGunAttacks = A.BlockGunAttacks || B.BlockGunAttacks;
                both.EscapeOnlyIfOnView = A.EscapeOnlyIfOnView && B.EscapeOnlyIfOnView;
                both.MaxViewAngle = std::max(A.MaxViewAngle, B.MaxViewAngle);
                both.ObstaclesLayer = A.ObstaclesLayer | B.ObstaclesLayer;
                // A and B refer into the vector, so the result is built apart and neither is used
                // after this write and the erase. The erase shifts the later indexes, which is why
                // the scan restarts.
                areas[a].second = both;
                areas.erase(areas.begin() + std::ptrdiff_t(b));
                merged = true;
                break;
            }
        }
    }
}

void Escape::FindAreasToEscapeAsync() {
    // The old worker has to end first: its areas are out of date, and its Merge is about to be
    // replaced.
    StopWorker();
    if (!Ai) return;
    _simplifiedAreasToEscape.clear();
    const Vec3 center = Ai->Center();
    const Vec3 forward = Ai->Forward();
    // The view condition is judged from the pose at this moment. An area left out here stays
    // unknown to Update until the next recomputation.
    for (const auto& [id, area] : _rawAreasToEscape)
        if (MustEscapeFromArea(center, forward, area)) _simplifiedAreasToEscape.emplace_back(id, area);
    // The worker merges a copy; this frame's checks keep reading the unmerged list until it is done.
    auto merge = std::make_shared<Merge>();
    merge->areas = _simplifiedAreasToEscape;
    Merge* work = merge.get();
    // The task holds a plain pointer, so the member must keep the Merge until the task is done:
    // CollectWorker checks for that and StopWorker waits for it.
    merge->task = Jobs::run([work] { MergeAreas(work->areas, &work->cancelled); });
    _calculateAreasThread.merge = std::move(merge);
}

void Escape::Update(AIControlData& control) {
    CollectWorker();
    // While a merge runs, or with no areas, the control data is left as it came.
    if (IsRunningAsync() || _simplifiedAreasToEscape.empty()) return;
    const Vec3 center = Ai->Center();
    const bool inside = IsInsideOfSomeArea(center, _currentAreaId, _simplifiedAreasToEscape);
    if (inside) {
        IsInsideOfSomeEscapeArea = true;
        for (const auto& [id, area] : _simplifiedAreasToEscape) {
            if (id != _currentAreaId) continue;
            // Compares the data, not just the id, so an area that moved or was merged is judged
            // afresh and gets a new target. While it stays equal the decision stands, even if the
            // AI turns away.
            if (!(area == _currentAreaToEscape)) {
                _currentAreaToEscape = area;
                IsTryingEscape = MustEscapeFromArea(center, Ai->Forward(), area);
                _positionToMoveFound = false;
            }
            break;
        }
    } else {
        // On leaving an area the AI's pose has changed, so the view condition has to be applied
        // again to the whole set.
        if (IsInsideOfSomeEscapeArea) FindAreasToEscapeAsync();
        // Clearing the data makes a later return to the same area count as new, so the decision is
        // taken again.
        _currentAreaToEscape = {};
        _positionToMoveFound = IsTryingEscape = IsInsideOfSomeEscapeArea = false;
        if (control.MoveToDirection.length() > 0.1f) {
            // Looks one body diagonal ahead: a body of 2 by 1 by 2 m has a diagonal of 3, so it
            // halts when the point 3 m along its way lies in an area it must escape.
            const float diagonal = Ai->BodyCollider ? Ai->BodyCollider->bounds().size().length() : 0.f;
            const Vec3 probe = center + Normalized(control.MoveToDirection) * diagonal;
            if (IsInsideOfSomeArea(probe, _possibleFutureAreaId, true)) control.MoveToDirection = {};
        }
    }
    EscapeFromCurrentAreaIfHave(control);
}

void Escape::EscapeFromCurrentAreaIfHave(AIControlData& control) {
    // A box without size is the cleared state, meaning there is no area to flee.
    if (!IsTryingEscape || _currentAreaToEscape.AreaBounds.size() == Vec3{}) {
        _positionToMoveFound = false;
        return;
    }
    bool found = false;
    if (!_positionToMoveFound) {
        _positionToMoveFound = TryFindPositionToMove(_currentAreaToEscape.AreaBounds, _positionToMove,
                                                     NavigationSettings().Mode == NavigationModes::UseNavmesh);
        // With no target the control data stays untouched, and the search is repeated at the next
        // update.
        if (!_positionToMoveFound) return;
        found = true;
    }
    // The flag is true only in the frame in which the target was picked; after that the same
    // target is kept.
    UpdatePathToDestination(_positionToMove, found);
    const Vec3 center = Ai->Center();
    Vec3 direction;
    switch (NavigationSettings().Mode) {
    case NavigationModes::UseNavmesh: direction = NavmeshPath().size() >= 2 ? PathDirection(center) : Vec3{}; break;
    case NavigationModes::Simple: direction = RawDestination - center; break;
    default:
        if (FirstModeRejection()) Log::error("Invalid option.");
        break;
    }
    // An armed AI in its attack pose goes on aiming and firing while it flees, unless the area
    // forbids it. Otherwise the attack ends and it looks away from the area's centre.
    const bool keepsFiring = control.IsAttackPose && Ai->Character && Ai->Character->RightHandWeapon() &&
                             !_currentAreaToEscape.BlockGunAttacks;
    if (!keepsFiring) {
        control.IsAttackPose = control.IsAttacking = false;
        control.LookToDirection = center - _currentAreaToEscape.AreaBounds.center;
    }
    control.MoveToDirection = Normalized(direction);
    control.IsRunning = _currentAreaToEscape.Run;
}

// Picks the point on the line from the box's centre through the AI, half the box's diagonal out,
// which no side of the box can exceed. A box of 4 by 2 by 4 has a diagonal of 6, so the target
// lies 3 from the centre, 1 beyond a side face.
bool Escape::TryFindPositionToMove(const Bounds& box, Vec3& position, bool useNavmesh) {
    position = {};
    Vec3 from = Ai->Center();
    Vec3 c = box.center;
    if (useNavmesh && (!Kqo_Ai::ClosestToNavMesh(from, from) || !Kqo_Ai::ClosestToNavMesh(c, c))) return false;
    const Vec3 d = Normalized(from - c);
    const float r = box.size().length() * 0.5f;
    position = c + d * r;
    if (!useNavmesh) return true;
    Vec3 onMesh;
    if (!Kqo_Ai::ClosestToNavMesh(position, onMesh)) return false;
    position = onMesh;
    // Moving the point onto the navmesh can bring it back into the box, and such a target is
    // refused.
    return !box.contains(onMesh);
}

// The manager.

Ref<AI_EscapeUpdateManager> AI_EscapeUpdateManager::Existing() {
    return *AI_EscapeUpdateManager::_instance;
}

Ref<AI_EscapeUpdateManager> AI_EscapeUpdateManager::Instance() {
    if (!*AI_EscapeUpdateManager::_instance) {
        const Ref<SceneObject> holder = SceneObject::create("Kqo AI Escape Manager");
        *AI_EscapeUpdateManager::_instance = holder->add<AI_EscapeUpdateManager>();
    }
    return *AI_EscapeUpdateManager::_instance;
}

void AI_EscapeUpdateManager::RequestFindAreasAsync() {
    const Ref<AI_EscapeUpdateManager> manager = *AI_EscapeUpdateManager::_instance;
    if (!manager) return;
    // Rebuilds the queue from the instance list, so that several requests in one frame still leave
    // each action in it once.
    manager->_updateAsyncQueue.clear();
    for (Escape* action : *Escape::_escapeInstances) manager->_updateAsyncQueue.push_back(action);
    manager->_updateQueueCount = int(manager->_updateAsyncQueue.size());
}

void AI_EscapeUpdateManager::Forget(const Escape* action) {
    const auto before = _updateAsyncQueue.size();
    std::erase(_updateAsyncQueue, action);
    // The count must stay equal to the queue's length, as onUpdate stops on it.
    _updateQueueCount -= int(before - _updateAsyncQueue.size());
}

void AI_EscapeUpdateManager::onStart() {
    RequestFindAreasAsync();
}

// Starts at most five recomputations a frame: 12 waiting actions take frames of 5, 5 and 2. A head
// whose merge still runs holds up the queue until it is done, rather than being cancelled and
// started again.
void AI_EscapeUpdateManager::onUpdate() {
    if (_updateQueueCount < 1) return;
    for (int attempt = 0; attempt < MAX_UPDATES_PER_FRAME && !_updateAsyncQueue.empty(); ++attempt) {
        Escape* head = _updateAsyncQueue.front();
        if (head && head->IsRunningAsync()) return;
        if (head) head->FindAreasToEscapeAsync();
        _updateAsyncQueue.erase(_updateAsyncQueue.begin());
        if (--_updateQueueCount <= 0) return;
    }
}

// The area marker.

Bounds Kqo_AIEscapeArea::Area() const {
    const Vec3 scale = transform()->localScale();
    // Takes the object's own scale, without its parents': Size 2 with a scale of (1, 3, 2) gives
    // an edge of 6.
    const float edge = Size * std::max({scale.x, scale.y, scale.z});
    return {transform()->position(), Vec3::one() * edge};
}

void Kqo_AIEscapeArea::OnValidate() {
    // The lower bounds keep tiny movements from refreshing the area, since a refresh can make all
    // the AIs recompute.
    PositionThreshold = std::max(PositionThreshold, 0.5f);
    ScaleThreshold = std::max(ScaleThreshold, 0.01f);
}

void Kqo_AIEscapeArea::Refresh() {
    _area = Area();
    // An empty id means the area is not registered yet; adding it fills in the id.
    if (_areaId.Empty())
        Escape::AddEscapeArea(_area, _areaId, AreaTag);
    else
        Escape::UpdateEscapeArea(_area, _areaId);
}

void Kqo_AIEscapeArea::onEnable() {
    _area = {};
    _lastPosition = transform()->position();
    _latScale = transform()->localScale();
    Refresh();
}

void Kqo_AIEscapeArea::onDisable() {
    Escape::RemoveEscapeArea(_areaId);
    // Emptying the id makes the next onEnable register the area anew, under another id.
    _areaId = {};
}

void Kqo_AIEscapeArea::onUpdate() {
    const Vec3 position = transform()->position();
    // Measures from the position at the last refresh, not the last frame, so slow movement adds
    // up: at 0.5 a frame and a threshold of 2, the fifth frame refreshes.
    if (distance(position, _lastPosition) > PositionThreshold) {
        Refresh();
        _lastPosition = position;
    }
    const Vec3 scale = transform()->localScale();
    if (std::abs(scale.length() - _latScale.length()) > ScaleThreshold) {
        Refresh();
        _latScale = scale;
    }
}

} // namespace Kqo::CharacterSystem::AI
