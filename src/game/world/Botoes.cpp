/*
 * Tells when the world's controls are blocked and draws simple sprites in memory, pixel by pixel,
 * from a colour function.
 */
#include "game/world/Botoes.h"

#include "engine/render/Texture.h"
#include "engine/ui/Ui.h"
#include "game/boot/Pausa.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/workshop/Vadarez.h"

namespace KelsaMundo {

bool JogoBloqueado() {
    return KelsaVadarez::Vadarez::Aberta() || KelsaControles::Pausa::Pausado() || Time::scale() <= 0;
}

Ref<Transform> AreaSeguraDe(Canvas& canvas) {
    return ui::node(&canvas, "Area segura")->add<KelsaUI::AreaSegura>()->transform();
}

Asset<Sprite> Desenhar(std::string nome, int lado, const std::function<Color(Vec2)>& cor) {
    Image imagem(lado, lado);
    for (int y = 0; y < lado; ++y) {
        for (int x = 0; x < lado; ++x) imagem.at(x, y) = cor({x + 0.5f, y + 0.5f});
    }
    // The pixels are not kept after the texture is made, so all drawing must be done by now.
    const Asset<Texture> textura =
        Texture::create(std::move(imagem), {.wrap = TextureWrap::Clamp, .keepPixels = false});
    textura->setName(std::move(nome));
    return Sprite::create(textura);
}

Asset<Sprite> Disco(std::string nome, int lado) {
    const float meio = lado / 2.0f;
    return Desenhar(std::move(nome), lado, [&](Vec2 ponto) {
        // With lado 64, a pixel 30.5 from the centre gets alpha 1, one at 31 gets 0.5 and one at
        // 31.5 gets 0.
        return Color::white().withAlpha(meio - 0.5f - distance(ponto, {meio, meio}));
    });
}

} // namespace KelsaMundo
