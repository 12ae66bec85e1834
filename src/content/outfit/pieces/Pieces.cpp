#include "content/outfit/Outfit.h"

#include "engine/Prelude.h"

#include "content/kit/Shapes.h"
#include "content/people/People.h"
#include "content/people/body/Brushes.h"
#include "content/people/body/Parts.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/ByteFile.h"
#include "game/character/outfit/CustomizacaoDoPersonagem.h"

#include <cstring>

namespace content::outfit {
namespace {

using namespace content::people;
using KelsaPersonagem::IlhasDoBase;

/// The names that the body gives the material of each tile.
constexpr std::array<std::string_view, 7> kTileMaterials = {"Pele",    "Camiseta", "Calca",  "Tenis",
                                                            "Bermuda", "Jaqueta",  "Chinelo"};

constexpr Color rgb(uint32_t value) {
    return Color::hex(value);
}

/// A piece is modelled as the base body is, from the same reference body, so that it binds and paints alike.
struct PieceModel : Resource {
    Look look;
    PersonModel model;
};

enum class Piece { Jacket, BareTorso, Shorts, FlipFlops, ShortsAndFlipFlops };

struct PieceRecipe {
    Piece piece;
    const char* id;
    /// The tile whose material is the piece's own, and the tiles of the body that it covers.
    Tile own;
    std::vector<Tile> covers;
};

const PieceRecipe kPieces[] = {
    {Piece::Jacket, "Jaqueta", Tile::Jacket, {Tile::TShirt}},
    {Piece::BareTorso, "TroncoNu", Tile::Skin, {Tile::TShirt}},
    {Piece::Shorts, "Bermuda", Tile::Shorts, {Tile::Trousers}},
    {Piece::FlipFlops, "Chinelo", Tile::FlipFlops, {Tile::Trainers}},
    {Piece::ShortsAndFlipFlops, "BermudaChinelo", Tile::Shorts, {Tile::Trousers, Tile::Trainers}},
};

const Look& baseLook() {
    for (const Look& look : allLooks())
        if (look.id == "base") return look;
    throw std::logic_error("the base skin is missing");
}

Look lookOf(const PieceRecipe& recipe) {
    Look look = baseLook();
    look.id = recipe.id;
    // A riding jacket in charcoal with grey ribbing, navy board shorts with a pale side stripe, blue flip-flops with
    // white straps.
    look.top = {TopCut::Jacket, TopPattern::Plain, rgb(0x2a2d33), rgb(0x6b717b)};
    look.bottom = {BottomCut::Shorts, rgb(0x2a436e), rgb(0xe6e1d3)};
    look.shoes = {ShoeKind::FlipFlops, rgb(0x2c66c9), rgb(0xf4f4f1)};
    return look;
}

/// The few marks that keep a bare trunk from reading as a plain doll.
void addChestMarks(Figure& figure) {
    const Color mark = darkened(figure.look().face.skin, 0.32f);
    MeshBuilder marks = ellipsoid({0.011f, 0.011f, 0.0025f}, 10, 3).move({-0.094f, 1.4f, 0.131f});
    marks.add(ellipsoid({0.011f, 0.011f, 0.0025f}, 10, 3).move({0.094f, 1.4f, 0.131f}));
    marks.add(ellipsoid({0.007f, 0.009f, 0.002f}, 8, 3).move({0, 1.1f, 0.111f}));
    figure.addTinted(marks.tint(mark), rigidBinding(HumanBone::Chest));
}

PersonModel modelPiece(const PieceRecipe& recipe, const Look& look) {
    Figure figure(look);
    switch (recipe.piece) {
    case Piece::Jacket: addTop(figure); break;
    case Piece::BareTorso:
        figure.addBare(bareTrunk(look));
        addChestMarks(figure);
        break;
    case Piece::Shorts: addLegs(figure); break;
    case Piece::FlipFlops:
        // The ankles rise into the trousers' hem.
        figure.addBare(bareLeg(0.2f));
        addFootwear(figure);
        break;
    case Piece::ShortsAndFlipFlops:
        addLegs(figure);
        addFootwear(figure);
        break;
    }
    return figure.finish();
}

std::string modelPath(std::string_view id) {
    return "Personagem/Pecas/" + std::string(id);
}

Asset<PieceModel> pieceModel(std::string_view id) {
    return Resources::load<PieceModel>(modelPath(id));
}

/// The piece's material of one tile; none when it has no such tile.
Asset<Material> materialOf(const PersonModel& model, Tile tile) {
    for (const Asset<Material>& material : model.materials)
        if (material && material->name() == kTileMaterials[size_t(tile)]) return material;
    return {};
}

/// The body's own textures for its painted tiles, so that the shared materials cost no second copy of them.
Asset<Material> baseMaterial(Tile tile) {
    const Ref<SceneObject> base = Resources::loadTemplate("Personagens/base");
    const Ref<SkinnedMeshRenderer> body = base ? base->getInChildren<SkinnedMeshRenderer>(Inactive::Include) : nullptr;
    if (!body) return {};
    for (const Asset<Material>& material : body->materials())
        if (material && material->name() == kTileMaterials[size_t(tile)]) return material->copy();
    return {};
}

Asset<Material> sharedMaterial(Tile tile) {
    switch (tile) {
    case Tile::Shorts: return materialOf(pieceModel("Bermuda")->model, tile)->copy();
    case Tile::Jacket: return materialOf(pieceModel("Jaqueta")->model, tile)->copy();
    case Tile::FlipFlops: return materialOf(pieceModel("Chinelo")->model, tile)->copy();
    default: return baseMaterial(tile);
    }
}

void writeInt(std::vector<uint8_t>& bytes, int32_t value) {
    uint8_t raw[4];
    std::memcpy(raw, &value, 4);
    bytes.insert(bytes.end(), raw, raw + 4);
}

void writeFloat(std::vector<uint8_t>& bytes, float value) {
    uint8_t raw[4];
    std::memcpy(raw, &value, 4);
    bytes.insert(bytes.end(), raw, raw + 4);
}

/// The cut data: one rectangle over each covered tile, in a space eight tiles wide.
Asset<ByteFile> cutOf(const PieceRecipe& recipe) {
    auto file = makeAsset<ByteFile>();
    std::vector<uint8_t>& bytes = file->bytes;
    bytes = {'J', 'Q', 'T', '2'};
    writeInt(bytes, int32_t(recipe.covers.size()));
    constexpr float kInset = 0.0004f; // keeps the neighbouring tiles out of reach of rounding
    for (const Tile tile : recipe.covers) {
        const float left = float(tile) / 8 + kInset, right = float(int(tile) + 1) / 8 - kInset;
        bytes.push_back(4);
        for (const Vec2 corner : {Vec2(left, 0), Vec2(right, 0), Vec2(right, 1), Vec2(left, 1)}) {
            writeFloat(bytes, corner.x);
            writeFloat(bytes, corner.y);
        }
    }
    return file;
}

/// An island number a texel, in red; 255 where no island lies. Piece masks name a group outright, as 32 + group.
Asset<Texture> maskOf(const std::function<uint8_t(Vec2)>& island, int side) {
    Image image(side, side, Color32(255, 255, 255, 255));
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const uint8_t value = island({(x + 0.5f) / side, (y + 0.5f) / side});
            image.at(x, y) = Color32(value, value, value, 255);
        }
    }
    return Texture::create(
        std::move(image),
        {.filter = TextureFilter::Nearest, .wrap = TextureWrap::Clamp, .mipmaps = false, .keepPixels = false});
}

uint8_t baseIsland(Vec2 uv) {
    for (int index = 0; index < IlhasDoBase::Quantas; ++index) {
        const float* box = &IlhasDoBase::Caixa[size_t(index) * 4];
        if (uv.x >= box[0] && uv.y >= box[1] && uv.x <= box[2] && uv.y <= box[3]) return uint8_t(index);
    }
    return 255;
}

constexpr uint8_t kGroupOutright = 32;

} // namespace

void installPieces() {
    for (const PieceRecipe& recipe : kPieces) {
        Resources::define<PieceModel>(modelPath(recipe.id), [&recipe] {
            auto made = makeAsset<PieceModel>();
            made->look = lookOf(recipe);
            made->model = modelPiece(recipe, made->look);
            return made;
        });
        Resources::defineTemplate(recipe.id, [&recipe] {
            const Asset<PieceModel> piece = pieceModel(recipe.id);
            return createPerson(piece->look, piece->model);
        });
        Resources::define<Material>(std::string(recipe.id) + "Material",
                                    [&recipe] { return materialOf(pieceModel(recipe.id)->model, recipe.own)->copy(); });
        Resources::define<ByteFile>(std::string(recipe.id) + "Tira", [&recipe] { return cutOf(recipe); });
    }
    for (int tile = 0; tile < int(kTileMaterials.size()); ++tile)
        Resources::define<Material>("Personagem/Separadas/" + std::string(kTileMaterials[size_t(tile)]),
                                    [tile] { return sharedMaterial(Tile(tile)); });

    Resources::define<Texture>("Personagem/MascaraDoBase", [] { return maskOf(baseIsland, 256); });
    // Shorts take the trousers' picture, flip-flops theirs; the shorts with flip-flops start from the shorts' own
    // texture, so they are shorts throughout.
    Resources::define<Texture>("Personagem/MascaraBermuda", [] { return maskOf([](Vec2) { return 11; }, 16); });
    Resources::define<Texture>("Personagem/MascaraBermudaChinelo", [] { return maskOf([](Vec2) { return 11; }, 16); });
    Resources::define<Texture>("Personagem/MascaraChinelo",
                               [] { return maskOf([](Vec2) { return kGroupOutright + 6; }, 16); });
}

} // namespace content::outfit
