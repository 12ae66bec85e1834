#pragma once

#include "content/kit/Painter.h"
#include "content/people/body/Rig.h"
#include "engine/render/Image.h"

#include <map>

namespace engine {
class Material;
class Texture;
} // namespace engine

namespace content::people {

/// Each kind of surface has its own unit tile along u, its own sub-mesh and its own texture.
enum class Tile { Skin, TShirt, Trousers, Trainers, Shorts, Jacket, FlipFlops };

/// The colour at a point of the reference body.
using Paint = std::function<Color(Vec3)>;

/// What a renderer needs to draw one person.
struct PersonModel {
    Asset<Mesh> mesh;
    std::vector<Asset<Material>> materials;
    /// The hat, apart from the body so that a helmet or a balaclava can hide it; bound to the same bones and drawn
    /// with the body's skin material. Null without one.
    Asset<Mesh> headwear;
};

/// A person being put together from parts. Any thread may build one.
class Figure {
public:
    /// Without `paint` it bakes no picture, for a person whose pictures were kept from an earlier start.
    explicit Figure(const Look& look, bool paint = true);

    const Look& look() const { return m_look; }

    /// Adds a left half and its mirror image, and bakes `paint` into the tile under its UVs. Both halves share their
    /// texels, except on tops, which carry lettering: there the left half keeps to u below a half.
    void addPainted(MeshBuilder left, Tile tile, const Paint& paint, const Binding& binding = bodyBinding);
    /// Adds a left half and its mirror image in the colour of the skin.
    void addBare(MeshBuilder left, const Binding& binding = bodyBinding);
    /// Adds a part as it is, in the colours of its vertices.
    void addTinted(MeshBuilder part, const Binding& binding = bodyBinding);
    /// As `addTinted`, into the hat's own mesh.
    void addHeadwear(MeshBuilder part, const Binding& binding);

    PersonModel finish() const { return finish(pictures()); }
    /// With the pictures of its tiles, in the order that `pictures` gives them.
    PersonModel finish(std::vector<Image> pictures) const;
    /// With pictures that are made only when a material first wants its own: by a draw, or on the worker that
    /// `Texture::prepareTogether` starts for the model's base maps. `bake` gives them as `pictures` does, once for all.
    PersonModel finishLater(std::function<std::vector<Image>()> bake) const;
    /// One for each tile that the body uses, in the order of the tiles.
    std::vector<Image> pictures() const;
    size_t tileCount() const;

private:
    struct Bound {
        MeshBuilder mesh;
        std::vector<BoneWeights> weights;
    };

    void add(const MeshBuilder& part, Tile tile, const Binding& binding, Bound& into);
    void add(const MeshBuilder& part, Tile tile, const Binding& binding) { add(part, tile, binding, m_body); }
    Painter& canvas(Tile tile, Color background);
    PersonModel finish(MeshBuilder mesh, const std::vector<int>& tiles,
                       const std::function<Asset<Texture>(size_t index, Vec2i size)>& picture) const;
    MeshData meshData(const Bound& bound, MeshBuilder mesh) const;

    const Look& m_look;
    bool m_paint = true;
    Bound m_body;
    Bound m_headwear;
    std::map<Tile, Painter> m_canvases;
};

/// The islands of the skin's tile; what is left of it holds two plain swatches.
namespace skinIsland {
inline constexpr Vec2 kHead[] = {{0.01f, 0.4f}, {0.99f, 0.995f}};
inline constexpr Vec2 kHair[] = {{0.01f, 0.16f}, {0.99f, 0.38f}};
} // namespace skinIsland

/// Skins rows of points that run to the right and lie one above the other, leaving out the cells that `isHole` names.
/// UVs fill the unit square evenly by column and row, so texels are densest where the points are.
MeshBuilder gridOf(const std::vector<Path>& rows, const std::function<bool(int row, int column)>& isHole = {});

/// A point of a superellipse with radius 1: x is the sine of the angle and y its cosine when the exponent is 2.
Vec2 roundedSquare(float degrees, float exponent);

} // namespace content::people
