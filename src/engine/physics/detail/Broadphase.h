#pragma once

#include "engine/physics/detail/Shape.h"

#include <BulletCollision/BroadphaseCollision/btDbvt.h>

namespace engine::physics {

/// Finds shapes by place. The static world has a tree of its own, which a step only ever reads.
class Broadphase {
public:
    /// A shape may not change bodies while it is in here.
    void insert(Shape& shape);
    void remove(Shape& shape);
    /// After the shape's bounds changed.
    void update(Shape& shape);
    /// Rebuilds the static tree once it has grown a lot, as after loading a scene.
    void balance();

    /// Calls `visit(shape)` for each shape whose bounds may overlap `box`.
    template <class Visit> void forEachIn(const Aabb& box, Visit visit) const {
        const btDbvtVolume volume = btDbvtVolume::FromMM(box.min, box.max);
        walk(m_static.m_root, volume, visit);
        walk(m_onBodies.m_root, volume, visit);
    }

    /// The same, leaving out the static world.
    template <class Visit> void forEachOnBodyIn(const Aabb& box, Visit visit) const {
        walk(m_onBodies.m_root, btDbvtVolume::FromMM(box.min, box.max), visit);
    }

    /// The same, leaving out the shapes on bodies.
    template <class Visit> void forEachStaticIn(const Aabb& box, Visit visit) const {
        walk(m_static.m_root, btDbvtVolume::FromMM(box.min, box.max), visit);
    }

    /// Calls `visit(shape)` for each shape that a box centred on `path` may meet. `visit` may shorten the path.
    template <class Visit> void forEachAlong(const Path& path, const btVector3& halfSize, Visit visit) const {
        const Beam beam(path, halfSize);
        for (const btDbvtNode* root : {m_static.m_root, m_onBodies.m_root})
            if (root && beam.entry(root->volume) <= path.length) walk(root, beam, visit);
    }

    /// The same, leaving out the shapes on bodies.
    template <class Visit> void forEachStaticAlong(const Path& path, const btVector3& halfSize, Visit visit) const {
        const Beam beam(path, halfSize);
        if (m_static.m_root && beam.entry(m_static.m_root->volume) <= path.length) walk(m_static.m_root, beam, visit);
    }

    /// The same, leaving out the static world.
    template <class Visit> void forEachOnBodyAlong(const Path& path, const btVector3& halfSize, Visit visit) const {
        const Beam beam(path, halfSize);
        if (m_onBodies.m_root && beam.entry(m_onBodies.m_root->volume) <= path.length)
            walk(m_onBodies.m_root, beam, visit);
    }

    /// The same for a ray.
    template <class Visit> void forEachOnBodyAlong(const Path& path, Visit visit) const {
        forEachOnBodyAlong(path, {0, 0, 0}, visit);
    }

    /// A thick ray, ready to be tested against many boxes.
    struct Beam {
        Beam(const Path& path, const btVector3& halfSize);
        /// How far along it enters the box; infinity when it misses.
        btScalar entry(const btDbvtVolume& box) const {
            const btVector3 toMin = (box.Mins() - leading) * inverseDirection;
            const btVector3 toMax = (box.Maxs() - trailing) * inverseDirection;
            btScalar in = 0;
            btScalar out = INFINITY;
            for (int axis = 0; axis < 3; ++axis) {
                in = std::max(in, std::min(toMin[axis], toMax[axis]));
                out = std::min(out, std::max(toMin[axis], toMax[axis]));
            }
            return in <= out ? in : INFINITY;
        }

        /// Whether a walk along it would come to the shape, as `forEachAlong` tests it.
        bool reaches(const Shape& shape) const { return entry(shape.leaf->volume) <= path.length; }

        const Path& path; ///< Read as it is shortened.
        btVector3 leading, trailing, inverseDirection;
    };

    /// Changes whenever a static shape comes, goes or moves.
    uint64_t staticVersion() const { return m_staticVersion; }
    /// The same for the shapes on bodies.
    uint64_t bodiesVersion() const { return m_bodiesVersion; }

private:
    template <class Visit> static void walk(const btDbvtNode* node, const btDbvtVolume& volume, Visit& visit) {
        if (!node || !Intersect(node->volume, volume)) return;
        if (node->isleaf()) return visit(*static_cast<Shape*>(node->data));
        walk(node->childs[0], volume, visit);
        walk(node->childs[1], volume, visit);
    }

    /// The nearer child goes first, so that a hit there can rule the other out.
    template <class Visit> static void walk(const btDbvtNode* node, const Beam& beam, Visit& visit) {
        if (node->isleaf()) return visit(*static_cast<Shape*>(node->data));
        const btScalar entries[] = {beam.entry(node->childs[0]->volume), beam.entry(node->childs[1]->volume)};
        const int nearer = entries[1] < entries[0];
        for (const int child : {nearer, 1 - nearer})
            if (entries[child] <= beam.path.length) walk(node->childs[child], beam, visit);
    }

    btDbvt& treeOf(const Shape& shape) {
        if (shape.body) {
            ++m_bodiesVersion;
            return m_onBodies;
        }
        ++m_staticVersion;
        return m_static;
    }

    btDbvt m_static;
    btDbvt m_onBodies;
    int m_balancedCount = 0;
    uint64_t m_staticVersion = 1;
    uint64_t m_bodiesVersion = 1;
};

} // namespace engine::physics
