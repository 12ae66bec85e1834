// Nothing in this file is translated: it paints pictures, and its texts are their names and the hashes' seeds.
#include "game/phone/apps/cnh/DesenhosDaCnh.h"

#include "engine/core/Hash.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "game/phone/shell/Pintura.h"

#include <numbers>

namespace KelsaCnh {
namespace {

using KelsaCelular::Pintura::Pixel;

constexpr float k_Pi = std::numbers::pi_v<float>;

// Each fixed picture is painted at its first request and handed out again until Zerar empties it.
Static<Asset<Sprite>> s_Icone;
Static<Asset<Sprite>> s_Cartao;
Static<Asset<Sprite>> s_Bandeira;
Static<Asset<Sprite>> s_Moldura;
Static<Asset<Sprite>> s_Moto;
Static<Asset<Sprite>> s_Carro;
Static<Asset<Texture>> s_Silhueta;
// One picture per licence number. The transparent comparison lets a string_view be looked up
// without building a string first.
Static<std::map<std::string, Asset<Texture>, std::less<>>> s_Qrs;
Static<std::map<std::string, Asset<Sprite>, std::less<>>> s_Assinaturas;

// Signed distances, negative inside.

float CaixaRedonda(Vec2 p, Vec2 centro, Vec2 meia, float raio) {
    // A radius beyond the smaller half-size would turn the box inside out, so it is cut down to
    // that.
    raio = std::min(raio, std::min(meia.x, meia.y));
    // Folds the point into one quadrant around the inner corner. For a half-size of 60 and radius
    // 26, the centre gives q = (-34, -34) and a result of -34 - 26 = -60, the depth to the nearest
    // side.
    const Vec2 q(std::abs(p.x - centro.x) - meia.x + raio, std::abs(p.y - centro.y) - meia.y + raio);
    return std::min(std::max(q.x, q.y), 0.0f) + Vec2(std::max(q.x, 0.0f), std::max(q.y, 0.0f)).length() - raio;
}

float Circulo(Vec2 p, Vec2 centro, float raio) {
    return distance(p, centro) - raio;
}

// Projects the point on the line and clamps to the two ends. The tiny floor keeps the division
// defined when both ends coincide, and the result is then the distance to that point.
float Segmento(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float t = math::clamp01(dot(p - a, ab) / std::max(ab.lengthSquared(), 0.000001f));
    return distance(p, a + ab * t);
}

float Traco(Vec2 p, Vec2 a, Vec2 b, float meiaLargura) {
    return Segmento(p, a, b) - meiaLargura;
}

// Measures from the ring's middle line: radius 10.5 with half-width 2 covers from 8.5 to 12.5.
float Anel(Vec2 p, Vec2 centro, float raio, float meiaLargura) {
    return std::abs(distance(p, centro) - raio) - meiaLargura;
}

// Zero exactly on the outline but only an approximation elsewhere. With radii 25 and 30, one pixel
// above the top gives 25 * (31/30 - 1), about 0.83 and not 1, close enough for the soft edge.
float Elipse(Vec2 p, Vec2 centro, Vec2 raios) {
    return std::min(raios.x, raios.y) * (Vec2((p.x - centro.x) / raios.x, (p.y - centro.y) / raios.y).length() - 1);
}

/// A one-pixel soft edge.
float Cobre(float distancia) {
    return math::clamp01(0.5f - distancia);
}

/// Straight alpha: `cima`, as much as it covers, over `baixo`.
Color Sobre(Color cima, float cobertura, Color baixo) {
    const float a = cima.a * cobertura;
    if (a <= 0) return baixo;
    const float fora = a + baixo.a * (1 - a);
    if (fora <= 0.00001f) return Color(0, 0, 0, 0);
    const auto canal = [&](float c, float b) { return (c * a + b * baixo.a * (1 - a)) / fora; };
    return {canal(cima.r, baixo.r), canal(cima.g, baixo.g), canal(cima.b, baixo.b), fora};
}

/// Towards a colour, keeping the alpha.
Color Puxar(Color de, Color para, float t) {
    const Color c = lerp(de, para, t);
    return {c.r, c.g, c.b, de.a};
}

// The callers take the distance from a value to its nearest whole number, 0 to 0.5, to draw evenly
// repeated lines.
float Perto(float t) {
    return float(std::nearbyint(t));
}

/// Centre of pixel (c, r), with r from the bottom.
Vec2 Centro(int c, int r) {
    return {float(c) + 0.5f, float(r) + 0.5f};
}

// Clamping keeps the filter from mixing the opposite edge into the border pixels.
Asset<Texture> NovaTextura(Image imagem, std::string nome, TextureFilter filtro = TextureFilter::Bilinear) {
    const Asset<Texture> textura = Texture::create(
        std::move(imagem), {.filter = filtro, .wrap = TextureWrap::Clamp, .mipmaps = false, .keepPixels = false});
    textura->setName(std::move(nome));
    return textura;
}

Asset<Sprite> NovoSprite(Asset<Texture> textura, std::string nome, Insets borda = {}) {
    Asset<Sprite> sprite = Sprite::create(std::move(textura), borda);
    sprite->setName(std::move(nome));
    return sprite;
}

// Calls the painter once per pixel, with the column and the row counted from the bottom, as Centro
// expects.
template <class F> Image Pintar(int largura, int altura, F&& pixel) {
    Image imagem(largura, altura);
    for (int r = 0; r < altura; ++r)
        for (int c = 0; c < largura; ++c) imagem.at(c, r) = Pixel(pixel(c, r));
    return imagem;
}

/// White, as opaque as the shape covers; the row's image tints it.
Asset<Sprite> Glifo(std::string nome, float (*distancia)(Vec2)) {
    Image imagem = Pintar(64, 64, [&](int c, int r) { return Color(1, 1, 1, Cobre(distancia(Centro(c, r)))); });
    return NovoSprite(NovaTextura(std::move(imagem), nome), nome + " (desenhado)");
}

// Shapes are joined by taking the smallest distance, on the 64-pixel canvas that Glifo paints. A
// new part must go through the same minimum, or it would replace the drawing so far.
float DaMoto(Vec2 p) {
    const Vec2 tras{14, 18}, frente{50, 18};
    float d = std::min(Anel(p, tras, 10.5f, 2), Anel(p, frente, 10.5f, 2));
    d = std::min({d, Circulo(p, tras, 2.6f), Circulo(p, frente, 2.6f)});
    d = std::min({d, Traco(p, tras, {28, 27}, 2), Traco(p, {30, 30}, {44, 37}, 2.2f)});
    d = std::min(d, CaixaRedonda(p, {32, 26}, {7, 5.5f}, 2.5f));
    d = std::min({d, Traco(p, frente, {43, 41}, 2), Traco(p, {39, 43.5f}, {49, 43.5f}, 2)});
    return std::min(d, Traco(p, {19, 34}, {41, 36}, 3.4f));
}

// Joins with the minimum and cuts with the maximum of the negated shape, so the order counts: the
// windows are taken out of the finished body.
float DoCarro(Vec2 p) {
    float d = std::min(CaixaRedonda(p, {32, 26}, {28, 8.5f}, 5), CaixaRedonda(p, {31, 37.5f}, {15, 8}, 6.5f));
    for (const Vec2 janela : {Vec2(24.5f, 38.5f), Vec2(38, 38.5f)})
        d = std::max(d, -CaixaRedonda(p, janela, {5.5f, 4}, 2));
    for (const Vec2 roda : {Vec2(17, 18), Vec2(47, 18)}) {
        // The arch is cut at 9.8 before the wheel is added at 7.5, which leaves a gap of 2.3
        // around the tyre. Done the other way round, the cut would remove the wheel.
        d = std::max(d, -Circulo(p, roda, 9.8f));
        const float r = distance(p, roda);
        // Keeps the band between 2.5 and 7.5 from the hub, so the wheel has a hole in its middle.
        d = std::min(d, std::max(r - 7.5f, 2.5f - r));
    }
    return d;
}

Color Hexa(uint32_t rgb) {
    return Color::hex(rgb);
}

} // namespace

// The code and the signature draw their seeds from this hash, so the same number gives the same
// picture in each session.
uint32_t DesenhosDaCnh::Fnv(std::string_view texto) {
    return fnv32OfUtf16(texto);
}

Asset<Sprite> DesenhosDaCnh::Icone() {
    if (*s_Icone) return s_Icone;
    Image imagem = Pintar(120, 120, [](int c, int r) {
        const Vec2 p = Centro(c, r);
        const float d = CaixaRedonda(p, {60, 60}, {60, 60}, 26);
        const float a = Cobre(d);
        Color fundo = lerp(Hexa(0x0C5429), Hexa(0x26A659), math::clamp01(p.y / 120));
        fundo = lerp(fundo, Color::white(), math::clamp01((p.y - 70) / 50) * 0.1f);
        fundo = lerp(fundo, Hexa(0x083D1D), math::clamp01(d + 2.5f) * 0.55f);
        // The shadow lies 3.5 lower than the card and fades over six pixels: full 3 inside its
        // edge, nothing 3 outside.
        const float d2 = CaixaRedonda(p, {60, 53.5f}, {41, 28}, 8);
        fundo = Sobre(Color(0, 0, 0, 0.3f), math::clamp01((3 - d2) / 6), fundo);

        const float k = Cobre(CaixaRedonda(p, {60, 57}, {41, 28}, 8));
        Color cartao = lerp(Hexa(0xE8F3DA), Hexa(0xFBF6DA), math::clamp01((p.x - 19) / 82));
        // The yellow is laid after the green and starts 2.5 higher, so the green remains as a thin
        // line beneath it.
        cartao = lerp(cartao, Hexa(0x1D6B39), math::clamp01(p.y - 69));
        cartao = lerp(cartao, Hexa(0xF2C230), math::clamp01(p.y - 71.5f));
        const float foto = Cobre(CaixaRedonda(p, {37, 50.5f}, {11, 13.5f}, 3));
        cartao = lerp(cartao, Hexa(0x2B8A4C), foto);
        const float pessoa = Cobre(std::min(Circulo(p, {37, 54}, 4.8f), Circulo(p, {37, 39.5f}, 8.5f)));
        // Multiplying by the photo's coverage clips the shoulders, whose circle reaches down to 31
        // while the photo ends at 37.
        cartao = lerp(cartao, Hexa(0xE8F3DA), pessoa * foto);
        for (const auto& [de, ate] :
             {std::pair{Vec2(56, 61), Vec2(90, 61)}, {Vec2(56, 51.5f), Vec2(85, 51.5f)}, {Vec2(56, 42), Vec2(77, 42)}})
            cartao = lerp(cartao, Hexa(0x2E6B3A), Cobre(Traco(p, de, ate, 1.9f)) * 0.85f);
        Color tudo = Sobre(cartao, k, fundo);
        // The icon's rounded outline is applied last, so it cuts the background, shadow and card
        // together.
        tudo.a *= a;
        return tudo;
    });
    return *s_Icone = NovoSprite(NovaTextura(std::move(imagem), "CNH icone"), "app_cnh (desenhado)");
}

Asset<Sprite> DesenhosDaCnh::Cartao() {
    if (*s_Cartao) return s_Cartao;
    // The card is laid out in interface units and painted at k_Nitidez pixels per unit, so the
    // sizes below are in units unless they use p.
    const int largura = math::roundToInt(LarguraDoCartao * k_Nitidez);
    const int altura = math::roundToInt(AlturaDoCartao * k_Nitidez);
    // The waves' sines of the column, taken apart by the angle sum so that each column computes them once.
    std::vector<float> senos(static_cast<size_t>(largura)), cossenos(static_cast<size_t>(largura));
    for (int c = 0; c < largura; ++c) {
        const float u = (float(c) + 0.5f) / k_Nitidez;
        senos[size_t(c)] = std::sin(0.05f * u);
        cossenos[size_t(c)] = std::cos(0.05f * u);
    }
    const float raio = std::min({largura / 2.0f, altura / 2.0f, 27.0f});
    Image imagem = Pintar(largura, altura, [&](int c, int r) {
        const Vec2 p = Centro(c, r);
        const float u = p.x / k_Nitidez;
        // Rows count from the bottom but the layout is measured from the top, so the height is
        // flipped here.
        const float v = (float(altura) - p.y) / k_Nitidez;
        const float a = Cobre(CaixaRedonda(p, {largura / 2.0f, altura / 2.0f}, {largura / 2.0f, altura / 2.0f}, raio));

        const float s = math::clamp01(u / LarguraDoCartao);
        Color cabeca = lerp(Hexa(0x17592F), Hexa(0x2A8C4C), s);
        const float w = (v + 0.7f * u) / 7;
        cabeca = lerp(cabeca, Hexa(0x44AD66), math::clamp01(1.2f - 10.5f * std::abs(w - Perto(w))) * 0.16f);
        cabeca = lerp(cabeca, Hexa(0x0F4423), math::clamp01((v - 38) / 24) * 0.28f);
        cabeca = lerp(cabeca, Hexa(0xF2C230), math::clamp01((v - FimDoCabecalho) * 1.5f + 0.5f));

        const float l = math::clamp01((v - FimDaLinhaAmarela) * 1.5f + 0.5f);
        Color corpo = lerp(Hexa(0xDCEDCB), Hexa(0xF5EFC4), math::clamp01((v - 66) / 234 * 0.15f + s * 0.85f));
        const float sinU = senos[size_t(c)], cosU = cossenos[size_t(c)];
        const float sinV = std::sin(0.012f * v), cosV = std::cos(0.012f * v);
        const float sinV2 = std::sin(0.012f * v + 2.1f), cosV2 = std::cos(0.012f * v + 2.1f);
        // With the sines taken apart, this is v + 5.5 * sin(0.05u + 0.012v), in periods of 6.5
        // units. The next line uses sin(0.012v + 2.1 - 0.05u), so the second set of waves leans
        // the other way and crosses the first.
        const float w1 = (v + 5.5f * (sinU * cosV + cosU * sinV)) / 6.5f;
        const float w2 = (v + 5.5f * (sinV2 * cosU - cosV2 * sinU)) / 6.5f;
        const float ondas = math::clamp01(1.1f - 9.75f * std::abs(w1 - Perto(w1))) * 0.22f +
                            math::clamp01(1.1f - 9.75f * std::abs(w2 - Perto(w2))) * 0.16f;
        corpo = lerp(corpo, Hexa(0x8DB98A), std::min(ondas, 1.0f));
        const float rho = Vec2(u - 372, v - 182).length();
        // The rosette fades to nothing at radius 112, so the angle is computed only inside it and
        // no edge shows where the test stops.
        if (rho < 112) {
            const float theta = std::atan2(v - 182, u - 372);
            const float w3 = (rho + 4.5f * std::sin(14 * theta) + 2.5f * std::sin(0.05f * rho + 5 * theta)) / 5;
            corpo = lerp(corpo, Hexa(0x93BF86),
                         math::clamp01((1 - rho / 112) * math::clamp01(1.1f - 7.5f * std::abs(w3 - Perto(w3))) * 0.3f));
        }
        // The absolute value below keeps just the outline of this box, which runs from 6 to 462
        // across and from 72 to 294 down.
        const float moldura = CaixaRedonda({u, v}, {234, 183}, {228, 111}, 12);
        corpo = lerp(corpo, Hexa(0x9CBF8C), math::clamp01(1.2f - std::abs(1.5f * moldura)) * 0.55f);

        Color cor = lerp(cabeca, corpo, l);
        // The colours are mixed as if opaque, and the rounded corners go into the alpha at the
        // end.
        cor.a = a;
        return cor;
    });
    return *s_Cartao = NovoSprite(NovaTextura(std::move(imagem), "CNH cartao"), "CNH cartao (desenhado)");
}

Asset<Sprite> DesenhosDaCnh::Bandeira() {
    if (*s_Bandeira) return s_Bandeira;
    Image imagem = Pintar(92, 64, [](int c, int r) {
        const Vec2 p = Centro(c, r);
        const Vec2 meio{46, 32};
        // The white base fixes the alpha; the later layers go through Puxar, which leaves it
        // alone, so none can spill past the rounded edge.
        Color cor(1, 1, 1, Cobre(CaixaRedonda(p, meio, {46, 32}, 6)));
        cor = Puxar(cor, Hexa(0x1E9E50), Cobre(CaixaRedonda(p, meio, {42, 28}, 3)));
        // The sum is 1 on the diamond's edge. The factor 19 turns its slope into roughly one unit
        // per pixel, so the edge is as soft as those drawn by Cobre.
        cor = Puxar(cor, Hexa(0xF8D21C),
                    math::clamp01(0.5f - 19 * (std::abs(p.y - 32) / 23 + std::abs(p.x - 46) / 36 - 1)));
        const float globo = Cobre(Circulo(p, meio, 13));
        cor = Puxar(cor, Hexa(0x23408E), globo);
        // The band is part of a large ring centred below the flag; the minimum with the globe's
        // coverage trims it to the circle.
        cor = Puxar(cor, Color::white(), std::min(Cobre(Anel(p, {40, -10}, 44, 2.2f)), globo));
        return cor;
    });
    return *s_Bandeira = NovoSprite(NovaTextura(std::move(imagem), "CNH bandeira"), "CNH bandeira (desenhada)");
}

Asset<Texture> DesenhosDaCnh::Silhueta() {
    if (*s_Silhueta) return s_Silhueta;
    Image imagem = Pintar(120, 160, [](int c, int r) {
        const Vec2 p = Centro(c, r);
        const float cabeca = Elipse(p, {60, 98}, {25, 30});
        const float pescoco = CaixaRedonda(p, {60, 62}, {10, 12}, 4);
        // The maximum cuts the ellipse flat at height 54, which gives level shoulders under the
        // neck.
        const float ombros = std::max(Elipse(p, {60, 12}, {56, 44}), p.y - 54);
        const Color fundo = lerp(Hexa(0xCBD3D8), Hexa(0xE4E9EC), math::clamp01(p.y / 160));
        return lerp(fundo, Hexa(0x98A4AB), Cobre(std::min({cabeca, pescoco, ombros})));
    });
    return *s_Silhueta = NovaTextura(std::move(imagem), "CNH foto vazia");
}

Asset<Sprite> DesenhosDaCnh::Moldura() {
    if (*s_Moldura) return s_Moldura;
    Image imagem = Pintar(64, 64, [](int c, int r) {
        const float d = CaixaRedonda(Centro(c, r), {32, 32}, {31, 31}, 14);
        // Covers the distances from -5 to 0, a band 5 pixels thick just inside the box's edge.
        return Color(1, 1, 1, Cobre(std::abs(d + 2.5f) - 2.5f));
    });
    // The borders of 20 contain the whole corner, which takes 1 pixel of margin and a radius of
    // 14, so slicing stretches straight sides alone.
    return *s_Moldura = NovoSprite(NovaTextura(std::move(imagem), "CNH moldura do carimbo"), "CNH moldura (desenhada)",
                                   Insets{20, 20, 20, 20});
}

Asset<Sprite> DesenhosDaCnh::Moto() {
    if (!*s_Moto) s_Moto = Glifo("CNH glifo moto", DaMoto);
    return s_Moto;
}

Asset<Sprite> DesenhosDaCnh::Carro() {
    if (!*s_Carro) s_Carro = Glifo("CNH glifo carro", DoCarro);
    return s_Carro;
}

// Paints a picture that looks like a QR code: the corner, alignment and timing marks are real
// shapes, but the other modules come from a generator seeded by the number and encode no readable
// text.
Asset<Texture> DesenhosDaCnh::Qr(std::string_view numero) {
    if (const auto feito = s_Qrs.find(numero); feito != s_Qrs.end()) return feito->second;
    constexpr int k_Modulos = 25, k_Margem = 2, k_Lado = k_Modulos + 2 * k_Margem;
    // 1 dark, 0 light, -1 still free.
    std::array<int8_t, k_Modulos * k_Modulos> modulos;
    modulos.fill(-1);
    const auto em = [&](int mx, int my) -> int8_t& { return modulos[size_t(my * k_Modulos + mx)]; };
    // The three corner marks. The loops run one module past the 7 by 7 square to write its light
    // margin, and the bounds test drops what falls off the grid.
    for (const auto& [x0, y0] : {std::pair{0, 0}, {18, 0}, {0, 18}})
        for (int my = y0 - 1; my <= y0 + 7; ++my)
            for (int mx = x0 - 1; mx <= x0 + 7; ++mx) {
                if (mx < 0 || my < 0 || mx >= k_Modulos || my >= k_Modulos) continue;
                // Counts square rings from the mark's centre: 0 and 1 are the dark core, 2 is
                // light, 3 dark and 4 the light margin.
                const int cheb = std::max(std::abs(mx - (x0 + 3)), std::abs(my - (y0 + 3)));
                em(mx, my) = cheb == 3 || cheb <= 1;
            }
    for (int my = 16; my <= 20; ++my)
        for (int mx = 16; mx <= 20; ++mx) {
            const int cheb = std::max(std::abs(mx - 18), std::abs(my - 18));
            em(mx, my) = cheb == 0 || cheb == 2;
        }
    // Alternating modules along row 6 and column 6, written only where a mark hasn't claimed the
    // cell.
    for (int i = 0; i < k_Modulos; ++i) {
        if (em(i, 6) < 0) em(i, 6) = i % 2 == 0;
        if (em(6, i) < 0) em(6, i) = i % 2 == 0;
    }
    // The lowest bit is forced on because the shifts below would keep a zero state at zero and
    // fill every free cell alike.
    uint32_t s = Fnv("QR|" + std::string(numero)) | 1u;
    for (int my = 0; my < k_Modulos; ++my)
        for (int mx = 0; mx < k_Modulos; ++mx) {
            if (em(mx, my) >= 0) continue;
            uint32_t t = s ^ (s << 13);
            t ^= t >> 17;
            // The module is read between the second and third shift, and the state moves on only
            // at free cells. Changing either would give existing numbers a different picture.
            em(mx, my) = (t & 4u) == 0;
            s = t ^ (t << 5);
        }
    Image imagem(k_Lado, k_Lado, Color32(255, 255, 255, 255));
    const Color32 escuro = Pixel(Hexa(0x13201A));
    // Module rows go down while image rows go up, so row 0 lands on 29 - 1 - 2 = 26, below the two
    // light rows of the margin.
    for (int my = 0; my < k_Modulos; ++my)
        for (int mx = 0; mx < k_Modulos; ++mx)
            if (em(mx, my) == 1) imagem.at(mx + k_Margem, k_Lado - 1 - (my + k_Margem)) = escuro;
    // Nearest filtering keeps the modules' edges sharp when 29 pixels are enlarged.
    const Asset<Texture> textura = NovaTextura(std::move(imagem), "CNH QR", TextureFilter::Nearest);
    s_Qrs.emplace(std::string(numero), textura);
    return textura;
}

Asset<Sprite> DesenhosDaCnh::Assinatura(std::string_view numero) {
    if (const auto feita = s_Assinaturas.find(numero); feita != s_Assinaturas.end()) return feita->second;
    constexpr int k_Largura = 216, k_Altura = 60;
    // Ink strength per pixel, gathered before any colour is applied.
    std::vector<float> tinta(size_t(k_Largura * k_Altura), 0.0f);
    const auto tracar = [&](Vec2 a, Vec2 b, float largura) {
        // Limits the work to the stroke's surroundings; the extra pixel leaves room for the soft
        // edge.
        const float folga = largura / 2 + 1;
        const int c0 = std::max(0, int(std::floor(std::min(a.x, b.x) - folga)));
        const int c1 = std::min(k_Largura - 1, int(std::ceil(std::max(a.x, b.x) + folga)));
        const int r0 = std::max(0, int(std::floor(std::min(a.y, b.y) - folga)));
        const int r1 = std::min(k_Altura - 1, int(std::ceil(std::max(a.y, b.y) + folga)));
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                float& valor = tinta[size_t(r * k_Largura + c)];
                // Keeping the strongest value, instead of adding, stops joints and crossings from
                // turning darker than the stroke itself.
                valor = std::max(valor, math::clamp01(largura / 2 + 0.5f - Segmento(Centro(c, r), a, b)));
            }
    };

    const uint32_t h = Fnv("ASSINATURA|" + std::string(numero));
    // Different parts of the hash shape the stroke: a starting angle from 0 to 6.27, a slow sway
    // of 1.5 to 3.5 turns and loops of 5 to 8 turns.
    const float fase = float((h / 8) % 628) / 100;
    const float A = (float((h / 4096) % 3) + 1.5f) * 2 * k_Pi;
    const float B = (float(h % 4) + 5) * 2 * k_Pi;
    Vec2 antes;
    for (int i = 0; i < 360; ++i) {
        const float t = float(i) / 359;
        // Zero at both ends and 1 halfway, so the pen widens from 1.7 to 2.7 and the loops grow
        // from 0.55 of their height to the whole of it.
        const float w = std::sin(k_Pi * t);
        const Vec2 ponto(176 * t + 14 + 7.5f * std::cos(fase + B * t),
                         4 * std::sin(A * t) + 13 * (0.45f * w + 0.55f) * std::sin(fase + B * t) + 33);
        // The first point has no predecessor, so drawing starts with the second.
        if (i > 0) tracar(antes, ponto, w + 1.7f);
        antes = ponto;
    }
    // The underline runs back from x 196 to 30 in an arc 5 high, and its width thins to 1.4 at the
    // end.
    const auto floreio = [](float p) { return Vec2(196 - 166 * p, 5 * std::sin(k_Pi * p) + 14); };
    for (int j = 1; j <= 40; ++j)
        tracar(floreio(float(j - 1) / 40), floreio(float(j) / 40), (1 - float(j) / 40) * 0.9f + 1.4f);

    const Color azul = Hexa(0x1F2F6B);
    Image imagem(k_Largura, k_Altura);
    // The blue is the same in each pixel and only the alpha follows the ink, so the filter finds
    // no other colour to blend in at the edges.
    for (int r = 0; r < k_Altura; ++r)
        for (int c = 0; c < k_Largura; ++c)
            imagem.at(c, r) = Pixel(Color(azul.r, azul.g, azul.b, 0.92f * tinta[size_t(r * k_Largura + c)]));
    const Asset<Sprite> sprite =
        NovoSprite(NovaTextura(std::move(imagem), "CNH assinatura"), "CNH assinatura (desenhada)");
    s_Assinaturas.emplace(std::string(numero), sprite);
    return sprite;
}

void DesenhosDaCnh::Zerar() {
    // Goes through pointers so that the assignment empties the statics themselves; the next
    // request for each picture then paints it again.
    for (Static<Asset<Sprite>>* sprite : {&s_Icone, &s_Cartao, &s_Bandeira, &s_Moldura, &s_Moto, &s_Carro})
        **sprite = Asset<Sprite>();
    *s_Silhueta = Asset<Texture>();
    s_Qrs.clear();
    s_Assinaturas.clear();
}

} // namespace KelsaCnh
