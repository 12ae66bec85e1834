#pragma once

#include "engine/math/Mat4.h"
#include "engine/scene/Component.h"

#include <span>

namespace engine {

/// Which pose survives a change of parent.
enum class Keep : bool { Local, World };
enum class Space : bool { Local, World };

/// The modules that are told when a transform they watch moves; see Transform::watch().
enum class MoveChannel : uint8_t { Physics, Render, Ui, Count };

/// An object's place in the hierarchy and in space. Every object has one.
/// A position or scale that is not finite is refused with a warning; rotations are normalised.
class Transform final : public Component {
public:
    Vec3 localPosition() const { return m_localPosition; }
    Quat localRotation() const { return m_localRotation; }
    Vec3 localScale() const { return m_localScale; }
    Vec3 localEulerAngles() const { return m_localRotation.eulerAngles(); }
    void setLocalPosition(Vec3 position);
    void setLocalRotation(Quat rotation);
    void setLocalScale(Vec3 scale);
    void setLocalEulerAngles(Vec3 degrees) { setLocalRotation(Quat::euler(degrees)); }
    void setLocalPose(Vec3 position, Quat rotation);

    Vec3 position() const { return localToWorld().position(); }
    Quat rotation() const {
        refresh();
        return m_worldRotation;
    }
    Pose pose() const { return {position(), rotation()}; }
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    /// Exact unless a parent scales unevenly across a rotation.
    Vec3 worldScale() const;
    void setPosition(Vec3 position);
    void setRotation(Quat rotation);
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    void setPose(Vec3 position, Quat rotation);

    Vec3 right() const { return rotation().right(); }
    Vec3 up() const { return rotation().up(); }
    Vec3 forward() const { return rotation().forward(); }
    void lookAt(Vec3 point, Vec3 up = Vec3::up());
    void translate(Vec3 offset, Space space = Space::Local);
    void rotate(Quat turn, Space space = Space::Local);
    void rotateAround(Vec3 point, Vec3 axis, float degrees);

    const Mat4& localToWorld() const {
        refresh();
        return m_world;
    }
    Mat4 worldToLocal() const { return localToWorld().inverse(); }
    // A direction is only rotated, a vector also scaled, a point also moved.
    Vec3 transformPoint(Vec3 local) const { return localToWorld().transformPoint(local); }
    Vec3 transformVector(Vec3 local) const { return localToWorld().transformVector(local); }
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }
    Vec3 inverseTransformPoint(Vec3 world) const { return inverseTransformVector(world - position()); }
    Vec3 inverseTransformVector(Vec3 world) const;
    Vec3 inverseTransformDirection(Vec3 world) const { return rotation().inverse() * world; }

    Ref<Transform> parent() const { return m_parent; }
    Ref<Transform> root() const;
    /// Null makes it a root of its scene. Throws when the parent is its own descendant.
    void setParent(Ref<Transform> parent, Keep keep = Keep::World);
    /// True for itself too.
    bool isChildOf(const Transform* ancestor) const;
    int childCount() const { return int(m_children.size()); }
    /// Throws when out of range.
    Ref<Transform> child(int index) const { return m_children.at(index); }
    /// For loops that add, move and immediately destroy nothing; the others take childrenCopy().
    std::span<Transform* const> children() const { return m_children; }
    std::vector<Ref<Transform>> childrenCopy() const { return {m_children.begin(), m_children.end()}; }
    int siblingIndex() const { return m_siblingIndex; }
    /// The index is clamped.
    void setSiblingIndex(int index);
    void setFirstSibling() { setSiblingIndex(0); }
    void setLastSibling() { setSiblingIndex(std::numeric_limits<int>::max()); }

    /// A child by name or by a path such as "Arm/Hand", active or not.
    Ref<Transform> find(std::string_view path) const;
    /// The first descendant of that name, depth-first, active or not.
    Ref<Transform> findDeep(std::string_view name) const;
    /// The names from the root down to this one, joined by "/".
    std::string path() const;

    /// Differs after any change to the world pose, the ancestors' included.
    uint32_t version() const {
        refresh();
        return m_version;
    }
    /// While watched (calls are counted), a change of its world pose is reported by takeMoved().
    void watch(MoveChannel channel);
    void unwatch(MoveChannel channel);
    /// Refills moved with the watched transforms that moved since the last call, each once.
    static void takeMoved(MoveChannel channel, std::vector<Transform*>& moved);
    /// Whether takeMoved() may have anything to report.
    static bool anyMoved(MoveChannel channel);

private:
    friend class Hierarchy;

    Transform() = default;
    Transform(const Transform& original);

    void refresh() const {
        if (m_stale) computeWorld();
    }
    void computeWorld() const;
    /// Most calls find it stale already, so that much is answered here.
    void markMoved() {
        if (!m_stale || m_reportsBelow) spreadMove();
    }
    void spreadMove();
    /// Lets the next move of this stale transform be reported without working out its world.
    void reportNextMove();
    bool accepts(Vec3 value, const char* what) const;

    Vec3 m_localPosition;
    Quat m_localRotation;
    Vec3 m_localScale = Vec3::one();

    /// When a transform is stale, so are all below it, and the watched ones are queued, unless it is
    /// m_reportsBelow: then a watched one at or below it was taken and is to be reported at its next move.
    mutable bool m_stale = true;
    bool m_reportsBelow = false;
    uint8_t m_watched = 0; ///< One bit for each channel.
    uint8_t m_queued = 0;
    uint16_t m_watchers[size_t(MoveChannel::Count)] = {};
    mutable uint32_t m_version = 0;
    mutable Mat4 m_world;
    mutable Quat m_worldRotation;

    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    int m_siblingIndex = 0;
};

inline Ref<Transform> SceneEntity::transform() const {
    return m_transform;
}

} // namespace engine
