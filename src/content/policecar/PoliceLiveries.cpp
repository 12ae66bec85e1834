#include "content/policecar/PoliceLiveries.h"

#include "engine/render/Image.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "game/police/vehicles/SkinDaViatura.h"

namespace content {
namespace {

/// The game tells a vehicle's paint by this material name.
constexpr const char* kPaintName = "cor_paint1";
constexpr const char* kMouldPath = "ZavivuvAzuv/SkinsDaViatura/remapblazer";

/// The paint's mould carries one finish across the whole body, so a livery is the colour the body takes.
Asset<Texture> flat(std::string name, uint32_t rgb) {
    const Asset<Texture> texture =
        Texture::create(Image(4, 4, Color32(Color::hex(rgb))), {TextureFilter::Bilinear, TextureWrap::Clamp, false});
    texture->setName(std::move(name));
    return texture;
}

} // namespace

void markLiveryPaint(SceneObject& car) {
    const Asset<Texture> mould = Resources::load<Texture>(kMouldPath);
    for (const Ref<Renderer>& renderer : car.getAllInChildren<Renderer>(Inactive::Include))
        for (const Asset<Material>& material : renderer->materials())
            if (material && material->name() == kPaintName) material->setBaseMap(mould);
}

void installPoliceLiveries() {
    Resources::define<Texture>(kMouldPath, [] { return flat("remapblazer", 0xffffff); });
    Resources::define<ZavivuvAzuv::SkinsDaViatura>(ZavivuvAzuv::SkinsDaViatura::NoResources, [] {
        Asset<ZavivuvAzuv::SkinsDaViatura> catalogue = makeAsset<ZavivuvAzuv::SkinsDaViatura>();
        catalogue->Skins = {
            {"original", "BRANCA", Resources::load<Texture>(kMouldPath)},
            {"guarda", "AZUL DA GUARDA", flat("guarda", 0x1f3f8f)},
            {"tatica", "CINZA TÁTICA", flat("tatica", 0x6d737b)},
            {"descaracterizada", "PRETA", flat("descaracterizada", 0x17191d)},
        };
        return catalogue;
    });
}

} // namespace content
