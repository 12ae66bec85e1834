#include "content/policecar/PoliceLiveries.h"

#include "content/cars/CarDimensions.h"
#include "content/kit/Export.h"
#include "content/kit/Painter.h"
#include "content/vehicles/VehicleModel.h"
#include "engine/core/Jobs.h"
#include "engine/platform/SpillFile.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/police/vehicles/SkinDaViatura.h"

#include <map>
#include <memory>
#include <optional>

namespace content {
namespace {

/// The game tells a vehicle's paint by this material name.
constexpr const char* kPaintName = "cor_paint1";
constexpr const char* kMouldPath = "ZavivuvAzuv/SkinsDaViatura/remapblazer";

// The picture: 1024 across for the car's length, 256 rows for each side's height.
constexpr int kWidth = 1024, kHeight = 512;
// What each side's half holds, in the car's space: a little past the bumpers, from under the sill to over the roof.
constexpr float kRearZ = -2.4f, kFrontZ = 2.35f, kLowY = 0.12f, kHighY = 1.52f;

/// Where a point of one side lies on the picture; the right side reads front to the right, the left front to the left.
Vec2 mouldUv(Vec3 point, bool right) {
    const float along = math::clamp01((point.z - kRearZ) / (kFrontZ - kRearZ));
    const float up = math::clamp01((point.y - kLowY) / (kHighY - kLowY));
    return right ? Vec2(along, 0.5f + up * 0.5f) : Vec2(1 - along, up * 0.5f);
}

/// Each painted triangle takes its side from its middle, so that none across the roof's centre line spans both halves.
void layOnMould(MeshBuilder& mesh) {
    const auto slot = static_cast<size_t>(VehicleSlot::Paint);
    if (mesh.slots.size() <= slot) return;
    // Per vertex: -1 not yet laid, else the side it was laid for; and its copy for the other side, made when needed.
    std::vector<int> sideOf(mesh.vertices.size(), -1);
    std::map<MeshBuilder::Index, MeshBuilder::Index> otherSide;
    std::vector<MeshBuilder::Index>& indices = mesh.slots[slot];
    for (size_t corner = 0; corner + 2 < indices.size(); corner += 3) {
        const Vec3 middle = (mesh.vertices[indices[corner]].position + mesh.vertices[indices[corner + 1]].position +
                             mesh.vertices[indices[corner + 2]].position) /
                            3.f;
        const int side = middle.x >= 0 ? 1 : 0;
        for (size_t k = corner; k < corner + 3; ++k) {
            MeshBuilder::Index& index = indices[k];
            if (sideOf[index] == -1) {
                sideOf[index] = side;
                mesh.vertices[index].uv = mouldUv(mesh.vertices[index].position, side == 1);
            } else if (sideOf[index] != side) {
                auto [copy, made] = otherSide.try_emplace(index, MeshBuilder::Index(mesh.vertices.size()));
                if (made) {
                    Vertex twin = mesh.vertices[index];
                    twin.uv = mouldUv(twin.position, side == 1);
                    mesh.vertices.push_back(twin);
                    sideOf.push_back(side);
                }
                index = copy->second;
            }
        }
    }
}

/// A livery's markings: a band along the flanks with a pin stripe under it, and lettering on the front doors, under
/// the band and by the tail.
struct Markings {
    Color body;
    std::optional<Color> band;
    Color stripe;
    std::string_view name; ///< On the band, over the front door.
    Color nameColour;
    std::string_view under; ///< Below the band, under the name.
    Color underColour;
    std::string_view number; ///< On the band by the tail.
};

Painter paint(const Markings& m) {
    const CarDimensions& size = policeCar();
    Painter picture(kWidth, kHeight, m.body);
    if (!m.band) return picture;
    const float top = size.waist - 0.08f, bottom = top - 0.25f;
    const float door = (size.doorFrontZ + size.doorRearZ) / 2 + 0.04f;
    const float rear = size.rearZ + 0.25f, front = size.frontAxleZ + 0.15f;
    // Pixels a metre, along and up.
    const float across = kWidth / (kFrontZ - kRearZ), upward = kHeight / 2 / (kHighY - kLowY);
    for (const bool right : {true, false}) {
        const auto px = [right](float z, float y) {
            const Vec2 uv = mouldUv({0, y, z}, right);
            return Vec2(uv.x * kWidth, uv.y * kHeight);
        };
        const auto rect = [&](float z0, float y0, float z1, float y1, Color colour) {
            const Vec2 a = px(z0, y0), b = px(z1, y1);
            picture.rect(minEach(Vec3(a), Vec3(b)).xy(), maxEach(Vec3(a), Vec3(b)).xy(), colour);
        };
        rect(rear, bottom, front, top, *m.band);
        rect(rear, bottom - 0.08f, front, bottom - 0.04f, m.stripe);
        picture.text(m.name, px(door, (top + bottom) / 2), 0.11f * upward, m.nameColour, 1.3f * across, 0.2f);
        if (!m.under.empty())
            picture.text(m.under, px(door, bottom - 0.17f), 0.07f * upward, m.underColour, 1.2f * across);
        if (!m.number.empty())
            picture.text(m.number, px(size.rearZ + 0.5f, (top + bottom) / 2), 0.12f * upward, m.nameColour);
    }
    return picture;
}

Asset<Texture> livery(std::string name, const Markings& markings) {
    // Mostly runs of one colour: squeezed, a livery costs little until a car or the page first draws it. It is
    // painted and squeezed on a worker, which its first draw waits for, not on the main thread as the car is made.
    const auto squeezed = std::make_shared<std::optional<SpilledBytes>>();
    const Task painting =
        Jobs::run([markings, squeezed] { squeezed->emplace(toImage(paint(markings)).squeeze().bytes); });
    const Asset<Texture> texture =
        Texture::createPacked(kWidth, kHeight,
                              [painting, squeezed]() -> Result<Image> {
                                  painting.wait();
                                  std::vector<uint8_t> scratch;
                                  const std::optional<std::span<const uint8_t>> bytes =
                                      *squeezed ? (*squeezed)->view(scratch) : std::nullopt;
                                  if (!bytes) return Failure{"its squeezed pixels could not be read back"};
                                  return Image::unsqueeze(kWidth, kHeight, *bytes);
                              },
                              {TextureFilter::Trilinear, TextureWrap::Clamp, true, false});
    texture->setName(std::move(name));
    return texture;
}

// Lettering painted on the cars, as on real ones, whatever the player's language.
constexpr const char* kPolice = "POLÍCIA";        // not translated
constexpr const char* kMilitary = "MILITAR";      // not translated
constexpr const char* kGuard = "GUARDA";          // not translated
constexpr const char* kCity = "MUNICIPAL";        // not translated
constexpr const char* kTactical = "FORÇA TÁTICA"; // not translated

const Color kWhite = Color::hex(0xf4f4f1), kPoliceBlue = Color::hex(0x1b3c8e), kRed = Color::hex(0xc41a22);

} // namespace

void layLiveryMould(VehicleModel& model) {
    for (const VehiclePart& part : model.parts()) layOnMould(model.part(part.name).mesh);
    MeshBuilder far = model.farMesh();
    layOnMould(far);
    model.setFarMesh(std::move(far));
}

void markLiveryPaint(SceneObject& car) {
    const Asset<Texture> mould = Resources::load<Texture>(kMouldPath);
    for (const Ref<Renderer>& renderer : car.getAllInChildren<Renderer>(Inactive::Include))
        for (const Asset<Material>& material : renderer->materials())
            if (material && material->name() == kPaintName) material->setBaseMap(mould);
}

void installPoliceLiveries() {
    // The original is the mould itself: what a player who paints his own starts from.
    Resources::define<Texture>(kMouldPath, [] {
        return livery("remapblazer", {kWhite, kPoliceBlue, kRed, kPolice, kWhite, kMilitary, kPoliceBlue, "190"});
    });
    Resources::define<ZavivuvAzuv::SkinsDaViatura>(ZavivuvAzuv::SkinsDaViatura::NoResources, [] {
        Asset<ZavivuvAzuv::SkinsDaViatura> catalogue = makeAsset<ZavivuvAzuv::SkinsDaViatura>();
        const Color guard = Color::hex(0x1f3f8f), grey = Color::hex(0x6d737b), black = Color::hex(0x17191d);
        catalogue->Skins = {
            {"original", "BRANCA", Resources::load<Texture>(kMouldPath)},
            {"guarda", "AZUL DA GUARDA",
             livery("guarda", {guard, kWhite, Color::hex(0xf2b705), kGuard, guard, kCity, kWhite, "153"})},
            {"tatica", "CINZA TÁTICA",
             livery("tatica", {grey, black, Color::hex(0xe8c21a), kPolice, kWhite, kTactical, black, "190"})},
            // Unmarked: the plain paint and nothing on it.
            {"descaracterizada", "PRETA",
             livery("descaracterizada", {black, std::nullopt, black, "", black, "", black, ""})},
        };
        return catalogue;
    });
}

} // namespace content
