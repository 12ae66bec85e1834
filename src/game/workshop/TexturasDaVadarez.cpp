/*
 * Paints four tiling finish textures in code and works out the multiplier that brings a texture to
 * a wanted colour. Gerada fills one pixel at a time from the pattern functions and keeps the
 * result in s_Geradas. GanhoPara divides the wanted linear colour by the average from MediaLinear,
 * which is kept per texture in s_Medias. NoBoot empties both caches.
 */
#include "game/workshop/TexturasDaVadarez.h"

#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

#include <cmath>
#include <numbers>

namespace KelsaVadarez {

namespace {

Static<std::array<Asset<Texture>, 5>> s_Geradas;
Static<std::map<const Texture*, std::pair<Asset<Texture>, Color>>>
    s_Medias; ///< Holds the texture, so its address stays its own.

float P(float x, float y) {
    return math::perlin(x, y);
}

// Cells of 16 pixels alternate two by two along the diagonals, each shaded as a rounded thread.
// Pixel i = 0, j = 40 gives a = 2, so par is false, t = 8 and the value is 0.06 + 0.1 = 0.16. The
// pattern repeats every 4 cells and the texture has 16, so its edges meet.
Color Carbono(int i, int j) {
    const int a = i / 16 + j / 16;
    const bool par = (a / 2) % 2 == 0;
    const int t = par ? i % 16 : j % 16;
    const float base = par ? 0.10f : 0.06f;
    const float s = std::sin(std::numbers::pi_v<float> * float(t) / 16);
    const float valor = base + 0.1f * s * s;
    return {valor, valor, 1.05f * valor, 1};
}

Color Madeira(float u, float v) {
    const float a = 0.6f * P(3 * u, 12 * v) + 0.15f * P(20 * u, 60 * v);
    const float b = std::sin(std::numbers::pi_v<float> * (18 * v + 6 * a));
    const float t = math::clamp(0.3f * a + 0.7f * b * b, 0.0f, 1.0f);
    return {0.72f - 0.27f * t, 0.50f - 0.22f * t, 0.30f - 0.16f * t, 1};
}

Color Couro(float u, float v) {
    const float n = (0.6f * P(64 * u, 64 * v) + 0.4f * P(180 * u, 180 * v)) * 0.07f + 0.09f;
    return {1.1f * n, 0.95f * n, 0.9f * n, 1};
}

// The noise changes far faster along v than along u (400 against 2), which draws it out into
// streaks.
Color Aluminio(float u, float v) {
    const float n = (0.5f * P(2 * u, 400 * v) + 0.5f * P(8 * u, 900 * v)) * 0.18f + 0.62f;
    return {n, n, 1.02f * n, 1};
}

uint8_t Byte(float canal) {
    return uint8_t(math::roundToInt(math::clamp01(canal) * 255));
}

} // namespace

Asset<Texture> TexturasDaVadarez::Gerada(int acabamento) {
    if (acabamento < 1 || acabamento > 4) return nullptr;
    // The finish number is the index itself, so slot 0 of the five stays empty.
    Asset<Texture>& slot = s_Geradas[acabamento];
    if (slot) return slot;
    Image imagem(k_Tamanho, k_Tamanho);
    for (int i = 0; i < k_Tamanho; ++i)
        for (int j = 0; j < k_Tamanho; ++j) {
            const float u = float(j) / k_Tamanho, v = float(i) / k_Tamanho;
            const Color cor = acabamento == 1   ? Carbono(i, j)
                              : acabamento == 2 ? Madeira(u, v)
                              : acabamento == 3 ? Couro(u, v)
                                                : Aluminio(u, v);
            imagem.at(j, i) = {Byte(cor.r), Byte(cor.g), Byte(cor.b), Byte(cor.a)};
        }
    slot = Texture::create(
        std::move(imagem),
        {.filter = TextureFilter::Trilinear, .wrap = TextureWrap::Repeat, .mipmaps = true, .keepPixels = false});
    slot->setName(fmt::format("Vadarez acabamento {}", acabamento));
    return slot;
}

// Wanted 0.5 over an average of 0.25 gives 2. The floor of 0.02 prevents a division by zero on a
// black channel, and `teto` then caps the result: 0.5 over 0 gives 25, cut to 4 when the cap is 4.
float TexturasDaVadarez::Ganho(float desejado, float media, float teto) {
    return math::min(teto, desejado / math::max(media, 0.02f));
}

Color TexturasDaVadarez::MediaLinear(const Asset<Texture>& textura) {
    if (!textura) return Color::white();
    if (const auto guardada = s_Medias.find(textura.get()); guardada != s_Medias.end()) return guardada->second.second;
    Color media = Color::white();
    try {
        if (!Graphics::available()) throw std::runtime_error("sem placa de video");
        const Asset<RenderTexture> alvo = RenderTexture::create(
            16, 16, {.filter = TextureFilter::Bilinear, .wrap = TextureWrap::Clamp, .mipmaps = false});
        Graphics::blit(*textura, *alvo);
        const Result<Image> lida = alvo->read();
        if (!lida) throw std::runtime_error(lida.error());
        // The textures hold painted colours, which the shaders take to linear before they shade.
        double r = 0, g = 0, b = 0;
        const int pixels = math::max(1, lida->width() * lida->height());
        for (int y = 0; y < lida->height(); ++y)
            for (int x = 0; x < lida->width(); ++x) {
                const Color linear = Color(lida->at(x, y)).toLinear();
                r += linear.r, g += linear.g, b += linear.b;
            }
        media = {float(r / pixels), float(g / pixels), float(b / pixels), 1};
    } catch (const std::exception& erro) {
        Log::warning("[Vadarez] nao deu para medir a cor media de '{}': {}", textura->name(), erro.what());
        media = Color::white();
    }
    // A failed measurement is stored too, as white, so the warning is not repeated on each call.
    // With white as the average, the gain is simply the wanted colour, up to the cap.
    s_Medias[textura.get()] = {textura, media};
    return media;
}

Vec4 TexturasDaVadarez::GanhoPara(Color cor, const Asset<Texture>& textura, float teto) {
    const Color linear = cor.toLinear();
    if (!textura) return {linear.r, linear.g, linear.b, 1};
    const Color media = MediaLinear(textura);
    return {Ganho(linear.r, media.r, teto), Ganho(linear.g, media.g, teto), Ganho(linear.b, media.b, teto), 1};
}

void TexturasDaVadarez::NoBoot() {
    for (Asset<Texture>& slot : s_Geradas) slot = nullptr;
    s_Medias.clear();
}

} // namespace KelsaVadarez
