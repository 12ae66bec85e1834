#include "content/town/look/TownMaterials.h"

#include "content/kit/Export.h"
#include "content/kit/KeptPictures.h"
#include "content/kit/PicturesLater.h"
#include "content/town/look/Paintings.h"
#include "engine/core/Jobs.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <atomic>

namespace content::town {
namespace {

static_assert(static_cast<int>(Surface::Stripes) == 16, "the town's shader lights awnings from below by this cell");
static_assert(static_cast<int>(Surface::Ground) == 7,
              "the town's shader keeps the wet film off the bare ground by this cell");

/// Only the levels that their size on screen asks for reach the chip.
constexpr TextureOptions kStreamed{.keepPixels = false, .streamed = true};

void paintCell(int cell, Painting& painting) {
    if (const int signs = cell - static_cast<int>(Surface::FirstSigns); signs >= 0) {
        paintSigns(signs, painting);
        return;
    }
    for (const auto paintKind : {paintMaterial, paintFacade, paintPicture, paintWear}) {
        paintKind(static_cast<Surface>(cell), painting);
    }
}

/// As toImage and paste, without the picture between them.
void pasteCell(Image& atlas, const Painter& cell, int x, int y) {
    const std::span<Color32> pixels = atlas.pixels();
    for (int row = 0; row < cell.height(); ++row) {
        const auto from = cell.pixels().begin() + ptrdiff_t(row) * cell.width();
        std::copy(from, from + cell.width(), pixels.begin() + ptrdiff_t(y + row) * atlas.width() + x);
    }
}

/// Only draws read the atlases: they are painted for their first draw, or once the game allows it.
std::vector<Asset<Texture>> paintedLater(std::span<const Texture::Later> forms,
                                         std::function<std::vector<Image>()> paint) {
    std::vector<Asset<Texture>> textures = Texture::createPackedTogether(forms, std::move(paint));
    paintWhenAllowed(textures);
    return textures;
}

Asset<Material> solidMaterial() {
    constexpr int kWidth = kAtlasColumns * kCellPixels, kHeight = kAtlasRows * kCellPixels;
    // The shader repeats one cell of the atlas along a unit of UV.
    constexpr TextureOptions kCells{.keepPixels = false, .streamed = true, .uvTexels = kCellPixels};
    const Texture::Later forms[] = {{kWidth, kHeight, kCells, TextureFormat::Rgb5A1},
                                    {kWidth, kHeight, kCells, TextureFormat::Pair}};
    const std::vector<Asset<Texture>> atlases = paintedLater(forms, [] {
        return keptPictures("town-atlas", 2, [] {
            Image colors(kWidth, kHeight);
            Image masks(kWidth, kHeight);
            // Each core paints cell after cell on one pair of pictures: a fresh pair for every cell, with the two
            // pictures between them and the atlas, was some 3 MB a cell mapped, faulted in and handed back.
            constexpr int kCells = kAtlasColumns * kAtlasRows;
            std::atomic<int> next = 0;
            Jobs::parallelFor(std::min(kCells, Jobs::coreCount()), [&](int) {
                Painting painting;
                for (int cell = next++; cell < kCells; cell = next++) {
                    painting.color.clear();
                    painting.mask.clear(Color::black());
                    paintCell(cell, painting);
                    const int x = cell % kAtlasColumns * kCellPixels;
                    const int y = cell / kAtlasColumns * kCellPixels;
                    pasteCell(colors, painting.color, x, y);
                    pasteCell(masks, painting.mask, x, y);
                }
            });
            // The colours carry the mask's blue, a flag, in their alpha, which nothing else reads, so that the mask
            // needs only two bytes a pixel and the colours two as well: the two atlases are the town's largest
            // pictures.
            const std::span<const Color32> maskPixels = masks.pixels();
            const std::span<Color32> colorPixels = colors.pixels();
            for (size_t i = 0; i < colorPixels.size(); ++i) colorPixels[i].a = maskPixels[i].b;
            return std::vector{std::move(colors), std::move(masks)};
        });
    });
    Asset<Material> material = Material::create(Shader::require("Town/Surface"), "Cidade");
    material->setBaseMap(atlases[0]);
    material->setTexture("_EmissionMap", atlases[1]);
    return material;
}

Asset<Material> cutoutMaterial() {
    constexpr int kWidth = kCutoutColumns * kCellPixels, kHeight = kCutoutRows * kCellPixels;
    const Texture::Later forms[] = {
        {kWidth, kHeight, {.wrap = TextureWrap::Clamp, .keepPixels = false, .streamed = true}}};
    const std::vector<Asset<Texture>> atlas = paintedLater(forms, [] {
        return keptPictures("town-cutouts", 1, [] {
            Image painted(kWidth, kHeight);
            Jobs::parallelFor(kCutoutCount, [&](int cell) {
                painted.paste(toImage(paintCutout(static_cast<Cutout>(cell))), cell % kCutoutColumns * kCellPixels,
                              cell / kCutoutColumns * kCellPixels);
            });
            return std::vector{std::move(painted)};
        });
    });
    Asset<Material> material = Material::lit("Folhagem", Color::white());
    material->setBaseMap(atlas[0]);
    material->setFloat("_Translucency", 0.35f);
    material->makeCutout();
    material->makeTwoSided();
    return material;
}

Asset<Material> crateMaterial() {
    Painting planks;
    paintMaterial(Surface::Planks, planks);
    Asset<Material> material = Material::lit("Madeira da caixa", Color::hex(0xc89a5c));
    material->setBaseMap(Texture::create(toImage(planks.color), kStreamed));
    return material;
}

} // namespace

TownMaterials TownMaterials::paint() {
    Asset<Material> lamp = Material::lit("Lente do semaforo", Color::grey(0.14f));
    lamp->setEmission(Color::black());
    return {solidMaterial(),
            cutoutMaterial(),
            Material::create(Shader::require("Town/Sea"), "Mar"),
            Material::create(Shader::require("Town/Surf"), "Faixa da praia"),
            lamp,
            crateMaterial()};
}

} // namespace content::town
