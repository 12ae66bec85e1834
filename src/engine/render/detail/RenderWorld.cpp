/*
 * Keeps renderers either in a loose list or in static batches. Enabling and disabling change the
 * loose list, but a batched renderer stays in its batch, which is only told to refresh. Before
 * drawing, prepare takes out what changed, drops emptied batches, then batches loose statics if
 * m_mayHaveLooseStatics was raised. A renderer's m_place records its side: its batch, or an index
 * that must match its slot in m_loose.
 */
#include "engine/render/detail/RenderWorld.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/detail/StaticBatch.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

/// Fewer than these draw as well loose.
constexpr size_t kSmallestBatch = 16;
/// Each batch makes its own calls, so the small ones are joined rather than let pile up.
constexpr size_t kMostBatches = 4;
/// A renderer that keeps changing is not batched again.
constexpr int kMostDepartures = 3;

Static<RenderWorld> s_world;

} // namespace

RenderWorld::RenderWorld() = default;
RenderWorld::~RenderWorld() = default;

RenderWorld& RenderWorld::get() {
    return s_world;
}

void RenderWorld::enable(Renderer& renderer) {
    renderer.m_place.enabled = true;
    if (renderer.m_place.batch)
        refresh(renderer);
    else
        addLoose(renderer);
}

void RenderWorld::disable(Renderer& renderer) {
    renderer.m_place.enabled = false;
    if (renderer.m_place.batch)
        refresh(renderer);
    else
        removeLoose(renderer);
}

void RenderWorld::refresh(Renderer& renderer) {
    if (renderer.m_place.batch) renderer.m_place.batch->refresh(renderer);
}

void RenderWorld::unbatch(Renderer& renderer) {
    // Raised even when the renderer is already loose, so that the next prepare counts the
    // candidates again.
    m_mayHaveLooseStatics = true;
    StaticBatch* batch = renderer.m_place.batch;
    if (!batch) return;
    batch->remove(renderer);
    // With kMostDepartures at 3, the fourth departure rules it out of new batches.
    ++renderer.m_place.departures;
    if (renderer.m_place.enabled) addLoose(renderer);
}

void RenderWorld::prepare() {
    unbatchChanged();
    // Before batching, so that an emptied batch does not count towards kMostBatches.
    dropEmptyBatches();
    if (std::exchange(m_mayHaveLooseStatics, false)) batchLooseStatics();
}

void RenderWorld::dropEmptyBatches() {
    std::erase_if(m_batches, [](const auto& batch) { return batch->memberCount() == 0; });
}

ReflectionProbe* RenderWorld::probeAt(Vec3 point) const {
    ReflectionProbe* smallest = nullptr;
    for (ReflectionProbe* probe : probes) {
        // Size is the squared diagonal, not the volume: 10 x 10 x 10 (300) beats 1 x 1 x 20 (402).
        // On a tie the earlier probe stays.
        const bool isSmaller = !smallest || probe->size.lengthSquared() < smallest->size.lengthSquared();
        if (isSmaller && probe->box().contains(point)) smallest = probe;
    }
    return smallest;
}

void RenderWorld::addLoose(Renderer& renderer) {
    if (renderer.m_place.index >= 0) return;
    renderer.m_place.index = static_cast<int>(m_loose.size());
    m_loose.push_back(&renderer);
    m_mayHaveLooseStatics = true;
}

void RenderWorld::removeLoose(Renderer& renderer) {
    const int index = renderer.m_place.index;
    if (index < 0) return;
    m_loose[index] = m_loose.back();
    m_loose[index]->m_place.index = index;
    m_loose.pop_back();
    // Must come last: if the renderer was itself the final entry, its old index has just been
    // written back.
    renderer.m_place.index = -1;
}

void RenderWorld::unbatchChanged() {
    Transform::takeMoved(MoveChannel::Render, m_moved);
    for (Transform* transform : m_moved)
        for (Component* component : transform->object()->components())
            if (auto* renderer = dynamic_cast<Renderer*>(component)) unbatch(*renderer);
    if (!StaticBatch::takeMeshEdited()) return;
    for (const auto& batch : m_batches)
        for (Renderer* member : batch->members())
            if (batch->hasEditedMesh(*member)) unbatch(*member);
}

void RenderWorld::dissolveLesserBatches() {
    std::ranges::sort(m_batches, std::greater(), &StaticBatch::memberCount);
    for (const auto& batch : std::span(m_batches).subspan(1)) {
        for (Renderer* member : batch->members()) {
            batch->remove(*member);
            // Departures are not raised here, so members can be batched again at once. Disabled
            // ones wait for enable to list them.
            if (member->m_place.enabled) addLoose(*member);
        }
    }
    dropEmptyBatches();
}

void RenderWorld::batchLooseStatics() {
    const auto qualifies = [](const Renderer* renderer) {
        return renderer->m_place.departures <= kMostDepartures && StaticBatch::accepts(*renderer);
    };
    if (static_cast<size_t>(std::ranges::count_if(m_loose, qualifies)) < kSmallestBatch) return;
    // Before the copy, so that the freed members join the new batch: four batches become the
    // largest and the new one.
    if (m_batches.size() == kMostBatches) dissolveLesserBatches();
    std::vector<Renderer*> members;
    std::ranges::copy_if(m_loose, std::back_inserter(members), qualifies);
    // Walks the copy, because removeLoose reorders m_loose.
    for (Renderer* member : members) removeLoose(*member);
    m_batches.push_back(std::make_unique<StaticBatch>(std::move(members)));
}

} // namespace engine
