#include "content/bikes/BikeTemplates.h"

#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "game/workshop/AdesivosDaMoto.h"
#include "game/workshop/ImagensDaVadarez.h"

namespace content {

namespace {

using KelsaVadarez::IndiceDeImagensDaMoto;

/// The pictures every bike's paint and stickers can take, drawn under assets/art/TexturasDaMoto.
Asset<IndiceDeImagensDaMoto> stickerCatalogue() {
    auto indice = makeAsset<IndiceDeImagensDaMoto>();
    indice->Imagens = {
        {"Chamas", "TexturasDaMoto/chamas", "", false},   {"Quadriculado", "TexturasDaMoto/quadriculado", "", false},
        {"Raio", "TexturasDaMoto/raio", "", false},       {"Número 77", "TexturasDaMoto/numero77", "", false},
        {"Estrela", "TexturasDaMoto/estrela", "", false}, {"Faixas", "TexturasDaMoto/faixas", "", false},
    };
    return indice;
}

/// What every sticker piece is drawn with: the picture's own transparency over the body, lit as the body is.
Asset<Material> stickerMaterial() {
    return Material::create(Shader::require("Kelsa/Vadarez/Adesivo"),
                            std::string(KelsaVadarez::AdesivosDaMoto::k_Material));
}

} // namespace

void installStickerCatalogue() {
    Resources::define<IndiceDeImagensDaMoto>(std::string(IndiceDeImagensDaMoto::NoResources), stickerCatalogue);
    Resources::define<Material>(std::string(KelsaVadarez::AdesivosDaMoto::k_Material), stickerMaterial);
}

} // namespace content
