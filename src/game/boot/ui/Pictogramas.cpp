/*
 * Draws white pictograms in code and keeps each finished sprite under a key. A public method looks
 * in `s_Feitos` and, only on a miss, fills a Tela with lines and circles, whose coverage becomes
 * the alpha of a new texture. The pose functions give the limbs as segments on the same 128-pixel
 * square as the body.
 */
#include "game/boot/ui/Pictogramas.h"

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

namespace KelsaUI {
namespace {

constexpr int k_Lado = 128;

/// In pixels, y up.
struct Traco {
    Vec2 De, Ate;
};
using Tracos = std::vector<Traco>;

/// Coverage per pixel. Shapes merge by maximum, so their order does not matter.
class Tela {
public:
    explicit Tela(int lado) : m_Lado(lado), m_Alfa(size_t(lado) * lado) {}

    void Linha(Traco traco, float grossura) {
        const Vec2 rumo = traco.Ate - traco.De;
        // The floor avoids a division by zero when both ends are the same point, which then draws
        // a disc.
        const float quadrado = math::max(dot(rumo, rumo), 0.0001f);
        Pintar([&](Vec2 ponto) {
            // Clamping to the segment gives the line round ends, so that limbs meet without
            // notches.
            const Vec2 maisPerto = traco.De + rumo * math::clamp01(dot(ponto - traco.De, rumo) / quadrado);
            return grossura / 2 - (ponto - maisPerto).length();
        });
    }

    void Linhas(const Tracos& tracos, float grossura) {
        for (const Traco& traco : tracos) Linha(traco, grossura);
    }

    /// A ring, or with no thickness a disc.
    void Circulo(Vec2 centro, float raio, float grossura = 0) {
        Pintar([&](Vec2 ponto) {
            const float distancia = (ponto - centro).length();
            // The ring is centred on `raio`: a radius of 17 with a thickness of 4 covers distances
            // from 15 to 19.
            return grossura <= 0 ? raio - distancia : grossura / 2 - math::abs(distancia - raio);
        });
    }

    Asset<engine::Sprite> Sprite(std::string nome) const {
        Image imagem(m_Lado, m_Lado);
        // The colour is white throughout and only the alpha varies, which leaves the pictogram
        // free to be tinted.
        std::ranges::transform(m_Alfa, imagem.pixels().begin(),
                               [](float alfa) { return Color32(255, 255, 255, math::roundToInt(alfa * 255)); });
        const Asset<Texture> textura = Texture::create(
            std::move(imagem),
            {.filter = TextureFilter::Bilinear, .wrap = TextureWrap::Clamp, .mipmaps = false, .keepPixels = false});
        textura->setName(std::move(nome));
        return engine::Sprite::create(textura);
    }

private:
    /// `profundidade` says how far inside the shape a pixel lies.
    template <class Forma> void Pintar(Forma profundidade) {
        for (int y = 0; y < m_Lado; ++y)
            for (int x = 0; x < m_Lado; ++x) Por(x, y, math::clamp01(profundidade(Vec2(x, y)) + 0.5f));
    }

    void Por(int x, int y, float cobertura) {
        float& alfa = m_Alfa[size_t(y) * m_Lado + x];
        alfa = math::max(alfa, cobertura);
    }

    int m_Lado;
    std::vector<float> m_Alfa;
};

Static<std::unordered_map<std::string, Asset<Sprite>>> s_Feitos;

Tracos MembrosDaManobra(int indice) {
    // The same points as the ends of the trunk that Manobra draws: move one and the other must
    // follow, or the limbs come loose. MembrosDoEmote is tied to Emote in the same way.
    constexpr Vec2 ombro{70, 88}, quadril{62, 62};
    switch (indice) {
    case 0: return {{ombro, {86, 74}}, {ombro, {50, 112}}, {quadril, {52, 40}}};
    case 1: return {{ombro, {46, 114}}, {ombro, {96, 112}}, {quadril, {52, 40}}};
    case 2: return {{ombro, {86, 74}}, {ombro, {34, 24}}, {quadril, {54, 42}}};
    // The leg is bent here, in two pieces that meet at (50, 62).
    case 3: return {{ombro, {88, 78}}, {ombro, {52, 104}}, {quadril, {50, 62}}, {{50, 62}, {46, 52}}};
    default: return {{ombro, {86, 74}}, {ombro, {84, 72}}, {quadril, {52, 40}}};
    }
}

Tracos MembrosDoEmote(int indice) {
    constexpr Vec2 ombro{64, 92}, quadril{64, 56};
    // The index wraps round, so 7 draws the pose of 2, though each index is cached under its own
    // key.
    switch (indice % 5) {
    case 0: return {{ombro, {30, 106}}, {ombro, {98, 106}}, {quadril, {52, 16}}, {quadril, {76, 16}}};
    case 1: return {{ombro, {92, 120}}, {ombro, {38, 74}}, {quadril, {44, 18}}, {quadril, {86, 26}}};
    case 2: return {{ombro, {34, 122}}, {ombro, {94, 122}}, {quadril, {50, 16}}, {quadril, {78, 16}}};
    case 3:
        return {{ombro, {34, 86}}, {ombro, {94, 86}}, {quadril, {48, 18}}, {quadril, {86, 44}}, {{86, 44}, {92, 20}}};
    default: return {{ombro, {40, 68}}, {ombro, {88, 68}}, {quadril, {50, 16}}, {quadril, {78, 16}}};
    }
}

} // namespace

Asset<Sprite> Pictogramas::Manobra(int indice) {
    // A miss creates an empty entry, and the assignment at the end fills it through this
    // reference.
    Asset<Sprite>& feito = s_Feitos[fmt::format("manobra{}", indice)];
    if (feito) return feito;

    Tela tela(k_Lado);
    // The bike, then its rider.
    tela.Circulo({34, 40}, 17, 4);
    tela.Circulo({96, 40}, 17, 4);
    tela.Linhas({{{34, 40}, {62, 56}}, {{62, 56}, {96, 44}}, {{62, 56}, {84, 74}}}, 4);
    tela.Linha({{62, 62}, {70, 88}}, 5);
    tela.Circulo({75, 102}, 9);
    tela.Linhas(MembrosDaManobra(indice), 4);
    return feito = tela.Sprite(fmt::format("Manobra {}", indice));
}

Asset<Sprite> Pictogramas::Emote(int indice) {
    Asset<Sprite>& feito = s_Feitos[fmt::format("emote{}", indice)];
    if (feito) return feito;

    Tela tela(k_Lado);
    tela.Circulo({64, 108}, 11);
    tela.Linha({{64, 56}, {64, 92}}, 6);
    tela.Linhas(MembrosDoEmote(indice), 5);
    return feito = tela.Sprite(fmt::format("Emote {}", indice));
}

Asset<Sprite> Pictogramas::Nenhuma() {
    Asset<Sprite>& feito = s_Feitos["nenhuma"];
    if (feito) return feito;

    Tela tela(k_Lado);
    tela.Circulo({64, 64}, 40, 6);
    // The ends lie about 36.8 from the centre, just short of the ring's inner edge at 37; their
    // round caps close the gap.
    tela.Linha({{38, 38}, {90, 90}}, 6);
    return feito = tela.Sprite("Nenhuma");
}

} // namespace KelsaUI
