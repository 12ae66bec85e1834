// The NPC's navigation and patrol; its hunt is in NpcHunt.cpp.
#include "game/kits/pelvra/npc/NpcBehaviour.h"

#include "game/kits/pelvra/HumanoidCore.h"
#include "game/kits/pelvra/HumanoidHealth.h"
#include "game/kits/pelvra/HumanoidRagdoll.h"
#include "game/kits/pelvra/KitMath.h"
#include "game/kits/pelvra/npc/Waypoint.h"

#include <algorithm>

namespace Pelvra::Npc {

using Player::HumanoidCore;

// The part that really moves and turns: the animator's transform if there is one, else
// transformToRotate, else this object. Position and steering go through it, so they agree on where
// the NPC is.
Ref<Transform> NpcBehaviour::Model() const {
    if (!humanoidCore) return transform();
    if (humanoidCore->playerAnimator) return humanoidCore->playerAnimator->transform();
    return humanoidCore->transformToRotate ? humanoidCore->transformToRotate : transform();
}

Vec3 NpcBehaviour::Position() const {
    return Model()->position();
}

// Without a target this is the NPC's own place, which makes any distance to it zero.
Vec3 NpcBehaviour::TargetPosition() const {
    return target ? target->transform()->position() : Position();
}

// Reads humanoidCore unchecked, so call it after Ready() has held.
bool NpcBehaviour::Animated() const {
    const Ref<Player::HumanoidRagdoll>& ragdoll = humanoidCore->humanoidRagdoll;
    return !ragdoll || ragdoll->state == Player::HumanoidRagdoll::RagdollState::Animated;
}

bool NpcBehaviour::Ready() const {
    return humanoidCore && humanoidCore->transformToRotate;
}

void NpcBehaviour::onStart() {
    humanoidCore = object()->get<HumanoidCore>();
    humanoidHealth = object()->get<Player::HumanoidHealth>();
    if (!Ready()) {
        Log::warning("NpcBehaviour: no HumanoidCore on {}, the NPC stands", object()->name());
        return;
    }
    humanoidCore->crouch = false;
    humanoidCore->playerFeatures.canCrouch = false;
    // Model() depends on humanoidCore, so this lookup has to follow the one above.
    navMeshObstacle = Model()->object()->get<NavObstacle>();
    if (humanoidHealth) humanoidHealth->OnNpcKilled.add(this, &NpcBehaviour::OnKilled);
    // Without this the first measured speed would be the distance from the origin.
    previousPosition = Position();
    navMeshPath.corners.reserve(64);
    lastCorrectPath.corners.reserve(64);
    m_query.corners.reserve(64);

    // The group must be chosen before NextWaypoint, which picks from it and claims the result.
    if (aiType == AITarget::Waypoints) {
        waypointAi.waypoints = FindClosestWaypoints();
        SetAgentDestination(NextWaypoint(), true);
    }
}

void NpcBehaviour::onEnable() {
    if (humanoidHealth) humanoidHealth->OnNpcKilled.add(this, &NpcBehaviour::OnKilled);
}

void NpcBehaviour::onDisable() {
    if (humanoidHealth) humanoidHealth->OnNpcKilled.remove(this, &NpcBehaviour::OnKilled);
    SetObstacle(false);
}

void NpcBehaviour::OnKilled() {
    aiType = AITarget::Idle;
    SetAgentDestination(std::nullopt, false);
}

void NpcBehaviour::onUpdate() {
    if (!Ready() || humanoidCore->humanoidStatus == HumanoidCore::Status::Dead) return;
    const float dt = Time::delta();
    const Vec3 here = Position();
    // Speed comes from real movement, not from input, so that ProcessNpcPath can tell when the NPC
    // is pushing against something. Moving 0.05 in 0.02 s gives 2.5; a zero time step gives 0.
    curSpeed = dt > 0 ? distance(previousPosition, here) / dt : 0;
    previousPosition = here;

    // A living NPC in a ragdoll state is told to stand and does no steering until it is animated
    // again.
    if (!Animated() && !(humanoidHealth && humanoidHealth->isDead)) {
        humanoidCore->SetStand();
        return;
    }
    switch (aiType) {
    case AITarget::Waypoints: WaypointAI(); break;
    case AITarget::Target: HuntTarget(); break;
    case AITarget::Idle:
    case AITarget::Fleeing: break;
    }
}

void NpcBehaviour::onLateUpdate() {
    if (!Ready() || humanoidCore->humanoidStatus == HumanoidCore::Status::Dead) return;
    AfterUpdates();
}

void NpcBehaviour::SetObstacle(bool enabled) {
    if (!navMeshObstacle || navMeshObstacle->enabled() == enabled) return;
    navMeshObstacle->setEnabled(enabled);
}

void NpcBehaviour::WaypointAI() {
    HumanoidCore& core = *humanoidCore;
    // From onUpdate this is reached in a ragdoll state when the NPC is dead, as a living one
    // returns earlier.
    if (!Animated()) aiType = AITarget::Idle;
    if (core.isAiming) core.SetAim(false);
    // Follows the path while it has corners left. Once it has ended or is missing, the next
    // waypoint is claimed and a path to it sought.
    if (hasNavMeshPath && !navMeshPath.corners.empty() && !AtNavMeshPathEnd()) {
        SetObstacle(true);
        ProcessNpcPath();
    } else {
        SetObstacle(false);
        SetAgentDestination(NextWaypoint(), true);
    }
    core.yAxis = isZero(core.moveAxis) ? 0.f : 1.f;
}

// The index stays on a valid corner: with three corners it goes 0, 1, 2 and then stops. m_pastEnd
// records the step beyond, so the path counts as finished even if the NPC is not within reach of
// its last corner.
void NpcBehaviour::AdvanceCorner() {
    const int last = int(navMeshPath.corners.size()) - 1;
    if (currentCorner >= last) {
        currentCorner = std::max(last, 0);
        m_pastEnd = true;
        return;
    }
    ++currentCorner;
}

void NpcBehaviour::ProcessNpcPath() {
    if (!hasNavMeshPath) return;
    HumanoidCore& core = *humanoidCore;
    checkRepathTime += Time::delta();
    if (checkRepathTime >= targetingAi.checkRepathEvery) {
        // This clears the fallback path too, so a failed search leaves no path at all. In patrol
        // the next update then chooses another waypoint.
        DropPath();
        std::optional<Vec3> goal;
        if (aiType == AITarget::Waypoints) {
            // A refresh keeps the waypoint already claimed. Calling NextWaypoint here would skip
            // ahead on the patrol.
            if (waypointAi.nextWaypoint) goal = waypointAi.nextWaypoint->transform()->position();
        } else if (target)
            goal = TargetPosition();
        SetAgentDestination(goal, true);
        checkRepathTime = 0;
        return;
    }
    // Input is zero for this one update; the next one turns towards the new corner.
    if (AtNavMeshPathCorner()) {
        AdvanceCorner();
        core.moveAxis = {};
        return;
    }
    if (core.isClimbing) {
        core.moveAxis = {};
        core.yAxis = 0;
        return;
    }

    const Ref<Transform> turned = core.transformToRotate;
    const Vec3 here = Position();
    // Looks for a ledge 0.55 ahead. With the model upright, the ray covers heights from 3.1 down
    // to 2.1 above the NPC.
    const Vec3 probe = here + turned->forward() * 0.55f + turned->up() * 3.1f;
    const std::optional<RayHit> ledge = Physics::raycast(probe, -Model()->up(), 1);
    if (ledge && ledge->collider) {
        const float rise = ledge->point.y - here.y;
        if (ledge->collider->object()->hasTag("Climbable") && rise > 1 && rise < 15.8f) {
            core.moveAxis = {};
            core.yAxis = 0;
            core.Jump();
            // The climb replaces walking to this corner, so the path moves on to the one after it.
            AdvanceCorner();
            return;
        }
    } else if (core.SomethingInFront() && curSpeed <= 0) {
        // Blocked and not moving: a patrol gives up this waypoint for the next, while a hunt
        // searches again for the target.
        SetObstacle(false);
        SetAgentDestination(aiType == AITarget::Waypoints ? NextWaypoint() : std::optional<Vec3>(TargetPosition()),
                            true);
        // The new search may have failed with no earlier path to fall back on, and the corner
        // lookup below needs at least one.
        if (!hasNavMeshPath || navMeshPath.corners.empty()) return;
    }
    RotateTowards(navMeshPath.corners[std::min<size_t>(currentCorner, navMeshPath.corners.size() - 1)]);
    // Movement follows the model's facing rather than the corner's direction, so the NPC walks a
    // curve while it is still turning.
    core.moveAxis = Model()->forward();
}

bool NpcBehaviour::AtNavMeshPathEnd() const {
    if (!hasNavMeshPath || navMeshPath.corners.empty()) return false;
    if (m_pastEnd) return true;
    // Swimmers get a wider reach, 0.5 instead of 0.2. The distance includes height, which is why
    // the corners are laid on the floor first.
    const float reach = humanoidCore && humanoidCore->isSwimming ? 0.5f : 0.2f;
    return distance(Position(), navMeshPath.corners.back()) <= reach;
}

bool NpcBehaviour::AtNavMeshPathCorner() const {
    if (!hasNavMeshPath || navMeshPath.corners.empty()) return false;
    const int corner = std::clamp(currentCorner, 0, int(navMeshPath.corners.size()) - 1);
    const float reach = humanoidCore && humanoidCore->isSwimming ? 0.5f : 0.2f;
    return distance(Position(), navMeshPath.corners[corner]) <= reach;
}

void NpcBehaviour::RotateTowards(Vec3 point) {
    Vec3 d = point - Position();
    d = d.length() > 1e-5f ? d.normalized() : Vec3{};
    d.y = 0;
    // Straight above or below there is no way to face.
    if (isZero(d)) return;
    const Ref<Transform> model = Model();
    // Turns by a share of the remaining angle: 0.02 s at speed 5 covers a tenth of it.
    const Quat turn = slerpUnclamped(model->rotation(), Quat::look(d, Vec3::up()), Time::delta() * agentRotationSpeed);
    if (turn.isFinite()) model->setRotation(turn.normalized());
}

void NpcBehaviour::LayOnFloor(NavPath& path) const {
    // The mesh floats a little over the floor; the arrival tests want the feet's height.
    const LayerMask floor = humanoidCore ? humanoidCore->groundLayers : Physics::kDefaultMask;
    // The ray runs from 0.6 above the corner to 0.6 below. A corner at 0.1 over a floor at 0 drops
    // to 0, and one with no floor in range keeps its height.
    for (Vec3& corner : path.corners)
        if (const std::optional<RayHit> hit = Physics::raycast(corner + Vec3::up() * 0.6f, Vec3::down(), 1.2f, floor))
            corner.y = hit->point.y;
}

// Plans a path and restarts at its first corner. With no destination the current path stays
// untouched. If the search fails, the last good path is walked again from its start when
// useLastCorrectPath is set; otherwise nothing changes.
void NpcBehaviour::SetAgentDestination(std::optional<Vec3> destination, bool useLastCorrectPath) {
    if (!destination || !Ready()) return;
    // The NPC's own obstacle is switched off so that the search does not start inside it.
    SetObstacle(false);
    NavPath& query = m_query;
    // The result goes to m_query first, so a failed search cannot damage the path being followed.
    // Unlike IsPathPossible, this accepts a path that is not Complete.
    if (Navigation::findPath(Position(), *destination, query, NavMeshAreaMask)) {
        LayOnFloor(query);
        currentCorner = 0;
        m_pastEnd = false;
        navMeshPath = query;
        lastCorrectPath = query;
        hasNavMeshPath = hasLastCorrectPath = true;
    } else if (useLastCorrectPath) {
        navMeshPath = lastCorrectPath;
        hasNavMeshPath = hasLastCorrectPath;
        currentCorner = 0;
        m_pastEnd = false;
    }
}

// Copies the given path, so the caller keeps its own. Null clears both the current path and the
// fallback.
void NpcBehaviour::SetNavMeshPath(const NavPath* path) {
    hasNavMeshPath = hasLastCorrectPath = path != nullptr;
    if (path) {
        navMeshPath = *path;
        lastCorrectPath = *path;
    } else {
        navMeshPath.corners.clear();
        lastCorrectPath.corners.clear();
    }
    currentCorner = 0;
    m_pastEnd = false;
}

void NpcBehaviour::DropPath() {
    SetNavMeshPath(nullptr);
}

bool NpcBehaviour::IsPathPossible(Vec3 point) {
    // Shares m_query with SetAgentDestination, so its contents do not outlast a call to either.
    NavPath& query = m_query;
    return Navigation::findPath(Position(), point, query, NavMeshAreaMask) && query.status == NavPath::Status::Complete;
}

Ref<WaypointGroup> NpcBehaviour::FindClosestWaypoints() const {
    // The list is a member so that its memory is reused between searches; the cast is needed
    // because this method is const.
    std::vector<Ref<WaypointGroup>>& groups = const_cast<NpcBehaviour*>(this)->m_groups;
    Find::all(groups);
    const Vec3 here = transform()->position();
    WaypointsData best;
    bool any = false;
    for (const Ref<WaypointGroup>& group : groups) {
        float closest = 0; // 0 stands for none yet
        for (const Ref<Waypoint>& waypoint : group->waypoints) {
            if (!waypoint) continue;
            const float d = distance(here, waypoint->transform()->position());
            if (closest == 0 || d < closest) closest = d;
        }
        // Groups compete by their nearest waypoint: 8 and then 5 picks the second, and a tie keeps
        // the first found.
        if (!any || closest < best.closestDistance) best = {group, closest};
        any = true;
    }
    return best.waypointGroup;
}

// Chooses and also claims a waypoint, so each call that succeeds moves the patrol on. Having no
// group, fewer than two entries or no reachable free waypoint gives nothing and leaves the present
// claim as it was.
std::optional<Vec3> NpcBehaviour::NextWaypoint() {
    const Ref<WaypointGroup>& group = waypointAi.waypoints;
    if (!group || group->waypoints.size() < 2) return std::nullopt;
    std::vector<Ref<Waypoint>>& candidates = m_candidates;
    candidates.clear();
    for (const Ref<Waypoint>& waypoint : group->waypoints) {
        if (!waypoint) continue;
        // Its own claim does not rule a waypoint out, or the current one could not be found in the
        // list below.
        if (waypoint->isOccupied && waypoint->occupiedBy != object()) continue;
        if (IsPathPossible(waypoint->transform()->position())) candidates.push_back(waypoint);
    }
    // Object names set the patrol order. They compare as text, so a name ending in 10 comes before
    // one ending in 2.
    std::sort(candidates.begin(), candidates.end(),
              [](const Ref<Waypoint>& a, const Ref<Waypoint>& b) { return a->object()->name() < b->object()->name(); });
    if (candidates.empty()) return std::nullopt;

    Ref<Waypoint>& current = waypointAi.nextWaypoint;
    const auto at = current ? std::find(candidates.begin(), candidates.end(), current) : candidates.end();
    // The old claim is released before the new one is made. If the single candidate is the current
    // waypoint, the reverse order would leave it marked free.
    if (current) {
        current->isOccupied = false;
        current->occupiedBy = nullptr;
    }
    // With A, B and C free, B leads to C and C wraps round to A. A current waypoint that is no
    // longer a candidate also leads to A.
    current = at != candidates.end() && at + 1 != candidates.end() ? *(at + 1) : candidates.front();
    current->isOccupied = true;
    current->occupiedBy = object();
    return current->transform()->position();
}

Core::GuideSphere NpcBehaviour::EditorGuide() const {
    const Ref<Transform> turned =
        humanoidCore && humanoidCore->transformToRotate ? humanoidCore->transformToRotate : transform();
    // A sphere of radius 0.5, one unit above and one ahead of the part that turns.
    return {turned->position() + turned->up() + turned->forward(), 0.5f, Color::white()};
}

bool NpcBehaviour::CanFight() const {
    return !(humanoidCore && humanoidCore->isSwimming && humanoidCore->isClimbing);
}

} // namespace Pelvra::Npc
