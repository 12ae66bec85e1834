#include "engine/physics/detail/Broadphase.h"

#include <cmath>

namespace engine::physics {
namespace {

/// Room around a shape that has moved, so that small moves leave the tree alone.
constexpr btScalar kSlack = 0.3;
/// Keeps a ray that runs exactly along a box's side from missing it.
constexpr btScalar kHair = 1e-6;
constexpr btScalar kNeverReached = 1e30;
constexpr int kWorthBalancing = 256;
/// Bullet's exact way of pairing leaves is cubic, so it only gets the last few.
constexpr int kLeavesPairedExactly = 8;

btDbvtVolume volumeOf(const Shape& shape) {
    return btDbvtVolume::FromMM(shape.bounds.min, shape.bounds.max);
}

} // namespace

Broadphase::Beam::Beam(const Path& path, const btVector3& halfSize) : path(path) {
    const btVector3 reach = halfSize + btVector3(kHair, kHair, kHair);
    leading = path.origin + reach;
    trailing = path.origin - reach;
    const auto inverse = [](btScalar value) { return std::abs(value) * kNeverReached > 1 ? 1 / value : kNeverReached; };
    inverseDirection = {inverse(path.direction.x()), inverse(path.direction.y()), inverse(path.direction.z())};
}

void Broadphase::insert(Shape& shape) {
    shape.leaf = treeOf(shape).insert(volumeOf(shape), &shape);
}

void Broadphase::remove(Shape& shape) {
    treeOf(shape).remove(shape.leaf);
    shape.leaf = nullptr;
    m_balancedCount = std::min(m_balancedCount, m_static.m_leaves);
}

void Broadphase::update(Shape& shape) {
    btDbvtVolume volume = volumeOf(shape);
    treeOf(shape).update(shape.leaf, volume, kSlack);
}

void Broadphase::balance() {
    if (m_static.m_leaves - m_balancedCount < std::max(kWorthBalancing, m_balancedCount / 2)) return;
    m_static.optimizeTopDown(kLeavesPairedExactly);
    ++m_staticVersion;
    m_balancedCount = m_static.m_leaves;
}

} // namespace engine::physics
