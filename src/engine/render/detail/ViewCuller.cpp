/*
 * Gathers the loose renderers that a view admits, then fills a draw list for one volume at a time,
 * either what the view shows or what casts shadows. `begin` must run first: it clears the last
 * view's state and measures each renderer's bounds and level of detail once. `collect` tests those
 * candidates against its volume and hands the rest to `addDraws`, which asks a renderer for its
 * draws when they are first needed and keeps them in `m_draws` for later volumes of the same view.
 */
#include "engine/render/detail/ViewCuller.h"

#include "engine/core/Log.h"
#include "engine/render/LodGroup.h"
#include "engine/render/Mesh.h"
#include "engine/render/detail/RenderWorld.h"
#include "engine/render/detail/StaticBatch.h"
#include "engine/scene/SceneObject.h"

#include <optional>

namespace engine {
namespace {

/// Whether the draw's shadow can be cast by lengthening the command's.
bool continuesShadow(const DrawCommand& command, const MeshDraw& draw) {
    // Sub-meshes must follow on without a gap: a command that covers 0 and 1 takes a draw of 2 and
    // then covers three, but not a draw of 3.
    const MeshDraw& first = command.draw;
    return draw.mesh == first.mesh && draw.subMesh == first.subMesh + command.subMeshCount &&
           draw.subMesh < draw.mesh->subMeshCount() && draw.matrix == first.matrix &&
           castsPlainShadow(*first.material) && castsPlainShadow(*draw.material);
}

} // namespace

void ViewCuller::begin(const View& view) {
    // Only the address is kept, so the view must outlive every `collect` that follows.
    m_view = &view;
    m_candidates.clear();
    m_draws.clear();
    for (Renderer* renderer : RenderWorld::get().loose()) {
        if (renderer->isForcedOff() || !(view.settings.layerMask & Layers::bit(renderer->object()->layer()))) continue;
        if (view.staticOnly && !StaticBatch::accepts(*renderer)) continue;
        const LodGroup* group = renderer->m_detail.group;
        const int casting = group ? group->castingLevel() : -1;
        const int level = renderer->m_detail.level;
        // Most loose renderers are levels of detail out of their range (the town's pieces): their group's centre
        // tells so before their own bounds are measured.
        if (group) {
            Visibility range;
            renderer->limitByLevel(range);
            const float span = view.spanSquaredAt(range.center);
            // Too far rules out every level, but too near does not rule out the casting level,
            // which may still cast for a finer one.
            if (span >= range.farthestSquared || (span < range.nearestSquared && !(casting >= 0 && level == casting)))
                continue;
        }
        const Bounds bounds = renderer->bounds();
        Visibility limits = renderer->visibility(bounds);
        if (view.admits(limits, bounds)) {
            // With a casting level of 2, a renderer shown at level 0 or 1 is marked `castsNone`,
            // or its shadow would be drawn as well as that of level 2.
            m_candidates.push_back({renderer, bounds});
            m_candidates.back().castsNone =
                (casting >= 0 && level < casting) || (group && !group->castsWhileShown(level));
        } else if (casting >= 0 && level == casting) {
            // A finer level shows while this one would be drawn but for being too near.
            limits.nearestSquared = 0;
            // With the near limit gone, the layer, far limit, draw distance and size must still
            // pass.
            if (!view.admits(limits, bounds)) continue;
            m_candidates.push_back({renderer, bounds});
            m_candidates.back().onlyCasts = true;
        }
    }
}

void ViewCuller::collect(const CullVolume& volume, DrawList& list) {
    list.clear();
    const ShadowMode leftOut = volume.forShadows ? ShadowMode::Off : ShadowMode::ShadowsOnly;
    for (Candidate& candidate : m_candidates) {
        if (!volume.frustum.touches(candidate.bounds) || candidate.renderer->shadowMode() == leftOut) continue;
        if (volume.forShadows ? candidate.castsNone || candidate.renderer->m_castBy : candidate.onlyCasts) continue;
        if (volume.forShadows && !volume.wantsCaster(candidate.bounds)) continue;
        if (volume.hidden(candidate.bounds)) continue;
        if (!volume.admits || (*volume.admits)(*candidate.renderer)) addDraws(candidate, volume, list);
    }
    if (volume.withBatches)
        for (const auto& batch : RenderWorld::get().batches()) batch->collect(*m_view, volume, list);
    // Sorted only once all is added, since `addDraws` lengthens the command it added last.
    list.sortForView();
}

void ViewCuller::addDraws(Candidate& candidate, const CullVolume& volume, DrawList& list) {
    // Runs in view closer than this are drawn in one call with what lies between them.
    constexpr uint32_t kGapWorthACall = 96;
    const bool forShadows = volume.forShadows;
    Renderer& renderer = *candidate.renderer;
    const bool standIn = forShadows && renderer.castingMesh();
    // The flag is set as the renderer is asked, so later volumes reuse the range. It is held as
    // indices because `m_draws` grows as other candidates are asked.
    if (standIn && !std::exchange(candidate.askedShadow, true)) {
        candidate.firstShadowDraw = m_draws.size();
        guarded(renderer.name(), [&] { renderer.collectShadowDraws(m_view->eye, m_draws); });
        candidate.endShadowDraw = m_draws.size();
    }
    if (!standIn && !std::exchange(candidate.asked, true)) {
        candidate.firstDraw = m_draws.size();
        guarded(renderer.name(), [&] { renderer.collectDraws(m_view->eye, m_draws); });
        candidate.endDraw = m_draws.size();
    }
    const size_t firstDraw = standIn ? candidate.firstShadowDraw : candidate.firstDraw;
    const size_t endDraw = standIn ? candidate.endShadowDraw : candidate.endDraw;
    const Vec3 center = candidate.bounds.center;
    DrawLighting lighting;
    if (!forShadows)
        lighting = {renderer.object()->layer(), renderer.receivesShadows(), RenderWorld::get().probeAt(center)};
    // A broken pose must not make the order inconsistent.
    const float distanceSquared = (center - m_view->eye.position).lengthSquared();
    const auto add = [&](MeshDraw& draw, uint32_t skipped, uint32_t some) {
        draw.scissor.reset();
        DrawCommand* command = list.add(draw);
        if (!command) return command;
        // Zero stands for the whole sub-mesh; otherwise this many indices are drawn, after the
        // skipped ones.
        command->someIndices = some;
        command->skippedIndices = skipped;
        command->lighting = lighting;
        command->bounds = candidate.bounds;
        command->sortOrder = renderer.sortOrder();
        command->distanceSquared = std::isnan(distanceSquared) ? 0 : distanceSquared;
        return command;
    };
    DrawCommand* command = nullptr;
    for (size_t i = firstDraw; i < endDraw; ++i) {
        MeshDraw& draw = m_draws[i];
        if (!draw.material || (forShadows && !castsShadow(*draw.material))) continue;
        const bool slotted = draw.mesh && draw.subMesh >= 0 && draw.subMesh < draw.mesh->subMeshCount();
        // Ground that nothing stands under may end a sub-mesh: its shadow leaves it out.
        const size_t casting = forShadows && slotted ? draw.mesh->shadowIndexCount(draw.subMesh) : 0;
        const bool cut = forShadows && slotted && casting < draw.mesh->indexCount(draw.subMesh);
        if (cut && casting == 0) continue;
        const std::span<const Mesh::IndexRun> runs =
            slotted ? draw.mesh->indexRuns(draw.subMesh) : std::span<const Mesh::IndexRun>();
        if (runs.empty()) {
            // Only a command for whole sub-meshes can be lengthened. A draw passed over in between
            // leaves a gap in the sub-mesh numbers, which `continuesShadow` refuses.
            if (forShadows && !cut && command && command->someIndices == 0 && command->skippedIndices == 0 &&
                continuesShadow(*command, draw)) {
                ++command->subMeshCount;
                continue;
            }
            command = add(draw, 0, cut ? static_cast<uint32_t>(casting) : 0);
            continue;
        }
        // Only the runs that this view may see, and of a shadow only those that cast.
        command = nullptr;
        const size_t drawn = cut ? casting : draw.mesh->indexCount(draw.subMesh);
        const bool moved = draw.matrix != Mat4::identity();
        // A run stores only its end, so its start is the end of the run before, whether or not
        // that one was in view.
        uint32_t begin = 0;
        std::optional<std::pair<uint32_t, uint32_t>> open;
        for (const Mesh::IndexRun& run : runs) {
            // The casting indices come first, so the first run to end beyond them closes the
            // search.
            if (run.end > drawn) break;
            const Bounds box = moved ? run.bounds.transformed(draw.matrix) : run.bounds;
            if (volume.frustum.touches(box) && (!forShadows || volume.wantsCaster(box)) && !volume.hidden(box)) {
                // With 0 to 300 open, a visible run from 360 to 600 leaves a gap of 60, so the
                // stretch becomes 0 to 600. One from 800 leaves 200: the stretch is added and a
                // new one opens.
                if (open && begin - open->second < kGapWorthACall) {
                    open->second = run.end;
                } else {
                    if (open) add(draw, open->first, open->second - open->first);
                    open = {begin, run.end};
                }
            }
            begin = run.end;
        }
        // The last stretch has no later run to close it; if no run was in view, nothing is added.
        if (open) add(draw, open->first, open->second - open->first);
    }
}

} // namespace engine
