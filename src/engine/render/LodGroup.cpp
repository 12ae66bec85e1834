/*
 * Shares out screen heights among the sets of renderers in a group's levels, by writing a range
 * into each renderer's `m_detail` and having the render world refresh it. A new extent, forced
 * level or shadow level goes through `claimRenderers`, which releases everything and writes it
 * anew, and only while the group is active. The level list is the only way back to the claimed
 * renderers, so they are released before it is replaced.
 */
#include "engine/render/LodGroup.h"

#include "engine/render/Quality.h"
#include "engine/render/Renderer.h"
#include "engine/render/detail/BoundsUnion.h"
#include "engine/render/detail/RenderWorld.h"
#include "engine/scene/Transform.h"

namespace engine {

void LodGroup::setLevels(std::vector<LodLevel> levels) {
    releaseRenderers();
    m_levels = std::move(levels);
    measure();
}

void LodGroup::setExtent(Vec3 center, float size) {
    m_center = center;
    m_size = size;
    if (isActiveAndEnabled()) claimRenderers();
}

void LodGroup::measure() {
    const Mat4 toLocal = transform()->worldToLocal();
    std::optional<Bounds> whole;
    for (const LodLevel& level : m_levels)
        for (const Ref<Renderer>& renderer : level.renderers)
            if (renderer)
                include(whole, renderer->localBounds().transformed(toLocal * renderer->transform()->localToWorld()));
    // A group without renderers counts as a unit cube at its own origin.
    const Vec3 sides = whole ? whole->size() : Vec3::one();
    setExtent(whole ? whole->center : Vec3(), std::max({sides.x, sides.y, sides.z}));
}

float LodGroup::worldSize() const {
    const Vec4* axes = transform()->localToWorld().columns;
    // The longest matrix axis is the largest scale: a size of 2 under a scale of (1, 3, 1) gives
    // 6.
    return m_size * std::sqrt(std::max({dot(axes[0], axes[0]), dot(axes[1], axes[1]), dot(axes[2], axes[2])}));
}

Vec3 LodGroup::worldCenter() const {
    return transform()->transformPoint(m_center);
}

void LodGroup::forceLevel(int level) {
    m_forcedLevel = level;
    if (isActiveAndEnabled()) claimRenderers();
}

void LodGroup::setShadowLevel(int level, bool onlyInTheirPlace) {
    m_shadowLevel = level;
    m_onlyInTheirPlace = onlyInTheirPlace;
    // Static batches keep what their members' groups say.
    if (isActiveAndEnabled()) claimRenderers();
}

bool LodGroup::castsWhileShown(int level) const {
    // With a shadow level of 2 and `onlyInTheirPlace`, levels 0 and 1 cast while shown, 2 and
    // above do not.
    return !m_onlyInTheirPlace || m_shadowLevel <= 0 || level < m_shadowLevel;
}

int LodGroup::castingLevel() const {
    // Level 0 has no finer level to stand in for, so it counts as none.
    const bool casts = m_shadowLevel > 0 && m_shadowLevel < std::ssize(m_levels) && m_forcedLevel < 0;
    return casts && Quality::current().lightCasters ? m_shadowLevel : -1;
}

void LodGroup::claimRenderers() {
    constexpr float kNever = math::kMaxFloat;
    releaseRenderers();
    float above = math::kInfinity;
    for (int index = 0; index < std::ssize(m_levels); ++index) {
        const LodLevel& level = m_levels[index];
        for (const Ref<Renderer>& renderer : level.renderers) {
            if (!renderer) continue;
            Renderer::DetailRange& range = renderer->m_detail;
            const bool isNew = range.group != this;
            // A renderer listed in several levels keeps the upper bound from its first and takes
            // the lower from its last: with heights 0.5 and 0.2, one in both shows from infinity
            // down to 0.2.
            if (m_forcedLevel < 0)
                range = {this, level.screenHeight, isNew ? above : range.largest};
            else if (isNew || index == m_forcedLevel)
                range = {this, index == m_forcedLevel ? 0 : kNever};
            range.level = index;
            RenderWorld::get().refresh(*renderer);
        }
        above = level.screenHeight;
    }
}

void LodGroup::releaseRenderers() {
    for (const LodLevel& level : m_levels) {
        for (const Ref<Renderer>& renderer : level.renderers) {
            // A renderer that another group has claimed since keeps that group's range.
            if (!renderer || renderer->m_detail.group.id() != id()) continue;
            renderer->m_detail = Renderer::DetailRange();
            RenderWorld::get().refresh(*renderer);
        }
    }
}

} // namespace engine
