/*
 * Collects the calls of one pass, then fixes their order and lays their matrices out in a shared
 * instance array. Loose draws arrive without a place there, while merged and instanced calls bring
 * their range with them. After the last addition, either `sortForView` or `keepOrder` is called
 * once per `clear`: both append pointers into the command storage, which a further addition could
 * move.
 */
#include "engine/render/detail/DrawList.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/ShaderSource.h"
#include "engine/render/detail/NormalMatrix.h"

#include <algorithm>
#include <tuple>

namespace engine {
namespace {

/// The `first` of a draw whose matrix is not among the instances yet.
constexpr uint32_t kUnplaced = ~0U;

bool hasOwnShadowPass(const Material& material) {
    return material.shader()->source().passIndex(property::kShadowPass) > 0;
}

bool isPlain(const MeshDraw& draw) {
    return !draw.overrides && !draw.texture && draw.skin.empty() && draw.writesColor && draw.stencil == StencilState();
}

// A joined call is drawn from its first command, so all that the two draw with must agree; the
// matrix may differ, as each instance has its own.
bool canJoin(const DrawCommand& a, const DrawCommand& b) {
    return a.draw.mesh == b.draw.mesh && a.draw.material == b.draw.material && a.draw.subMesh == b.draw.subMesh &&
           a.subMeshCount == b.subMeshCount && a.someIndices == b.someIndices && a.skippedIndices == b.skippedIndices &&
           a.mirrored == b.mirrored && a.lighting == b.lighting && isPlain(a.draw) && isPlain(b.draw);
}

/// Solid draws go near to far, to spare hidden pixels: first what moves, which tends to be close, gathered by
/// material so that it can be joined. Transparent ones go far to near. Ties keep the order of arrival.
bool drawsBefore(const DrawCommand* a, const DrawCommand* b) {
    if (a->queue != b->queue) return a->queue < b->queue;
    // The distances are swapped to put the farther first: with squares 9 for `a` and 4 for `b`, 4
    // < 9 places `a` ahead. The addresses settle ties, and they follow arrival because the
    // commands lie in one vector.
    if (a->queue >= queue::kFirstTransparent)
        return std::tie(a->sortOrder, b->distanceSquared, a) < std::tie(b->sortOrder, a->distanceSquared, b);
    // Loose draws are known by the unset `first`, so sorting has to come before the instances are
    // placed.
    const bool aIsLoose = a->first == kUnplaced;
    if (aIsLoose != (b->first == kUnplaced)) return aIsLoose;
    if (!aIsLoose) return std::tie(a->distanceSquared, a) < std::tie(b->distanceSquared, b);
    return std::tie(a->draw.material, a->draw.mesh, a->draw.subMesh, a->mirrored, a) <
           std::tie(b->draw.material, b->draw.mesh, b->draw.subMesh, b->mirrored, b);
}

} // namespace

void DrawList::clear() {
    m_commands.clear();
    m_ordered.clear();
    m_instances.assign(1, InstanceRows(Mat4::identity()));
    m_indexRuns.clear();
    m_indexCount = 0;
}

DrawCommand* DrawList::add(const MeshDraw& draw) {
    if (!draw.mesh || !draw.material || draw.subMesh < 0 || draw.subMesh >= draw.mesh->subMeshCount() ||
        draw.mesh->indexCount(draw.subMesh) == 0)
        return nullptr;
    // The caller can fill in the rest through this pointer, but only until the next addition,
    // which may move the commands.
    return &m_commands.emplace_back(DrawCommand{
        .draw = draw, .first = kUnplaced, .mirrored = mirrors(draw.matrix), .queue = draw.material->queue()});
}

void DrawList::addMerged(DrawCommand command, std::span<const std::span<const uint32_t>> runs) {
    // With 100 indices already listed, runs of 30 and 12 give `first` 100 and `count` 42. Only the
    // spans are kept, so the indices they view must outlive their use through this list.
    const uint32_t first = m_indexCount;
    for (std::span<const uint32_t> run : runs) m_indexCount += static_cast<uint32_t>(run.size());
    m_indexRuns.insert(m_indexRuns.end(), runs.begin(), runs.end());
    command.first = first;
    command.count = m_indexCount - first;
    m_commands.push_back(command);
}

void DrawList::addInstanced(DrawCommand command, std::span<const InstanceRows> instances) {
    command.first = static_cast<uint32_t>(m_instances.size());
    command.count = static_cast<uint32_t>(instances.size());
    m_instances.insert(m_instances.end(), instances.begin(), instances.end());
    m_commands.push_back(command);
}

void DrawList::sortForView() {
    for (DrawCommand& command : m_commands) m_ordered.push_back(&command);
    std::ranges::sort(m_ordered, drawsBefore);
    placeInstances(true);
}

void DrawList::keepOrder() {
    for (DrawCommand& command : m_commands) m_ordered.push_back(&command);
    placeInstances(false);
}

void DrawList::placeInstances(bool join) {
    DrawCommand* open = nullptr;
    for (DrawCommand*& command : m_ordered) {
        // A call that already has its range ends the run, since joining across it would change the
        // drawing order.
        if (command->first != kUnplaced) {
            open = nullptr;
            continue;
        }
        // Each loose draw's matrix is appended even when the draw is then joined, which keeps the
        // open call's instances contiguous. Three like draws after the identity land at 1, 2 and
        // 3, and the first ends with `count` 3.
        command->first = static_cast<uint32_t>(m_instances.size());
        m_instances.emplace_back(command->draw.matrix);
        if (!join || !open || !canJoin(*open, *command)) {
            open = command;
            continue;
        }
        ++open->count;
        if (open->bounds && command->bounds) open->bounds->encapsulate(*command->bounds);
        // Only the pointer is cleared; the entry is erased after the loop, so the walk is not
        // disturbed.
        command = nullptr;
    }
    std::erase(m_ordered, nullptr);
}

bool castsShadow(const Material& material) {
    // A transparent material casts only through a shadow pass of its own, and disabling the pass
    // stops either kind.
    return material.isPassEnabled(property::kShadowPass) && (!material.isTransparent() || hasOwnShadowPass(material));
}

bool castsPlainShadow(const Material& material) {
    // Alpha testing can cut holes in the triangles, and a shader's own pass may draw something
    // else, so neither can share a plain call.
    return !material.hasKeyword(property::kAlphaTestKeyword) && !hasOwnShadowPass(material);
}

} // namespace engine
