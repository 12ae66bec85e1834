#include "content/bikes/BikeTemplates.h"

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

} // namespace

void installStickerCatalogue() {
    Resources::define<IndiceDeImagensDaMoto>(std::string(IndiceDeImagensDaMoto::NoResources), stickerCatalogue);
}

} // namespace content
