/*
 * Paints square sprites pixel by pixel and keeps them by name. `PorPixel` paints before it
 * returns, while `Silhueta` and `IconeDeApp` go through `PorPixelAdiante`, which hands the
 * painting to the texture as a closure. Both ways end in `Guardar`, which names and stores the
 * sprite. The shape tests at the end answer whether a point is inside, which suits the functions
 * that `Silhueta` and `IconeDeApp` sample several times in each pixel.
 */
#include "game/phone/shell/Pintura.h"

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

namespace KelsaCelular::Pintura {
namespace {

constexpr int k_LadoDaSilhueta = 64;
constexpr int k_LadoDoIcone = 120;
constexpr float k_RaioDoIcone = 26;

// The name alone is the key: asking again with another size, colour or shape returns the first
// sprite.
Static<std::map<std::string, Asset<Sprite>>> s_Feitos;

/// The middle of cell `i` of a pixel cut into `porLado` by `porLado`.
Vec2 Amostra(Vec2 pixel, int i, int porLado) {
    // Cell 6 of a 4 by 4 cut is column 2, row 1, so its middle lies at (0.625, 0.375) in the
    // pixel.
    return pixel + Vec2(i % porLado + 0.5f, i / porLado + 0.5f) / float(porLado);
}

bool NoQuadradoRedondo(Vec2 p) {
    constexpr float meio = k_LadoDoIcone / 2.0f;
    // How far a coordinate passes the inner square, whose half side is 60 - 26 = 34. At (118, 60)
    // the excess is (24, 0), inside the radius of 26; at (118, 118) it is (24, 24), about 33.9
    // long, so the corner is cut.
    const auto fora = [](float v) { return std::max(std::abs(v - meio) - (meio - k_RaioDoIcone), 0.0f); };
    return Vec2(fora(p.x), fora(p.y)).lengthSquared() <= math::square(k_RaioDoIcone);
}

constexpr TextureOptions k_Opcoes{
    .filter = TextureFilter::Bilinear, .wrap = TextureWrap::Clamp, .mipmaps = false, .keepPixels = false};

Image Pintar(int lado, const std::function<Color32(Vec2)>& pixel) {
    Image imagem(lado, lado);
    for (int y = 0; y < lado; ++y)
        for (int x = 0; x < lado; ++x) imagem.at(x, y) = pixel({x, y});
    return imagem;
}

Asset<Sprite> Guardar(const std::string& nome, const Asset<Texture>& textura, std::string_view nomeDaTextura) {
    textura->setName(std::string(nomeDaTextura.empty() ? nome : nomeDaTextura));
    Asset<Sprite>& feito = s_Feitos[nome];
    feito = Sprite::create(textura);
    feito->setName(nome);
    return feito;
}

/// For a `pixel` that reads nothing but its argument: painted on a worker from here, since every app's icon is made
/// as the city wakes, long before the phone first shows it.
Asset<Sprite> PorPixelAdiante(const std::string& nome, int lado, std::function<Color32(Vec2)> pixel,
                              std::string_view nomeDaTextura = {}) {
    if (const Asset<Sprite>& feito = s_Feitos[nome]) return feito;
    const Asset<Texture> textura = Texture::createPacked(
        lado, lado, [lado, pixel = std::move(pixel)]() -> Result<Image> { return Pintar(lado, pixel); }, k_Opcoes);
    textura->prepare();
    return Guardar(nome, textura, nomeDaTextura);
}

} // namespace

Asset<Sprite> PorPixel(const std::string& nome, int lado, const std::function<Color32(Vec2)>& pixel,
                       std::string_view nomeDaTextura) {
    if (const Asset<Sprite>& feito = s_Feitos[nome]) return feito;
    return Guardar(nome, Texture::create(Pintar(lado, pixel), k_Opcoes), nomeDaTextura);
}

Color32 Pixel(Color cor) {
    const auto canal = [](float v) { return math::roundToInt(math::clamp01(v) * 255); };
    return {canal(cor.r), canal(cor.g), canal(cor.b), canal(cor.a)};
}

Asset<Sprite> Silhueta(const std::string& nome, bool (*dentro)(Vec2)) {
    return PorPixelAdiante(nome, k_LadoDaSilhueta, [dentro](Vec2 pixel) {
        int cobertas = 0;
        for (int i = 0; i < 16; ++i) cobertas += dentro(Amostra(pixel, i, 4));
        // Multiplies before dividing, to keep the integer fraction: 8 of 16 samples give an alpha
        // of 127, and 16 give 255.
        return Color32(255, 255, 255, cobertas * 255 / 16);
    });
}

Asset<Sprite> IconeDeApp(const std::string& nome, std::string_view nomeDaTextura, Color deCima, Color deBaixo,
                         std::optional<Color> (*figura)(Vec2)) {
    const auto pintar = [=](Vec2 pixel) {
        Color soma;
        for (int i = 0; i < 4; ++i) {
            const Vec2 p = Amostra(pixel, i, 2);
            // Samples outside the rounded square add nothing, yet the sum is still divided by
            // four, which softens the edge. The fade follows the height: y 30 of 120 is a quarter
            // of the way to `deCima`.
            if (NoQuadradoRedondo(p)) soma = soma + figura(p).value_or(lerp(deBaixo, deCima, p.y / k_LadoDoIcone));
        }
        return Pixel(soma * 0.25f);
    };
    return PorPixelAdiante(nome, k_LadoDoIcone, pintar, nomeDaTextura);
}

// Counts the edges crossed to the right of the point; an odd count means inside. It needs at least
// one vertex, because it starts from the last one to close the outline.
bool NoPoligono(Vec2 p, std::span<const Vec2> vertices) {
    bool dentro = false;
    Vec2 antes = vertices.back();
    for (const Vec2 atual : vertices) {
        // A level edge fails this test, so the division below never meets a zero height. A vertex
        // level with the point belongs to one side, so it is not counted twice where an outline
        // passes through it.
        const bool cruza = (p.y < antes.y) != (p.y < atual.y);
        if (cruza && p.x < atual.x + (p.y - atual.y) * (antes.x - atual.x) / (antes.y - atual.y)) dentro = !dentro;
        antes = atual;
    }
    return dentro;
}

bool NoConvexo(Vec2 p, std::span<const Vec2> vertices) {
    bool negativo = false, positivo = false;
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vec2 a = vertices[i], b = vertices[(i + 1) % vertices.size()];
        // The sign tells on which side of the edge the point lies, and zero means on its line.
        // Both signs together prove it outside, whichever way the vertices wind.
        const float lado = (p.y - a.y) * (b.x - a.x) - (p.x - a.x) * (b.y - a.y);
        negativo |= lado < 0;
        positivo |= lado > 0;
        if (negativo && positivo) return false;
    }
    return true;
}

bool Segmento(Vec2 p, Vec2 a, Vec2 b, float meiaLargura) {
    // Clamping to the ends gives the stroke round caps. The tiny minimum avoids dividing by zero
    // when `a` equals `b`, which leaves a disc.
    const float t = math::clamp01(dot(p - a, b - a) / std::max((b - a).lengthSquared(), 0.000001f));
    return (p - (a + (b - a) * t)).lengthSquared() <= math::square(meiaLargura);
}

// `raio` is the outer edge and the thickness grows inwards: 10 and 2 cover distances from 8 to 10.
bool Anel(Vec2 p, Vec2 centro, float raio, float espessura) {
    const float distancia = distance(p, centro);
    return distancia >= raio - espessura && distancia <= raio;
}

} // namespace KelsaCelular::Pintura
