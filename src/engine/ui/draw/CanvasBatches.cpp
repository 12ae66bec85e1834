#include "engine/ui/draw/CanvasBatches.h"

#include "engine/Core.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "engine/ui/Picture.h"
#include "engine/ui/text/GlyphAtlas.h"

#include <tuple>

namespace engine::ui {
namespace {

const PropertyId kTextureNames[CanvasBatches::kTextureSlots] = {"_BaseMap", "_Map1", "_Map2", "_Map3"};
const PropertyId kMaskNames[CanvasBatches::kMaskSlots] = {"_Mask0", "_Mask1", "_Mask2"};
const PropertyId kGlyphs = "_Glyphs";
const PropertyId kMaskCount = "_MaskCount";
const PropertyId kBacklit = "_Backlit";
const PropertyId kMaskShapes = "_MaskShapes";

/// Under half a step of an 8-bit channel.
constexpr float kInvisible = 0.002f;
/// How far past its clip a graphic's triangles still reach, in pixels: the shader softens the clip's edge over half
/// a pixel, and what lies further out would be shaded only to be thrown away.
constexpr float kClipReach = 2;

/// One corner of a batch's triangle, as the shader receives it.
struct Corner {
    Vec3 position;
    Color color;
    Vec4 uv;
};

/// Where the segment meets the line `position[axis] == bound`. Worked from the same end whichever way it is walked,
/// so that two triangles that share an edge are cut at the very same point and leave no seam.
Corner cut(Corner from, Corner to, int axis, float bound) {
    const auto before = [](const Vec3& a, const Vec3& b) { return std::tie(a.x, a.y, a.z) < std::tie(b.x, b.y, b.z); };
    if (before(to.position, from.position)) std::swap(from, to);
    const float t = (bound - from.position[axis]) / (to.position[axis] - from.position[axis]);
    Corner met{lerpUnclamped(from.position, to.position, t), lerpUnclamped(from.color, to.color, t),
               from.uv + (to.uv - from.uv) * t};
    met.position[axis] = bound;
    return met;
}

/// What is left of a convex polygon on the side of the line where `sign * (position[axis] - bound) <= 0`.
void keepWithin(std::vector<Corner>& polygon, std::vector<Corner>& scratch, int axis, float bound, float sign) {
    scratch.clear();
    for (size_t i = 0; i < polygon.size(); ++i) {
        const Corner& a = polygon[i];
        const Corner& b = polygon[(i + 1) % polygon.size()];
        const bool aIn = sign * (a.position[axis] - bound) <= 0;
        const bool bIn = sign * (b.position[axis] - bound) <= 0;
        if (aIn) scratch.push_back(a);
        if (aIn != bIn) scratch.push_back(cut(a, b, axis, bound));
    }
    polygon.swap(scratch);
}

struct Materials {
    Asset<Material> plain;
    Asset<Material> masked;
};
Static<Materials> s_materials;

Asset<Material> standardMaterial(bool masked) {
    Asset<Material>& material = masked ? s_materials.masked : s_materials.plain;
    if (!material) material = Material::create(Shader::require("Canvas"), "Canvas");
    return material;
}

Vec4 cornersOf(Rect area) {
    return {area.x, area.y, area.xMax(), area.yMax()};
}

/// The rows of the flat transform that takes the canvas to 0..1 across `area`.
std::array<Vec4, 2> canvasToUnit(const Mat4& toCanvas, Rect area) {
    const Vec2 origin = toCanvas.transformPoint(Vec3(area.min())).xy();
    const Vec2 across = toCanvas.columns[0].xy() * area.width;
    const Vec2 up = toCanvas.columns[1].xy() * area.height;
    const Vec2 toX = -up.perpendicular() / cross(across, up);
    const Vec2 toY = across.perpendicular() / cross(across, up);
    return {Vec4(toX.x, toX.y, -dot(toX, origin), 0), Vec4(toY.x, toY.y, -dot(toY, origin), 0)};
}

} // namespace

void CanvasBatches::collectDraws(const Canvas& canvas, std::vector<MeshDraw>& draws) {
    // In the world a pixel may span any share of a unit, so its graphics keep their whole triangles there.
    const float reach = canvas.mode() == Canvas::Mode::Overlay ? kClipReach / canvas.scaleFactor() : kNoReach;
    // The old batches go too: were nothing listed now, nothing would rebuild them, and they would draw on.
    if (std::exchange(m_clipReach, reach) != reach) {
        m_batches.clear();
        m_drawn = {};
    }
    // What lies wholly off the screen, as a drawer slid out below it, would cost a draw and shade nothing.
    const Vec2 screen = Window::size() / canvas.scaleFactor();
    m_screen = canvas.mode() == Canvas::Mode::Overlay ? Rect(screen * -0.5f, screen) : Inherited::kNoClip;
    const int atlasGeneration = GlyphAtlas::shared().generation();
    list(canvas);
    if (GlyphAtlas::shared().generation() != atlasGeneration) list(canvas);
    if (m_listing != m_drawn) rebuild();

    const Mat4 toWorld = canvas.toWorld();
    for (Batch& batch : m_batches) {
        if (canvas.mode() == Canvas::Mode::World) batch.properties.setFloat(kBacklit, canvas.backlit() ? 1 : 0);
        draws.push_back({.mesh = batch.mesh.get(),
                         .material = batch.material.get(),
                         .matrix = toWorld,
                         .overrides = &batch.properties});
    }
}

void CanvasBatches::list(const Canvas& canvas) {
    m_listing.items.clear();
    m_listing.masks.clear();
    if (const auto state = Inherited::at(*canvas.transform()))
        listBelow(*canvas.transform(), Parts(canvas), *state, kNone);
}

void CanvasBatches::listBelow(const Transform& object, const Parts& parts, Inherited state, int mask) {
    if (parts.drawsGraphic()) listGraphic(*parts.graphic, state, mask);
    state.confineChildren(parts);
    if (state.clip.width == 0 || state.clip.height == 0) return;
    if (const auto* shape = parts.mask ? dynamic_cast<Picture*>(parts.graphic) : nullptr) {
        m_listing.masks.push_back({mask, shape->texture().get(), shape->patch(), state.toCanvas});
        if (const Asset<Texture> texture = shape->texture()) texture->prepare();
        mask = int(m_listing.masks.size()) - 1;
    }
    // By index: building a mesh runs game code, which may add children.
    for (int index = 0; index < object.childCount(); ++index) {
        const Transform& child = *object.children()[index];
        if (!child.object()->activeSelf()) continue;
        const Parts childParts(child);
        if (isLeftOut(childParts)) continue;
        Inherited childState = state;
        childState.enter(child, childParts);
        listBelow(child, childParts, childState, mask);
    }
}

void CanvasBatches::listGraphic(Graphic& graphic, const Inherited& state, int mask) {
    const Color tint = graphic.tint().withAlpha(graphic.tint().a * state.opacity);
    if (tint.a < kInvisible) return;
    const UiMesh& mesh = graphic.mesh();
    if (std::ranges::all_of(mesh.vertices, [](const UiVertex& vertex) { return vertex.color.a == 0; })) return;
    const Rect bounds = state.boxOf(graphic.meshBounds());
    if (mesh.indices.empty() || !bounds.overlaps(state.clip) || !bounds.overlaps(m_screen)) return;
    const bool letters =
        std::ranges::any_of(mesh.vertices, [](const UiVertex& vertex) { return vertex.glyphEdge > 0; });
    m_listing.items.push_back({&graphic, graphic.meshStamp(), state.toCanvas, tint, state.clip, bounds,
                               graphic.texture().get(), graphic.material().get(), mask, letters});
    // Pictures still packed unpack on workers side by side, before the draw that needs them.
    if (const Texture* texture = m_listing.items.back().texture) texture->prepare();
}

bool CanvasBatches::Plan::accepts(const Item& item) const {
    const Item& first = items.front();
    if (item.mask != first.mask || item.material != first.material) return false;
    // A shader of the game's own knows only the first slot.
    if (item.material) return item.texture == first.texture;
    if (apart && (item.letters ? !textures.empty() : item.texture && letters)) return false;
    return has(item.texture) || textures.size() < (apart ? 1 : kTextureSlots);
}

bool CanvasBatches::Plan::has(const Texture* texture) const {
    return !texture || std::ranges::count(textures, texture) > 0;
}

bool CanvasBatches::Plan::covers(Rect area) const {
    return std::ranges::any_of(items, [&](const Item& item) { return item.bounds.overlaps(area); });
}

void CanvasBatches::Plan::add(const Item& item) {
    items.push_back(item);
    letters |= item.letters;
    if (!has(item.texture)) textures.push_back(item.texture);
}

std::vector<CanvasBatches::Plan> CanvasBatches::plan() const {
    std::vector<Plan> plans;
    const bool apart = Graphics::runsEveryBranch();
    for (const Item& item : m_listing.items) {
        // An item goes as early as it can without passing anything that it overlaps, and joins its own texture if
        // possible: that leaves the most choice to the items above it.
        Plan* home = nullptr;
        for (auto plan = plans.rbegin(); plan != plans.rend(); ++plan) {
            if (plan->accepts(item) && (!home || plan->has(item.texture) || !home->has(item.texture))) home = &*plan;
            if (plan + 1 != plans.rend() && plan->covers(item.bounds)) break;
        }
        if (!home) {
            home = &plans.emplace_back();
            home->apart = apart;
        }
        home->add(item);
    }
    return plans;
}

void CanvasBatches::rebuild() {
    std::vector<Plan> plans = plan();
    m_batches.resize(plans.size());
    for (std::size_t index = 0; index < plans.size(); ++index) {
        Batch& batch = m_batches[index];
        if (batch.plan != plans[index]) {
            batch.plan = std::move(plans[index]);
            buildMesh(batch);
        }
        bindProperties(batch);
    }
    m_drawn = m_listing;
}

void CanvasBatches::buildMesh(Batch& batch) {
    ++m_batchesBuilt;
    if (!batch.mesh) batch.mesh = Mesh::create("Canvas");
    MeshData& data = batch.mesh->edit();
    data.clear();
    std::vector<std::uint32_t>& triangles = data.triangles();
    std::vector<Corner> polygon;
    std::vector<Corner> scratch;
    for (const Item& item : batch.plan.items) {
        const auto& textures = batch.plan.textures;
        const auto slot = std::ranges::find(textures, item.texture) - textures.begin();
        // See canvas.glsl for how the source is told apart.
        const float source = item.texture || item.material ? -1.0f - float(slot) : 0;
        const UiMesh& mesh = item.graphic->builtMesh();
        const auto first = std::uint32_t(data.positions.size());
        for (const UiVertex& vertex : mesh.vertices) {
            data.positions.push_back(item.toCanvas.transformPoint(Vec3(vertex.position)));
            data.colors.push_back(Color(vertex.color) * item.tint);
            data.wideUvs.emplace_back(vertex.uv.x, vertex.uv.y, vertex.glyphEdge > 0 ? vertex.glyphEdge : source,
                                      vertex.glyphBlur);
            data.extraUvs[0].push_back(cornersOf(item.clip));
        }
        const Vec2 low = item.clip.min() - Vec2::one() * m_clipReach;
        const Vec2 high = item.clip.max() + Vec2::one() * m_clipReach;
        const auto within = [&](Vec3 point) {
            return point.x >= low.x && point.x <= high.x && point.y >= low.y && point.y <= high.y;
        };
        if (within(Vec3(item.bounds.min())) && within(Vec3(item.bounds.max()))) {
            for (const std::uint32_t index : mesh.indices) triangles.push_back(first + index);
            continue;
        }
        // A picture much larger than its clip, such as the minimap's, is cut down to it: the shader's coverage
        // would only have blanked the rest, pixel by pixel.
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const std::uint32_t corners[] = {first + mesh.indices[i], first + mesh.indices[i + 1],
                                             first + mesh.indices[i + 2]};
            if (std::ranges::all_of(corners, [&](std::uint32_t index) { return within(data.positions[index]); })) {
                triangles.insert(triangles.end(), std::begin(corners), std::end(corners));
                continue;
            }
            polygon.clear();
            for (const std::uint32_t index : corners)
                polygon.push_back({data.positions[index], data.colors[index], data.wideUvs[index]});
            for (int axis = 0; axis < 2; ++axis) {
                keepWithin(polygon, scratch, axis, low[axis], -1);
                keepWithin(polygon, scratch, axis, high[axis], 1);
            }
            if (polygon.size() < 3) continue;
            const auto start = std::uint32_t(data.positions.size());
            for (std::uint32_t corner = 2; corner < polygon.size(); ++corner)
                triangles.insert(triangles.end(), {start, start + corner - 1, start + corner});
            for (const Corner& corner : polygon) {
                data.positions.push_back(corner.position);
                data.colors.push_back(corner.color);
                data.wideUvs.push_back(corner.uv);
                data.extraUvs[0].push_back(cornersOf(item.clip));
            }
        }
    }
}

void CanvasBatches::bindProperties(Batch& batch) const {
    const Item& first = batch.plan.items.front();
    batch.material = first.material ? first.material : standardMaterial(first.mask != kNone);
    batch.properties.clear();
    // The shader leaves out the glyphs, the picture slots and the masks that a batch does not set.
    if (batch.plan.letters) batch.properties.setTexture(kGlyphs, GlyphAtlas::shared().texture());
    for (std::size_t slot = 0; slot < batch.plan.textures.size(); ++slot)
        batch.properties.setTexture(kTextureNames[slot], batch.plan.textures[slot]);
    if (first.mask != kNone) bindMasks(batch.properties, first.mask);
}

void CanvasBatches::bindMasks(PropertySet& properties, int innermost) const {
    std::vector<Vec4> shapes;
    int count = 0;
    for (int index = innermost; index != kNone && count < kMaskSlots; index = m_listing.masks[index].outer) {
        const Mask& mask = m_listing.masks[index];
        const Patch& patch = mask.patch;
        const auto [toX, toY] = canvasToUnit(mask.toCanvas, patch.area);
        const Rect middle = (patch.border * (Vec2::one() / patch.area.size())).shrink({0, 0, 1, 1});
        shapes.insert(shapes.end(),
                      {toX, toY, cornersOf(middle), cornersOf(patch.uv), cornersOf(patch.uvBorder.shrink(patch.uv))});
        properties.setTexture(kMaskNames[count++], mask.texture ? mask.texture : Texture::white());
    }
    properties.setFloat(kMaskCount, float(count));
    properties.setVectors(kMaskShapes, shapes);
}

} // namespace engine::ui
