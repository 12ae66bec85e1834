/*
 * Holds each object's local pose, works out its world pose only when that is read, and queues
 * watched transforms for the modules that follow their movement. A changed local value ends in
 * markMoved(), which makes the transform and all below it stale and queues the watched ones by
 * channel. World reads go through refresh(), which recomputes stale ancestors first. takeMoved()
 * empties a channel's queue and readies its transforms to be reported again. World setters convert
 * to the parent's space and call the local ones, where the checks sit.
 */
#include "engine/scene/Transform.h"

#include "engine/core/Log.h"
#include "engine/core/Static.h"
#include "engine/scene/detail/Hierarchy.h"

#include <array>
#include <bit>
#include <stdexcept>

namespace engine {
namespace {

Static<std::array<std::vector<Ref<Transform>>, size_t(MoveChannel::Count)>> g_moved;

uint8_t channelBit(MoveChannel channel) {
    return uint8_t(1 << int(channel));
}

// An axis scaled to zero cannot be undone; 0 stands in for the division by zero.
float divideOrZero(float value, float divisor) {
    return divisor == 0 ? 0 : value / divisor;
}

/// A vector in a parent's space into the space of a child that has this local rotation and scale.
Vec3 intoLocal(Quat rotation, Vec3 scale, Vec3 parent) {
    // The reverse of how a pose is applied: rotation comes off first, then scale. Unrotated with
    // scale (2, 1, 1), (4, 3, 0) becomes (2, 3, 0).
    const Vec3 local = rotation.inverse() * parent;
    if (scale == Vec3::one()) return local;
    return {divideOrZero(local.x, scale.x), divideOrZero(local.y, scale.y), divideOrZero(local.z, scale.z)};
}

} // namespace

Transform::Transform(const Transform& original)
    : Component(original), m_localPosition(original.m_localPosition), m_localRotation(original.m_localRotation),
      m_localScale(original.m_localScale) {}

/// The warning apart, so that the check itself is inlined into every setter.
[[gnu::noinline]] static void refuse(const Transform& transform, const char* what) {
    Log::warning("A {} that is not finite was refused for \"{}\".", what, transform.name());
}

bool Transform::accepts(Vec3 value, const char* what) const {
    if (value.isFinite()) return true;
    refuse(*this, what);
    return false;
}

void Transform::setLocalPosition(Vec3 position) {
    if (position == m_localPosition || !accepts(position, "position")) return;
    m_localPosition = position;
    markMoved();
}

void Transform::setLocalRotation(Quat rotation) {
    // z and w share a component to fit the Vec3 check, as their sum is not finite when either is
    // not.
    if (rotation == m_localRotation || !accepts(Vec3(rotation.x, rotation.y, rotation.z + rotation.w), "rotation"))
        return;
    rotation = rotation.normalized();
    // Compared again, since (0, 0, 0, 2) normalises to the identity, which may be no change at
    // all.
    if (rotation == m_localRotation) return;
    m_localRotation = rotation;
    markMoved();
}

void Transform::setLocalScale(Vec3 scale) {
    if (scale == m_localScale || !accepts(scale, "scale")) return;
    m_localScale = scale;
    markMoved();
}

void Transform::setLocalPose(Vec3 position, Quat rotation) {
    setLocalPosition(position);
    setLocalRotation(rotation);
}

Vec3 Transform::worldScale() const {
    if (!m_parent) return m_localScale;
    const Mat4& world = localToWorld();
    const Quat turn = rotation();
    // Projecting each column on its axis, rather than taking its length, keeps the sign: a parent
    // scale of -2 and a child scale of 3, unrotated, give -6.
    return {dot(world.columns[0].xyz(), turn.right()), dot(world.columns[1].xyz(), turn.up()),
            dot(world.columns[2].xyz(), turn.forward())};
}

void Transform::setPosition(Vec3 position) {
    setLocalPosition(m_parent ? m_parent->inverseTransformPoint(position) : position);
}

void Transform::setRotation(Quat rotation) {
    setLocalRotation(m_parent ? m_parent->rotation().inverse() * rotation : rotation);
}

void Transform::setPose(Vec3 position, Quat rotation) {
    setPosition(position);
    setRotation(rotation);
}

void Transform::lookAt(Vec3 point, Vec3 up) {
    const Vec3 towards = point - position();
    if (towards != Vec3()) setRotation(Quat::look(towards, up));
}

void Transform::translate(Vec3 offset, Space space) {
    setPosition(position() + (space == Space::Local ? rotation() * offset : offset));
}

void Transform::rotate(Quat turn, Space space) {
    if (space == Space::Local)
        setLocalRotation(m_localRotation * turn);
    else
        setRotation(turn * rotation());
}

void Transform::rotateAround(Vec3 point, Vec3 axis, float degrees) {
    const Quat turn = Quat::angleAxis(degrees, axis);
    // The offset from the point is turned: from (3, 0, 0), 180 degrees about the y axis through
    // (1, 0, 0) leads to (-1, 0, 0).
    setPose(point + turn * (position() - point), turn * rotation());
}

Vec3 Transform::inverseTransformVector(Vec3 world) const {
    // From the root down, as a call up the parents would unwind: a bone's setter asks this through all its ancestors.
    std::array<const Transform*, 32> chain;
    size_t depth = 0;
    const Transform* node = this;
    for (; node && depth < chain.size(); node = node->m_parent) chain[depth++] = node;
    // For a chain of 40, this call gathers the nearest 32 and a further call handles the 8 above.
    Vec3 local = node ? node->inverseTransformVector(world) : world;
    for (; depth > 0; --depth)
        local = intoLocal(chain[depth - 1]->m_localRotation, chain[depth - 1]->m_localScale, local);
    return local;
}

void Transform::computeWorld() const {
    const Mat4 local = Mat4::trs(m_localPosition, m_localRotation, m_localScale);
    // localToWorld() refreshes the parent, so it must come before the read of the parent's
    // m_worldRotation below.
    m_world = m_parent ? m_parent->localToWorld() * local : local;
    m_worldRotation = m_parent ? m_parent->m_worldRotation * m_localRotation : m_localRotation;
    m_stale = false;
    ++m_version;
}

// Stale children without m_reportsBelow stop the spread, as all below them is marked and queued
// already. Only channels not yet queued are added: watched 0b110 with queued 0b010 leaves 0b100,
// whose bit index 2 is the Ui list.
void Transform::spreadMove() {
    m_stale = true;
    m_reportsBelow = false;
    for (unsigned waiting = m_watched & ~m_queued; waiting != 0; waiting &= waiting - 1)
        g_moved[std::countr_zero(waiting)].push_back(this);
    m_queued |= m_watched;
    for (Transform* child : m_children) child->markMoved();
}

void Transform::watch(MoveChannel channel) {
    // markMoved() ignores a move of a stale transform, so without this the first move after
    // watching could go unreported.
    refresh();
    ++m_watchers[size_t(channel)];
    m_watched |= channelBit(channel);
}

void Transform::unwatch(MoveChannel channel) {
    uint16_t& watchers = m_watchers[size_t(channel)];
    if (watchers > 0 && --watchers == 0) m_watched &= ~channelBit(channel);
}

void Transform::takeMoved(MoveChannel channel, std::vector<Transform*>& moved) {
    moved.clear();
    for (Transform* transform : g_moved[size_t(channel)]) {
        if (!transform) continue;
        // Cleared even when the transform is no longer watched, since unwatch() leaves its entry
        // queued and a later watch must be able to queue it again.
        transform->m_queued &= ~channelBit(channel);
        // Most of what is taken moves again before anything reads its world, so the world waits for its reader.
        transform->reportNextMove();
        if (transform->m_watched & channelBit(channel)) moved.push_back(transform);
    }
    g_moved[size_t(channel)].clear();
}

// Without the flag a stale transform would swallow its next move. Its stale ancestors need it too,
// as their moves have to pass down through them.
void Transform::reportNextMove() {
    // Above a fresh transform all are fresh, and above a marked one all are marked or fresh.
    for (Transform* node = this; node && node->m_stale && !node->m_reportsBelow; node = node->m_parent)
        node->m_reportsBelow = true;
}

bool Transform::anyMoved(MoveChannel channel) {
    return !g_moved[size_t(channel)].empty();
}

Ref<Transform> Transform::root() const {
    return m_parent ? m_parent->root() : transform();
}

void Transform::setParent(Ref<Transform> parent, Keep keep) {
    if (parent.get() == m_parent) return;
    // isChildOf() counts the transform itself, so it cannot become its own parent either.
    if (parent && parent->isChildOf(this))
        throw std::logic_error(fmt::format("\"{}\" cannot become a child of its own descendant", name()));
    Hierarchy::move(*this, parent, Hierarchy::sceneOf(*this), keep);
}

bool Transform::isChildOf(const Transform* ancestor) const {
    for (const Transform* node = this; node; node = node->m_parent)
        if (node == ancestor) return true;
    return false;
}

void Transform::setSiblingIndex(int index) {
    Hierarchy::setSiblingIndex(*this, index);
}

Ref<Transform> Transform::find(std::string_view path) const {
    for (Transform* child : m_children) {
        const std::string& childName = child->name();
        if (path == childName) return child;
        // The name must end at a slash: for "Arm/Hand" a child "Ar" is passed over. The index is
        // in range, since an equal path has returned already. When nothing matches below, later
        // siblings of the same name are still tried.
        if (!path.starts_with(childName) || path[childName.size()] != '/') continue;
        if (const Ref<Transform> found = child->find(path.substr(childName.size() + 1))) return found;
    }
    return nullptr;
}

Ref<Transform> Transform::findDeep(std::string_view name) const {
    for (Transform* child : m_children) {
        if (child->name() == name) return child;
        if (const Ref<Transform> found = child->findDeep(name)) return found;
    }
    return nullptr;
}

std::string Transform::path() const {
    return m_parent ? m_parent->path() + "/" + name() : name();
}

} // namespace engine
