/*
 * Gathers a person's parts into two bound meshes, the body and the hat, and turns them into what a
 * renderer draws. A painted part is baked at once into the canvas of its tile, while its UVs still
 * lie within one unit square. It then joins the mesh through the shared `add`, which binds the
 * reference points before it reshapes them. Slots, canvases, pictures and materials are matched by
 * tile order, so the finishing calls belong after the last part has been added.
 */
#include "content/people/body/Figure.h"

#include "content/kit/Export.h"
#include "engine/render/Material.h"

namespace content::people {
namespace {

constexpr float kCreaseDegrees = 80;
constexpr Vec2 kSkinSwatch{0.25f, 0.07f};
constexpr Vec2 kWhiteSwatch{0.75f, 0.07f};
// Both swatches sit at v 0.07, the middle of this band, to stay clear of its edge when smaller
// levels are sampled. On the 512-texel-high skin tile the band is about 72 texels high.
constexpr float kSwatchHeight = 0.14f;
/// How many texels paint spreads past the edge of an island, so that filtering finds no seam.
constexpr float kBleed = 2.5f;
/// The player carries every skin and wears one: a skin seen from afar takes only its smaller levels.
constexpr TextureOptions kSkinOptions{.keepPixels = false, .streamed = true};

// What a tile needs before anything is painted: its material's name and its picture's size in
// texels.
struct TileFormat {
    const char* material;
    Vec2i size;
};

// Indexed by the number of the `Tile`, so the order here has to follow that enum: `Tile::Shorts`
// is 4 and finds "Bermuda".
constexpr TileFormat kTileFormats[] = {{"Pele", {256, 512}},  {"Camiseta", {512, 256}}, {"Calca", {256, 256}},
                                       {"Tenis", {128, 128}}, {"Bermuda", {128, 128}},  {"Jaqueta", {512, 256}},
                                       {"Chinelo", {64, 64}}};

/// The point of the body that a texel shows, taken from the triangle that it lies deepest in.
struct Texel {
    Vec3 point;
    // Distance in texels from the nearest edge, negative outside the triangle. Starting at the
    // limit of the bleed means that a triangle further off cannot claim the texel.
    float depth = -kBleed;
};

/// The texels that a part's triangles reach, within the tile: only those are baked.
struct Reach {
    std::array<Vec2, 3> at;
    // Twice the triangle's area in texels, with a sign that depends on which way round its corners
    // run in UV.
    float area = 0;
    // `low` is the first texel and `high` lies one past the last.
    Vec2i low, high;
};

// Expects UVs of the unit square, before `add` moves them along u.
Reach reachOf(Vec2i size, const std::array<const Vertex*, 3>& corners) {
    Reach reach;
    for (int corner = 0; corner < 3; ++corner) reach.at[corner] = corners[corner]->uv * Vec2(size.x, size.y);
    const auto& at = reach.at;
    reach.area = cross(at[1] - at[0], at[2] - at[0]);
    // Clamping to zero before the cast to int makes the cast round down and keeps the loops from
    // indexing before the tile's first texel.
    const Vec2 low = maxEach(minEach(at[0], minEach(at[1], at[2])) - Vec2(kBleed, kBleed), {});
    const Vec2 high = minEach(maxEach(at[0], maxEach(at[1], at[2])) + Vec2(kBleed, kBleed), {size.x, size.y});
    reach.low = {int(low.x), int(low.y)};
    reach.high = {int(high.x), int(high.y)};
    return reach;
}

/// `texels` holds the rectangle from `first` on, `width` texels a row.
void coverTriangle(std::vector<Texel>& texels, Vec2i first, int width, const Reach& reach,
                   const std::array<const Vertex*, 3>& corners) {
    const auto& at = reach.at;
    const float area = reach.area;
    std::array<float, 3> heights;
    // Doubled area over the opposite edge gives a corner's height. For (0,0), (4,0), (0,3) the
    // doubled area is 12 and the first corner stands 12 / 5 = 2.4 above its edge.
    for (int corner = 0; corner < 3; ++corner)
        heights[corner] = std::abs(area) / distance(at[(corner + 1) % 3], at[(corner + 2) % 3]);

    for (int y = reach.low.y; y < reach.high.y; ++y) {
        for (int x = reach.low.x; x < reach.high.x; ++x) {
            const Vec2 centre(x + 0.5f, y + 0.5f);
            Texel candidate{{}, math::kInfinity};
            for (int corner = 0; corner < 3; ++corner) {
                // The corner's barycentric share. Dividing by the signed area makes it positive
                // inside for either winding. Outside, a share goes negative and the point runs on
                // past the edge, so the bleed continues the surface's own paint. In the triangle
                // above, centre (0.5, 0.5) gives the first corner 8.5 / 12, which is 1.7 texels
                // from the far edge; the other two edges are 0.5 away, so the depth is 0.5.
                const float share = cross(at[(corner + 1) % 3] - centre, at[(corner + 2) % 3] - centre) / area;
                candidate.point += corners[corner]->position * share;
                candidate.depth = std::min(candidate.depth, share * heights[corner]);
            }
            Texel& texel = texels[size_t(y - first.y) * size_t(width) + size_t(x - first.x)];
            // An inside texel has a depth of at least zero and so beats a neighbour's bleed,
            // whichever triangle comes first. On a tie the earlier triangle stays.
            if (candidate.depth > texel.depth) texel = candidate;
        }
    }
}

// Works in two passes: the triangles first compete for the texels, then `paint` runs once for a
// claimed texel, however many triangles overlap there.
void bakePaint(Painter& canvas, const MeshBuilder& part, const Paint& paint) {
    const Vec2i size{canvas.width(), canvas.height()};
    // A part covers a corner of its tile: the texels of the rest would be made, filled and read for nothing.
    std::vector<std::pair<Reach, std::array<const Vertex*, 3>>> triangles;
    // An inverted rectangle, which the first triangle replaces. If none is left to bake, it stays
    // inverted and the function returns before sizing the buffer.
    Vec2i low = size, high{0, 0};
    for (const auto& indices : part.slots) {
        for (size_t first = 0; first < indices.size(); first += 3) {
            const std::array<const Vertex*, 3> corners{
                &part.vertices[indices[first]], &part.vertices[indices[first + 1]], &part.vertices[indices[first + 2]]};
            const Reach reach = reachOf(size, corners);
            // The shares divide by this area, so a triangle squeezed to a line or a point in UV
            // has to be left out.
            if (std::abs(reach.area) < 1e-4f) continue;
            low = {std::min(low.x, reach.low.x), std::min(low.y, reach.low.y)};
            high = {std::max(high.x, reach.high.x), std::max(high.y, reach.high.y)};
            triangles.emplace_back(reach, corners);
        }
    }
    if (high.x <= low.x || high.y <= low.y) return;
    const int width = high.x - low.x;
    std::vector<Texel> texels(size_t(width) * size_t(high.y - low.y));
    for (const auto& [reach, corners] : triangles) coverTriangle(texels, low, width, reach, corners);
    for (size_t index = 0; index < texels.size(); ++index)
        if (texels[index].depth > -kBleed)
            canvas.pixel(low.x + int(index % size_t(width)), low.y + int(index / size_t(width))) =
                paint(texels[index].point);
}

/// A head a little larger than life reads better from the game's cameras. It grows downwards, into the neck.
Vec3 withLargerHead(Vec3 point, const BoneWeights& weights) {
    constexpr float kGrowth = 0.07f;
    constexpr Vec3 kCrown{0, 1.9f, 0};
    for (size_t place = 0; place < weights.bones.size(); ++place)
        if (weights.bones[place] == indexOf(HumanBone::Head))
            point += (point - kCrown) * (kGrowth * weights.weights[place]);
    return point;
}

/// For the right half of the body, which is bound as its mirror image is.
BoneWeights onOtherSide(BoneWeights weights) {
    for (uint8_t& bone : weights.bones) bone = uint8_t(indexOf(opposite(humanBone(bone))));
    return weights;
}

} // namespace

// Keeps a reference to `look`, which must outlive the figure. The skin canvas is made here because
// `addBare` and `addTinted` rely on its swatches without asking for a canvas themselves.
Figure::Figure(const Look& look, bool paint) : m_look(look), m_paint(paint) {
    if (!m_paint) return;
    Painter& skin = canvas(Tile::Skin, look.face.skin);
    skin.rect({skin.width() / 2, -1}, {skin.width() + 1, skin.height() * kSwatchHeight}, Color::white());
}

// The part needs at least one vertex, since the colour at its middle vertex becomes the background
// of a tile that has no canvas yet.
void Figure::addPainted(MeshBuilder left, Tile tile, const Paint& paint, const Binding& binding) {
    MeshBuilder right = left;
    right.scale({-1, 1, 1});
    // Lettering reads the right way round only on its own texels, so a top's right half keeps to u above a half.
    const bool lettered = tile == Tile::TShirt || tile == Tile::Jacket;
    // Sends u to 1 - u and leaves v alone: 0.3 on the left half becomes 0.7 on the right.
    if (lettered) right.remapUv({1, 0}, {0, 1});
    if (m_paint) {
        Painter& target = canvas(tile, paint(left.vertices[left.vertices.size() / 2].position));
        bakePaint(target, left, paint);
        // On other tiles the right half has the left's UVs, so one bake serves both and `paint`
        // sees only the left half's points.
        if (lettered) bakePaint(target, right, paint);
    }
    add(left.add(right).smoothNormals(kCreaseDegrees), tile, binding);
}

void Figure::addBare(MeshBuilder left, const Binding& binding) {
    add(left.setUv(kSkinSwatch).addMirrorX().smoothNormals(kCreaseDegrees), Tile::Skin, binding);
}

void Figure::addTinted(MeshBuilder part, const Binding& binding) {
    // Nothing is mirrored or smoothed here: the part must bring both sides and its own normals.
    add(part.setUv(kWhiteSwatch), Tile::Skin, binding);
}

void Figure::addHeadwear(MeshBuilder part, const Binding& binding) {
    add(part.setUv(kWhiteSwatch), Tile::Skin, binding, m_headwear);
}

// Appends the part and one set of weights for each new vertex, which keeps the two lists in step.
void Figure::add(const MeshBuilder& part, Tile tile, const Binding& binding, Bound& into) {
    const size_t first = into.mesh.vertices.size();
    into.mesh.add(part, int(tile));
    for (Vertex& vertex : std::span(into.mesh.vertices).subspan(first)) {
        const Vec3 point = vertex.position;
        // Bindings are asked only about the left side, where x is not positive. A point at x 0.1
        // is bound as if at -0.1 and its bones are then swapped. The binding must see the
        // reference point, so the head and the build are applied afterwards.
        into.weights.push_back(point.x > 0 ? onOtherSide(binding(point.withX(-point.x))) : binding(point));
        vertex.position = resized(withLargerHead(point, into.weights.back()), m_look.build);
        // Moves u into the tile's own unit: 0.3 on the trainers, tile 3, becomes 3.3.
        vertex.uv.x += float(tile);
    }
}

Painter& Figure::canvas(Tile tile, Color background) {
    const Vec2i size = kTileFormats[int(tile)].size;
    // The background counts only on the first call for a tile. Canvases live in a map, so a
    // returned reference survives the making of others.
    return m_canvases.try_emplace(tile, size.x, size.y, background).first->second;
}

// `mesh` has to keep the vertices of `bound` in their order, because the weights are matched by
// position; only its slots may differ.
MeshData Figure::meshData(const Bound& bound, MeshBuilder mesh) const {
    MeshData data = toMeshData(mesh);
    data.boneWeights = bound.weights;
    // The joints come from the same build that `add` resized the vertices to, so mesh and skeleton
    // agree.
    for (const Vec3& joint : shapeOf(m_look.build).joints) data.bindPoses.push_back(Mat4::translate(-joint));
    return data;
}

size_t Figure::tileCount() const {
    return size_t(std::ranges::count_if(m_body.mesh.slots, [](const auto& indices) { return !indices.empty(); }));
}

std::vector<Image> Figure::pictures() const {
    std::vector<Image> pictures;
    for (size_t tile = 0; tile < m_body.mesh.slots.size(); ++tile)
        if (!m_body.mesh.slots[tile].empty()) pictures.push_back(toImage(m_canvases.at(Tile(tile))));
    return pictures;
}

PersonModel Figure::finish(std::vector<Image> pictures) const {
    MeshBuilder mesh = m_body.mesh;
    const std::vector<int> tiles = dropEmptySlots(mesh);
    if (pictures.size() != tiles.size()) throw std::invalid_argument("a person needs a picture for each of its tiles");
    // A picture is moved out when asked for, which is sound because the shared `finish` asks once
    // for each index.
    return finish(std::move(mesh), tiles,
                  [&](size_t index, Vec2i) { return Texture::create(std::move(pictures[index]), kSkinOptions); });
}

// Sizes come from the tile formats, so nothing has to be baked here. `bake` runs later, and
// whatever it refers to must still exist then.
PersonModel Figure::finishLater(std::function<std::vector<Image>()> bake) const {
    MeshBuilder mesh = m_body.mesh;
    const std::vector<int> tiles = dropEmptySlots(mesh);
    std::vector<Texture::Later> forms;
    for (const int tile : tiles) forms.push_back({kTileFormats[tile].size.x, kTileFormats[tile].size.y, kSkinOptions});
    std::vector<Asset<Texture>> pictures = Texture::createPackedTogether(forms, std::move(bake));
    return finish(std::move(mesh), tiles, [&](size_t index, Vec2i) { return std::move(pictures[index]); });
}

PersonModel Figure::finish(MeshBuilder mesh, const std::vector<int>& tiles,
                           const std::function<Asset<Texture>(size_t index, Vec2i size)>& picture) const {
    PersonModel model;
    // Materials follow the sub-meshes left after the empty slots are dropped: with tiles 0, 1, 4
    // and 6 in use, sub-mesh 2 gets the shorts' material.
    for (size_t index = 0; index < tiles.size(); ++index) {
        model.materials.push_back(Material::lit(kTileFormats[tiles[index]].material, Color::white()));
        model.materials.back()->setBaseMap(picture(index, kTileFormats[tiles[index]].size));
    }
    model.mesh = Mesh::create(std::string(m_look.id), meshData(m_body, std::move(mesh)));
    // Tinted over the skin's white swatch, the hat's one slot is the skin's, which the body always has first.
    if (!m_headwear.mesh.vertices.empty()) {
        MeshBuilder hat = m_headwear.mesh;
        dropEmptySlots(hat);
        model.headwear = Mesh::create(std::string(m_look.id) + " chapeu", meshData(m_headwear, std::move(hat)));
    }
    return model;
}

// Needs at least two rows and two columns, or the UVs divide by zero, and rows of equal length,
// since the first row's length is used for them all.
MeshBuilder gridOf(const std::vector<Path>& rows, const std::function<bool(int row, int column)>& isHole) {
    const int height = int(rows.size());
    const int width = int(rows.front().size());
    MeshBuilder grid;
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            grid.addVertex({rows[row][column], {}, {column / (width - 1.f), row / (height - 1.f)}});
    for (int row = 0; row + 1 < height; ++row) {
        for (int column = 0; column + 1 < width; ++column) {
            // A hole drops only the quad. Its vertices stay, so the index arithmetic below still
            // holds.
            if (isHole && isHole(row, column)) continue;
            // With four columns, row 1 and column 2 give corner 6 and the quad 6, 10, 11, 7.
            // Reversing the rows or the columns would turn the surface inside out.
            const MeshBuilder::Index corner = row * width + column;
            grid.addQuad(corner, corner + width, corner + width + 1, corner + 1);
        }
    }
    return grid;
}

// Larger exponents push the diagonals outwards: at 45 degrees both coordinates are 0.707 for
// exponent 2 and about 0.758 for 2.5.
Vec2 roundedSquare(float degrees, float exponent) {
    const auto squared = [exponent](float value) {
        constexpr float kOnAxis = 1e-5f; // the power would blow rounding errors up into a gap between the halves
        return std::abs(value) < kOnAxis ? 0 : std::copysign(std::pow(std::abs(value), 2 / exponent), value);
    };
    return {squared(math::sinDeg(degrees)), squared(math::cosDeg(degrees))};
}

} // namespace content::people
