/*
 * Computes sprites in code and caches them by name. The three makers pass a size, a border and a
 * pixel function to Desenhar, which returns the cached sprite for a known name whatever the other
 * arguments are, so different shapes need different names.
 */
#include "game/hud/SpriteDesenhado.h"

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

#include <map>

namespace KelsaHud {
namespace {

Static<std::map<std::string, Asset<Sprite>>> s_Feitos;

template <class Pixel>
Asset<Sprite> Desenhar(const std::string& nome, int largura, int altura, float borda, Pixel pixel) {
    Asset<Sprite>& sprite = s_Feitos[nome];
    if (sprite) return sprite;
    const Asset<Texture> textura = Texture::create(
        largura, altura,
        {.filter = TextureFilter::Bilinear, .wrap = TextureWrap::Clamp, .mipmaps = false, .keepPixels = false});
    textura->setName(nome);
    for (int y = 0; y < altura; ++y)
        for (int x = 0; x < largura; ++x) textura->setPixel(x, y, pixel(Vec2(x, y)));
    sprite = Sprite::create(textura, Insets::all(borda));
    sprite->setName(nome);
    return sprite;
}

} // namespace

Color32 Branco(float opacidade) {
    return {255, 255, 255, math::roundToInt(math::clamp01(opacidade) * 255)};
}

Asset<Sprite> SpriteDesenhado(const std::string& nome, int largura, int altura, Color32 (*pixel)(Vec2)) {
    return Desenhar(nome, largura, altura, 0, pixel);
}

Asset<Sprite> SpriteDeCantos(const std::string& nome, int raio, int reto, float borda) {
    const int lado = 2 * raio + reto;
    return Desenhar(nome, lado, lado, borda, [=](Vec2 ponto) {
        // The nearest point of the inner square. With raio 10 and reto 4 that square runs from 10
        // to 13: pixel (0, 10) is 10 away and gets opacity 0.5, while the corner (0, 0) is 14.1
        // away and clamps to 0.
        const Vec2 noMiolo = minEach(maxEach(ponto, Vec2::one() * raio), Vec2::one() * (raio + reto - 1));
        return Branco(raio + 0.5f - distance(ponto, noMiolo));
    });
}

Asset<Sprite> SpriteDeCirculo(const std::string& nome, float raio) {
    return Desenhar(nome, 128, 128, 0, [=](Vec2 ponto) {
        // Pixels run from 0 to 127, so 63.5 is their middle.
        return Color32(255, 255, 255, int(math::clamp01(raio - distance(ponto, {63.5f, 63.5f})) * 255));
    });
}

} // namespace KelsaHud
