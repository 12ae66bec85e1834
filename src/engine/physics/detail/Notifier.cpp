/*
 * Turns the outcome of a step into hook calls on the objects involved. First gather replaces the
 * last step's notices, with partings ahead of the pairs that still touch; then send delivers each
 * notice to both sides. The points of all contacts share one list, in which a notice holds a start
 * and a count, so gather must be complete before send reads them.
 */
#include "engine/physics/detail/Notifier.h"

#include "engine/physics/Physics.h"
#include "engine/physics/detail/Body.h"
#include "engine/physics/detail/Convert.h"
#include "engine/scene/SceneObject.h"

namespace engine::physics {
namespace {

bool isTriggerHook(Hook hook) {
    return hook == Hook::TriggerEnter || hook == Hook::TriggerStay || hook == Hook::TriggerExit;
}

bool listens(const Shape& shape, Hook hook) {
    return shape.owner->object()->hasHook(hookBit(hook)) ||
           (shape.body && shape.body->owner()->object()->hasHook(hookBit(hook)));
}

/// An earlier hook may have destroyed either side. Nobody is ever handed a dead collider.
bool isStillDue(Hook hook, const Ref<Collider>& own, const Ref<Collider>& other) {
    if (!own || !other) return false;
    const bool isEnd = hook == Hook::ContactEnd || hook == Hook::TriggerExit;
    // An end still reaches a collider that was itself disabled, as long as its object is active;
    // the other hooks need it enabled.
    return isEnd ? own->object()->activeInHierarchy() : own->isActiveAndEnabled();
}

Ref<SceneObject> objectOfBody(const Collider& collider) {
    const Ref<RigidBody> body = collider.body();
    return body ? body->object() : collider.object();
}

void sendTrigger(Hook hook, const Ref<Collider>& own, const Ref<Collider>& other) {
    if (!isStillDue(hook, own, other)) return;
    const Ref<SceneObject> bodyObject = objectOfBody(*own);
    const Ref<SceneObject> object = own->object();
    object->send(hook, &other);
    // The first hook may have destroyed `other`, so it is checked again. A body on the collider's
    // own object is not told twice.
    if (bodyObject && bodyObject != object && other) bodyObject->send(hook, &other);
}

} // namespace

void Notifier::gather(ContactFinder& contacts) {
    m_notices.clear();
    m_points.clear();
    for (const ContactFinder::Parting& parting : contacts.partings())
        m_notices.push_back({parting.isTrigger ? Hook::TriggerExit : Hook::ContactEnd, parting.first, parting.second});
    contacts.partings().clear();

    for (auto& [ids, pair] : contacts.pairs()) {
        // Cleared ahead of the checks below, so a beginning that nobody listened to is not
        // reported late: whoever starts listening afterwards gets a stay.
        const bool isNew = std::exchange(pair.isNew, false);
        const Hook hook = pair.isTrigger ? (isNew ? Hook::TriggerEnter : Hook::TriggerStay)
                                         : (isNew ? Hook::ContactBegin : Hook::ContactStay);
        // Contacts between sleepers are silent; a trigger keeps reporting what rests in it.
        if (!pair.isTrigger && !contacts.wasFoundNow(pair)) continue;
        if (!listens(*pair.first, hook) && !listens(*pair.second, hook)) continue;
        if (pair.isTrigger)
            m_notices.push_back({hook, pair.first->owner, pair.second->owner});
        else
            gatherContact(pair, hook);
    }
}

void Notifier::gatherContact(const Pair& pair, Hook hook) {
    const size_t start = m_points.size();
    for (const Patch& patch : pair.patches)
        for (const PatchPoint& point : patch.points)
            m_points.push_back({toEngine(point.position), toEngine(patch.normal), float(point.separation)});

    // Floor and wall may be one mesh, and the first point should tell of the blow rather than of the floor.
    const Vec3 impulse = toEngine(pair.impulse);
    // Sorts by the normal most along the impulse, then by the deepest point. With an impulse of
    // (8, 1, 0), a wall's normal (1, 0, 0) gives -8 and a floor's (0, 1, 0) gives -1, so the wall
    // comes first.
    std::ranges::sort(std::span(m_points).subspan(start), {}, [&](const ContactPoint& point) {
        return std::pair(-dot(point.normal, impulse), point.separation);
    });
    m_notices.push_back({hook, pair.first->owner, pair.second->owner, toEngine(pair.relativeVelocity), impulse, start,
                         m_points.size() - start});
}

void Notifier::send() {
    for (const Notice& notice : m_notices) {
        if (isTriggerHook(notice.hook)) {
            sendTrigger(notice.hook, notice.first, notice.second);
            sendTrigger(notice.hook, notice.second, notice.first);
        } else {
            sendContact(notice, notice.first, notice.second, 1);
            sendContact(notice, notice.second, notice.first, -1);
        }
    }
}

void Notifier::sendContact(const Notice& notice, const Ref<Collider>& own, const Ref<Collider>& other, float sign) {
    if (!isStillDue(notice.hook, own, other)) return;
    const Ref<SceneObject> receiver = objectOfBody(*own);
    // Needed despite the check in gather, which also passes when only the other side listens, or
    // only the collider's object while the body's is the receiver.
    if (!receiver->hasHook(hookBit(notice.hook))) return;

    m_ownPoints.clear();
    // Normals, impulse and velocity are stored as the first collider sees them, so the second side
    // gets them negated. Positions and separations hold for both.
    for (const ContactPoint& point : std::span(m_points).subspan(notice.firstPoint, notice.pointCount))
        m_ownPoints.push_back({point.point, point.normal * sign, point.separation});
    const Contact contact{
        own,        other, other->body(), objectOfBody(*other), notice.relativeVelocity * sign, notice.impulse * sign,
        m_ownPoints};
    receiver->send(notice.hook, &contact);
}

} // namespace engine::physics
