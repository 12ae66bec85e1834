#include "engine/render/detail/TextureStreamer.h"

#include "engine/core/Heap.h"
#include "engine/core/Log.h"
#include "engine/core/Static.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Quality.h"
#include "engine/render/ScreenCover.h"
#include "engine/render/detail/StreamedLevels.h"
#include "engine/render/detail/TextureObject.h"
#include "engine/render/detail/View.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <mutex>
#include <queue>
#include <unordered_set>

namespace engine {
namespace {

// Real seconds.
constexpr double kHold = 2;   ///< A coarser level than the finest asked waits this long, so a glance back is free.
constexpr double kUnseen = 3; ///< A texture that no view asked for this long wants its coarsest level.

// Work a frame, so that no frame stands out: levels made finer are unpacked on workers, and the levels kept by a
// texture that lets some go are copied on the chip.
constexpr int kJobsAFrame = 4;
constexpr int64_t kDroppedBytesAFrame = 16 << 20;

struct Registry {
    std::mutex mutex;
    std::unordered_set<const Texture*> textures;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

std::atomic<int64_t> g_fixedBytes = 0;
Static<StreamingCounts> s_counts;

struct Range {
    int finest = 0;   ///< The quality level's mip limit.
    int coarsest = 0; ///< As far as the budget may go.
};

Range rangeOf(const StreamedLevels& levels) {
    const int last = levels.count() - 1;
    const int finest = std::clamp(Quality::current().textureMipLimit, 0, last);
    if (!TextureStreaming::active()) return {finest, finest};
    return {finest, std::clamp(finest + TextureStreaming::maxReduction(), finest, last)};
}

/// The finest level whose texels are still no smaller than the pixels they cover at that distance.
int levelFor(const DrawCommand& command, const Texture& texture, Vec3 eye, float pixelsAtOneMetre, bool orthographic) {
    float density = 0, distance = 0;
    if (command.batchUvDensity > 0) {
        // No member is nearer or has denser UVs, so none gets too coarse a level.
        density = command.batchUvDensity;
        distance = std::sqrt(command.batchNearestSquared);
    } else {
        const Mesh* mesh = command.draw.mesh;
        if (!command.bounds || !mesh || command.merged) return 0;
        density = mesh->uvDensity(command.draw.subMesh);
        if (!(density > 0)) return 0;
        if (command.draw.skin.empty()) {
            const Vec3 scale = command.draw.matrix.axisScale();
            const float largest = std::max({std::abs(scale.x), scale.y, scale.z});
            if (largest > 0) density /= largest;
        }
        distance = std::sqrt(command.bounds->distanceSquared(eye));
    }
    const float pixelsPerMetre = orthographic ? pixelsAtOneMetre : pixelsAtOneMetre / std::max(distance, 1e-3f);
    // Of a picture longer one way, the longer side: no level comes too coarse for either.
    const float uvTexels = texture.options().uvTexels > 0 ? texture.options().uvTexels
                                                          : float(std::max(texture.width(), texture.height()));
    const float ratio = uvTexels * density / pixelsPerMetre;
    return ratio > 1 ? static_cast<int>(std::floor(std::log2(ratio))) : 0;
}

void ask(const Texture* texture, int level) {
    if (!texture || !texture->isStreamed()) return;
    StreamedLevels::Watch& watch = texture->streamedLevels().watch;
    watch.asked = std::min(watch.asked, level);
}

/// Folds this frame's asks into the level it wants.
int desiredOf(StreamedLevels& levels, double now) {
    StreamedLevels::Watch& watch = levels.watch;
    const Range range = rangeOf(levels);
    if (watch.asked != INT_MAX) {
        watch.lastAsked = now;
        if (watch.asked <= watch.held || now - watch.heldSince >= kHold) {
            watch.held = watch.asked;
            watch.heldSince = now;
        }
        watch.asked = INT_MAX;
    }
    if (!TextureStreaming::active()) return range.finest;
    if (now - watch.lastAsked > kUnseen) return range.coarsest;
    return std::clamp(watch.held, range.finest, range.coarsest);
}

struct Streamed {
    const Texture* texture;
    StreamedLevels* levels;
    gl::TextureObject* object;
};

/// Takes a level at a time from the texture whose finest level is the largest, until the pictures fit.
void fitBudget(std::vector<Streamed>& streamed, int64_t total) {
    const auto budget = static_cast<int64_t>(double(TextureStreaming::budgetMb()) * (1 << 20));
    if (!TextureStreaming::active() || total <= budget) return;
    const auto finestBytes = [](const Streamed& each) { return each.levels->chipBytes(each.levels->watch.target); };
    const auto smaller = [&](size_t a, size_t b) { return finestBytes(streamed[a]) < finestBytes(streamed[b]); };
    std::priority_queue<size_t, std::vector<size_t>, decltype(smaller)> largest(smaller);
    for (size_t i = 0; i < streamed.size(); ++i)
        if (!streamed[i].levels->watch.damaged &&
            streamed[i].levels->watch.target < rangeOf(*streamed[i].levels).coarsest)
            largest.push(i);
    while (total > budget && !largest.empty()) {
        const size_t i = largest.top();
        largest.pop();
        StreamedLevels& levels = *streamed[i].levels;
        total -= levels.chipBytes(levels.watch.target);
        ++levels.watch.target;
        if (levels.watch.target < rangeOf(levels).coarsest) largest.push(i);
    }
}

/// Unpacks on a worker the levels from `top` that the chip lacks.
void startUnpacking(const Texture& texture, StreamedLevels& levels, int top, int chipTop) {
    auto unpacked = std::make_shared<std::vector<std::vector<uint8_t>>>(chipTop - top);
    levels.watch.jobTop = top;
    levels.watch.unpacked = unpacked;
    levels.watch.job = Jobs::run([shared = texture.sharedStreamedLevels(), unpacked, top] {
        for (size_t i = 0; i < unpacked->size(); ++i) (*unpacked)[i] = shared->unsqueeze(top + int(i));
    });
}

/// Brings the texture to the levels a finished unpacking allows, or lets go of levels down to its target.
void step(const Streamed& each, int& jobs, int64_t& dropped) {
    StreamedLevels& levels = *each.levels;
    StreamedLevels::Watch& watch = levels.watch;
    const int top = each.object->top();
    if (watch.unpacked) {
        const bool failed = watch.job.failed();
        const auto unpacked = std::exchange(watch.unpacked, nullptr);
        watch.job = {};
        if (failed) {
            // Trying again would fail again: it keeps the levels it has.
            watch.damaged = true;
            watch.desired = watch.target = top;
            Log::error("The picture '{}' cannot bring back its finer levels: one is damaged", each.texture->name());
            return;
        }
        const int finest = std::max(watch.jobTop, std::min(watch.target, top));
        if (finest < top)
            each.object->restream(*each.texture, finest,
                                  std::span(*unpacked).subspan(static_cast<size_t>(finest - watch.jobTop)));
        return;
    }
    if (watch.target > top && dropped < kDroppedBytesAFrame) {
        dropped += levels.chipBytesFrom(top) - levels.chipBytesFrom(watch.target);
        each.object->restream(*each.texture, watch.target, {});
    } else if (watch.target < top && jobs < kJobsAFrame) {
        ++jobs;
        startUnpacking(*each.texture, levels, watch.target, top);
    }
}

} // namespace

void TextureStreamer::add(const Texture& texture) {
    const std::scoped_lock lock(registry().mutex);
    registry().textures.insert(&texture);
}

void TextureStreamer::remove(const Texture& texture) {
    const std::scoped_lock lock(registry().mutex);
    registry().textures.erase(&texture);
}

void TextureStreamer::noteFixed(int64_t bytes) {
    g_fixedBytes += bytes;
}

void TextureStreamer::noteView(const View& view, int pixelsHigh, std::span<const DrawCommand* const> commands) {
    const bool orthographic = view.settings.orthographic;
    const float pixelsAtOneMetre = view.projection(1, 1) * float(pixelsHigh) / 2;
    const Vec3 eye = view.eye.position;
    for (const DrawCommand* command : commands) {
        const MeshDraw& draw = command->draw;
        const auto askFor = [&](const Texture* texture) {
            // A packed one that streams has its levels once unpacked: unpacked here rather than by the draw, its
            // first upload is the level that its size asks for, not its finest.
            if (texture && texture->m_packed && texture->m_options.streamed) texture->unpack();
            if (texture && texture->isStreamed())
                ask(texture, levelFor(*command, *texture, eye, pixelsAtOneMetre, orthographic));
        };
        if (draw.material)
            for (const PropertyValue& value : draw.material->values()) askFor(value.texture.get());
        if (draw.overrides)
            for (const PropertyValue& value : draw.overrides->values()) askFor(value.texture.get());
        askFor(draw.texture);
    }
}

int TextureStreamer::firstTop(const Texture& texture) {
    StreamedLevels& levels = texture.streamedLevels();
    // Before its first draw nothing was measured; a view that drew it had asked this frame.
    const Range range = rangeOf(levels);
    const int asked = levels.watch.asked == INT_MAX ? range.finest : levels.watch.asked;
    return levels.watch.target = std::clamp(asked, range.finest, range.coarsest);
}

void TextureStreamer::update() {
    // The seconds behind a screen that hides the world do not count: nothing there could be seen.
    static double s_hidden = 0, s_last = Time::real();
    const double real = Time::real();
    if (ScreenCover::up()) s_hidden += std::max(0.0, real - s_last);
    s_last = real;
    const double now = real - s_hidden;
    const std::scoped_lock lock(registry().mutex);
    std::vector<Streamed> streamed;
    streamed.reserve(registry().textures.size());
    StreamingCounts counts{.fixed = g_fixedBytes};
    int64_t total = counts.fixed;
    for (const Texture* texture : registry().textures) {
        StreamedLevels& levels = texture->streamedLevels();
        gl::TextureObject* object = gl::TextureObject::existing(*texture);
        counts.offChip += levels.squeezedBytes();
        // Given a new picture since its last draw, it holds levels of the old one until it is drawn again.
        if (!object || !object->streamsFrom(texture->sharedStreamedLevels())) continue;
        if (levels.watch.damaged) {
            total += levels.chipBytesFrom(object->top());
        } else {
            levels.watch.desired = levels.watch.target = desiredOf(levels, now);
            total += levels.chipBytesFrom(levels.watch.target);
        }
        streamed.push_back({texture, &levels, object});
    }
    fitBudget(streamed, total);

    int jobs = 0;
    int64_t dropped = 0;
    for (const Streamed& each : streamed) {
        StreamedLevels::Watch& watch = each.levels->watch;
        if (!watch.damaged && !(watch.job && !watch.job.isDone()) &&
            (watch.unpacked || watch.target != each.object->top()))
            step(each, jobs, dropped);
        ++counts.textures;
        counts.current += each.levels->chipBytesFrom(each.object->top());
        counts.desired += each.levels->chipBytesFrom(watch.desired);
        counts.target += each.levels->chipBytesFrom(watch.target);
        if (watch.job && !watch.job.isDone())
            ++counts.loading;
        else if (watch.target != each.object->top() || watch.unpacked)
            ++counts.pending;
    }
    s_counts = counts;
}

StreamingCounts TextureStreamer::counts() {
    return s_counts;
}

void TextureStreamer::settle() {
    for (int round = 0; round < 64; ++round) {
        Jobs::waitForAll();
        update();
        if (s_counts.pending + s_counts.loading == 0) return;
    }
}

} // namespace engine
