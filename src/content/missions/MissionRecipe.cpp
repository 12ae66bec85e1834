// Nothing in this file is translated: it names resources.

#include "content/missions/MissionRecipe.h"

#include "content/kit/Export.h"
#include "content/kit/Painter.h"
#include "engine/audio/SoundClip.h"
#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"
#include "game/missions/motoca/SonsDaMissao.h"

namespace content {
namespace {

using KelsaMissaoMotoca::ReceitaDaMissao;

constexpr int kLado = 64;
constexpr float kRaio = 22;

Asset<SoundClip> som(std::string_view nome) {
    return Resources::load<SoundClip>("MissaoMotoca/Sons/" + std::string(nome));
}

/// The frame of the objective bar and the subtitle box: white, so that the bar's colour tints it, with a rim a shade
/// stronger than its body so that the dark glass has an edge against a dark street.
Asset<Sprite> canto() {
    Painter painter(kLado, kLado, Color::clear());
    painter.rect({0, 0}, {kLado, kLado}, Color::white(), kRaio);
    painter.shade([](Vec2 uv, Color cor) {
        const Vec2 p = uv * float(kLado);
        const Vec2 q = {std::abs(p.x - kLado / 2.f) - (kLado / 2.f - kRaio),
                        std::abs(p.y - kLado / 2.f) - (kLado / 2.f - kRaio)};
        const float dentro =
            kRaio - Vec2(std::max(q.x, 0.f), std::max(q.y, 0.f)).length() - std::min(std::max(q.x, q.y), 0.f);
        const float aro = math::clamp01(2.5f - dentro);
        return Color{1, 1, 1, cor.a * (0.86f + 0.14f * aro)};
    });
    const Asset<Texture> textura = toTexture(
        painter,
        {.filter = TextureFilter::Bilinear, .wrap = TextureWrap::Clamp, .mipmaps = false, .keepPixels = false});
    textura->setName("Canto da missao");
    Asset<Sprite> sprite = Sprite::create(textura, Insets::all(kRaio + 2));
    sprite->setName("Canto");
    return sprite;
}

Asset<ReceitaDaMissao> receita() {
    const Asset<ReceitaDaMissao> r = makeAsset<ReceitaDaMissao>();
    r->Corte = som("corte");
    r->CorteForte = som("corte_forte");
    r->Inicio = som("inicio");
    r->Conclusao = som("conclusao");
    r->Ambiente = som("mato");
    r->Maquina = som("maquina");
    r->Solda = som("solda");
    r->Faisca = som("faisca");
    r->Metal = som("metal");
    for (const char* ferramenta :
         {"ferramenta_catraca", "ferramenta_chave", "ferramenta_parafuso", "ferramenta_martelo"})
        r->Ferramentas.push_back(som(ferramenta));
    r->Caixa = som("caixa");
    r->Ar = som("ar");
    r->Partida = som("partida");
    r->MotorLigado = som("motor_ligado");
    r->Rangido = som("rangido");
    r->Dinheiro = som("dinheiro");
    r->Concluiu = som("concluiu");
    r->Riso = som("riso");
    r->Uau = som("uau");
    r->Canto = Resources::load<Sprite>(std::string(KelsaMissaoMotoca::SonsDaMissao::k_Canto));
    return r;
}

} // namespace

void installMissionRecipe() {
    Resources::define<ReceitaDaMissao>(std::string(ReceitaDaMissao::Caminho), receita);
    // Apart from the recipe, so that the objective bar can have its frame without the mission's sounds.
    Resources::define<Sprite>(std::string(KelsaMissaoMotoca::SonsDaMissao::k_Canto), canto);
}

} // namespace content
