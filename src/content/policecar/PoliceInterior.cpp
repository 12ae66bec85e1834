/*
 * Makes the fittings inside the police car, from the rear cage and radio to the boot's load and
 * the door trim, all coloured from one small texture. addInteriorParts hangs named, undrawn parts
 * on the car model's nodes. writeInterior finds those parts in the chase car's template and writes
 * each one's fitting to a byte file, in that part's own space. The kParts table ties the two steps
 * together, so the chase car's template has to be available when the file is written.
 */
#include "content/policecar/PoliceInterior.h"

#include "content/cars/CarDimensions.h"
#include "content/kit/Export.h"
#include "content/kit/Shapes.h"
#include "content/policecar/PoliceCars.h"
#include "engine/render/Image.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/ByteFile.h"

#include <cstring>

namespace content {
namespace {

/// The file's part names and the model's nodes they mark, in the file's order.
constexpr std::pair<const char*, const char*> kParts[] = {
    {"body_dexh_0", carNode::kBody},     {"boot_ok", carNode::kBoot},
    {"door_lf_ok", carNode::kLeftDoor},  {"door_lr_ok", carNode::kLeftRearDoor},
    {"door_rf_ok", carNode::kRightDoor}, {"door_rr_ok", carNode::kRightRearDoor},
};

/// The texture is a 4 x 4 grid of flat colours; a shape takes one cell's middle as its UV.
enum Cell { kPlastic, kCage, kFabric, kRadio, kScreen, kCase, kCone, kStripe, kCarpet, kCount };
// One colour for each Cell, in the enum's order; a new cell needs its colour at the same place
// here.
constexpr uint32_t kCellColours[kCount] = {0x26282c, 0x5a5f68, 0x3b404b, 0x16171a, 0x2fd07a,
                                           0x1c1d20, 0xf06a18, 0xf2f2ee, 0x1f2023};

// kStripe is 7, so column 3 and row 1, which gives (3.5 / 4, 1.5 / 4) = (0.875, 0.375). The middle
// of a cell keeps bilinear filtering from mixing in its neighbours.
Vec2 cellUv(Cell cell) {
    return {(float(int(cell) % 4) + 0.5f) / 4, (float(int(cell) / 4) + 0.5f) / 4};
}

// Overwrites the UVs of the whole shape, so colour a shape before adding it to a piece that has
// other colours.
MeshBuilder in(MeshBuilder shape, Cell cell) {
    shape.setUv(cellUv(cell));
    return shape;
}

/// The rear-seat cage behind the front seats, the radio on the console and the terminal on the dash.
MeshBuilder bodyPiece(const CarDimensions& size) {
    MeshBuilder piece;
    const float z = size.seat.z - 0.42f;
    // Only the height is taken from toCar; the x and z values are used as they stand.
    const float bottom = size.toCar({0, size.waist - 0.32f, 0}).y, top = size.toCar({0, size.roof - 0.1f, 0}).y;
    const float half = size.halfWidth - 0.16f;
    MeshBuilder cage;
    for (const float x : {-half, half}) cage.add(beam({x, bottom, z}, {x, top, z}, {0.035f, 0.035f}));
    for (const float y : {bottom, top}) cage.add(beam({-half, y, z}, {half, y, z}, {0.035f, 0.035f}));
    // Starts one step inside the frame and stops 0.04 short of the far post, so no thin bar lands
    // on it. With half at 0.7 the bars run from -0.61 to 0.65, 15 of them.
    for (float x = -half + 0.09f; x < half - 0.04f; x += 0.09f)
        cage.add(beam({x, bottom, z}, {x, top, z}, {0.008f, 0.008f}));
    for (float y = bottom + 0.1f; y < top - 0.04f; y += 0.1f)
        cage.add(beam({-half, y, z}, {half, y, z}, {0.008f, 0.008f}));
    piece.add(in(std::move(cage), kCage));

    const float console = size.toCar({0, size.sill + 0.38f, 0}).y;
    piece.add(in(box({0.2f, 0.07f, 0.16f}, 0.01f).move({0, console, size.seat.z + 0.62f}), kRadio));
    piece.add(in(box({0.16f, 0.012f, 0.05f}).move({0, console + 0.04f, size.seat.z + 0.58f}), kScreen));
    piece.add(
        in(beam({0, console - 0.05f, size.seat.z + 0.2f}, {0, console + 0.12f, size.seat.z + 0.9f}, {0.03f, 0.03f}),
           kPlastic));
    const float dash = size.toCar({0, size.waist + 0.06f, 0}).y;
    piece.add(in(box({0.3f, 0.2f, 0.02f}, 0.01f).rotate(-20, 0, 0).move({0.12f, dash + 0.1f, size.seat.z + 0.95f}),
                 kPlastic));
    // Tilted like its casing and set 0.01 nearer the seats, which leaves the screen's face
    // slightly proud. At the same depth it would be buried inside the casing.
    piece.add(
        in(box({0.27f, 0.17f, 0.004f}).rotate(-20, 0, 0).move({0.12f, dash + 0.1f, size.seat.z + 0.94f}), kScreen));
    return piece;
}

/// An equipment case and two folded cones on the boot's floor.
MeshBuilder bootPiece(const CarDimensions& size) {
    const float floor = size.toCar({0, size.sill + 0.2f, 0}).y;
    const float z = size.rearZ + 0.55f;
    // Raised by 0.12, half the case's height, so that it stands on the floor.
    MeshBuilder piece = in(box({0.62f, 0.24f, 0.36f}, 0.02f).move({-0.25f, floor + 0.12f, z}), kCase);
    for (const float x : {0.3f, 0.55f}) {
        piece.add(in(cone({x, floor, z}, {x, floor + 0.42f, z}, 0.11f, 0.02f, 12), kCone));
        // At 0.16 up, the cone's radius is 0.11 - 0.09 * 0.16 / 0.42, about 0.076, and it narrows
        // from there, so a band of 0.085 shows all the way round.
        piece.add(in(cylinder({x, floor + 0.16f, z}, {x, floor + 0.24f, z}, 0.085f, 12), kStripe));
    }
    return piece;
}

/// An armrest and a speaker grille on the door's inner side.
MeshBuilder doorPiece(const CarDimensions& size, float side, float frontZ) {
    // side is -1 for the left doors and 1 for the right, which lets one function serve all four.
    const float x = side * (size.halfWidth - 0.16f);
    const float arm = size.toCar({0, size.waist - 0.14f, 0}).y;
    MeshBuilder piece = in(box({0.07f, 0.05f, 0.42f}, 0.015f).move({x, arm, frontZ - 0.45f}), kPlastic);
    piece.add(in(cylinder({x + side * 0.01f, arm - 0.25f, frontZ - 0.3f},
                          {x - side * 0.01f, arm - 0.25f, frontZ - 0.3f}, 0.07f, 14),
                 kCarpet));
    return piece;
}

// The number is an index into kParts, so the cases must follow that table's order. Anything past 4
// falls through to the right rear door, and a seventh entry would need a case of its own.
MeshBuilder pieceFor(int part, const CarDimensions& size) {
    switch (part) {
    case 0: return bodyPiece(size);
    case 1: return bootPiece(size);
    case 2: return doorPiece(size, -1, size.doorFrontZ);
    case 3: return doorPiece(size, -1, size.doorRearZ);
    case 4: return doorPiece(size, 1, size.doorFrontZ);
    default: return doorPiece(size, 1, size.doorRearZ);
    }
}

// Appends the value's bytes as they lie in memory, in the machine's own byte order. The type at
// the call decides the field's width, so changing a cast changes the file's layout.
template <class T> void put(std::vector<uint8_t>& bytes, T value) {
    const auto* p = reinterpret_cast<const uint8_t*>(&value);
    bytes.insert(bytes.end(), p, p + sizeof(T));
}

/// Each piece, modelled in the car's space, goes into its part's own space.
Asset<ByteFile> writeInterior() {
    const Ref<SceneObject> car = Resources::loadTemplate(kChaseCar);
    const Ref<Transform> model = car ? car->transform()->find("Vezudore_modelo") : nullptr;
    // Without the car or its model there is nothing to measure against, and the result is null,
    // not an empty file.
    if (!model) return nullptr;
    Asset<ByteFile> file = makeAsset<ByteFile>();
    std::vector<uint8_t>& bytes = file->bytes;
    put(bytes, uint32_t(0x314E4956));
    put(bytes, int32_t(std::size(kParts)));
    for (int i = 0; i < int(std::size(kParts)); ++i) {
        const std::string_view name = kParts[i].first;
        const Ref<Transform> part = model->findDeep(name);
        const Ref<MeshRenderer> cut = part ? part->object()->get<MeshRenderer>() : nullptr;
        // One missing part abandons the whole file, because the part count is already written and
        // a gap would put a reader out of step. A node that addInteriorParts skipped ends up here.
        if (!cut || !cut->mesh()) return nullptr;
        const MeshData data = toMeshData(pieceFor(i, policeCar()));
        // The length takes one byte, so a part's name must stay under 256 characters.
        put(bytes, uint8_t(name.size()));
        bytes.insert(bytes.end(), name.begin(), name.end());
        // These two counts belong to the car's own mesh; those of the fitting follow further down.
        put(bytes, int32_t(cut->mesh()->vertexCount()));
        put(bytes, int32_t(cut->mesh()->subMeshCount()));
        // The file has no place for submeshes, so their indices are joined into one list, in
        // order.
        const std::vector<uint32_t> indices = [&] {
            std::vector<uint32_t> all;
            for (const std::vector<uint32_t>& sub : data.subMeshes) all.insert(all.end(), sub.begin(), sub.end());
            return all;
        }();
        put(bytes, int32_t(data.positions.size()));
        put(bytes, int32_t(indices.size()));
        for (size_t v = 0; v < data.positions.size(); ++v) {
            // Goes from the model's space to the world and from there into the part's, so a
            // fitting keeps its place in the car whatever the part's own offset or turn. Normals
            // take the direction calls, since they must turn but not shift.
            const Vec3 p = part->inverseTransformPoint(model->transformPoint(data.positions[v]));
            const Vec3 n = part->inverseTransformDirection(model->transformDirection(data.normals[v]));
            const Vec2 uv = v < data.uvs.size() ? data.uvs[v] : Vec2();
            for (const float f : {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y}) put(bytes, f);
        }
        // Indices are stored in 16 bits, so a single fitting can address at most 65536 vertices.
        for (const uint32_t index : indices) put(bytes, uint16_t(index));
    }
    return file;
}

Asset<Texture> paintInterior() {
    constexpr int kSide = 128, kCellSide = kSide / 4;
    Image image(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // Pixel (40, 70) is in column 1 and row 2, so cell 9. That is one past the last
            // colour, and the unused cells are painted plain grey.
            const int cell = (y / kCellSide) * 4 + x / kCellSide;
            const Color colour = cell < kCount ? Color::hex(kCellColours[cell]) : Color::grey(0.2f);
            // A fine weave on the seats' fabric cell, a grain on the plastic.
            const float grain = cell == kFabric    ? ((x + y) % 2 ? 0.93f : 1.05f)
                                : cell == kPlastic ? (x % 3 ? 1 : 0.95f)
                                                   : 1;
            image.at(x, y) = Color32(Color(colour.r * grain, colour.g * grain, colour.b * grain, 1));
        }
    return Texture::create(std::move(image), {TextureFilter::Bilinear, TextureWrap::Clamp, false, false});
}

} // namespace

void addInteriorParts(Transform& model) {
    for (const auto& [name, node] : kParts) {
        const Ref<Transform> holder = model.findDeep(node);
        const Ref<MeshRenderer> own = holder ? holder->object()->get<MeshRenderer>() : nullptr;
        // A node that is missing or has no renderer is passed over, and the car is built without
        // that part.
        if (!own) continue;
        const Ref<SceneObject> part = SceneObject::create(name, holder.get());
        // The part borrows its holder's mesh with no materials and its renderer off, so it draws
        // nothing but lets writeInterior read the mesh's counts.
        MeshRenderer::addTo(*part, own->mesh(), {})->setEnabled(false);
    }
}

void installPoliceInterior() {
    Resources::define<ByteFile>(kPoliceInteriorData, writeInterior);
    Resources::define<Texture>(kPoliceInteriorTexture, paintInterior);
}

} // namespace content
