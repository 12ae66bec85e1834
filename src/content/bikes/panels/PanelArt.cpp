/*
 * Registers three panel textures by path, each with a loader that paints its image; the painting
 * function is captured by value, so the loader stays valid after define() returns.
 */
#include "content/bikes/panels/PanelArt.h"

#include "engine/render/Texture.h"
#include "game/hud/panels/ArteDaTiger.h"
#include "game/hud/panels/GlifosDaAfrica.h"

namespace content {

void installPanelArt() {
    const auto define = [](const char* path, Image (*paint)()) {
        Resources::define<Texture>(path, [paint] { return Texture::create(paint(), {.wrap = TextureWrap::Clamp}); });
    };
    define(KelsaPainel::GlifosDaAfrica::k_Folha, paintAfricaSheet);
    define(KelsaPainel::ArteDaTiger::k_Tela, paintTigerScreen);
    define(KelsaPainel::ArteDaTiger::k_Folha, paintTigerSheet);
}

} // namespace content
