/*
 * Builds a gold advert button out of pictures and labels and animates it each frame. `Criar`
 * assembles the tree and stores the parts the component later moves; `onUpdate` then scales the
 * outer rectangle and slides the shine, while `modifyMesh` tints the image's vertices whenever its
 * mesh is rebuilt. Enabling and disabling request that rebuild, which is how the gradient appears
 * and disappears. The disc and triangle sprites are computed from distance formulas on first use
 * and shared by all buttons.
 */
#include "game/crime/BotaoDeAnuncioXJ6.h"

#include "game/crime/PainelDaXJ6.h"

#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "engine/ui/Masks.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"

#include <cmath>

namespace KelsaXJ6 {

namespace {

constexpr int k_Lado = 128;

Static<Asset<Sprite>> s_Circulo;
Static<Asset<Sprite>> s_Triangulo;

float DoCirculo(float u, float v) {
    return 0.5f - std::hypot(u - 0.5f, v - 0.5f);
}

// The smallest of the signed distances to the three sides, positive inside. The corners are (0.12,
// 0.94), (0.96, 0.5) and (0.12, 0.06); 0.9483 is the length of (0.44, 0.84) and turns the slanted
// sides' products into true distances.
float DoTriangulo(float u, float v) {
    return std::min({u - 0.12f, ((u - 0.12f) * -0.44f - (v - 0.94f) * 0.84f) / 0.9483f,
                     ((v - 0.5f) * 0.84f + (u - 0.96f) * -0.44f) / 0.9483f});
}

uint8_t Alfa(float e) {
    return uint8_t(int(255 * std::clamp(e * k_Lado + 0.5f, 0.0f, 1.0f)));
}

Asset<Sprite> Desenhar(const char* nome, float (*forma)(float, float)) {
    Image imagem(k_Lado, k_Lado);
    for (int i = 0; i < k_Lado; ++i)
        for (int j = 0; j < k_Lado; ++j) {
            const float u = (j + 0.5f) / k_Lado, v = (i + 0.5f) / k_Lado;
            // The image's rows count from the bottom, as v does.
            imagem.at(j, i) = Color32(255, 255, 255, Alfa(forma(u, v)));
        }
    TextureOptions opcoes;
    opcoes.filter = TextureFilter::Bilinear;
    opcoes.wrap = TextureWrap::Clamp;
    opcoes.mipmaps = false;
    opcoes.keepPixels = false;
    Asset<Texture> textura = Texture::create(std::move(imagem), opcoes);
    textura->setName(nome);
    Asset<Sprite> sprite = Sprite::create(textura, Insets{}, 100);
    sprite->setName(nome);
    return sprite;
}

/// A shape that shows a sprite over its colour.
Ref<Picture> Forma(std::string nome, const SceneEntity* pai, Vec2 posicao, Vec2 tamanho, Asset<Sprite> sprite,
                   Color cor) {
    const Ref<Picture> p = PainelDaXJ6::Imagem(std::move(nome), pai, posicao, tamanho, cor);
    if (sprite) p->setSprite(sprite);
    return p;
}

/// A line in the golden button's ink, in the owner's font when it gives one.
Ref<Label> Linha(std::string nome, std::string_view texto, const SceneEntity* pai, Vec2 posicao, Vec2 tamanho,
                 float corpo, bool centrado, const Asset<Font>& fonte) {
    const Ref<Label> l = PainelDaXJ6::Texto(std::move(nome), texto, pai, centrado, posicao, tamanho, corpo,
                                            BotaoDeAnuncioXJ6::TextoNoOuro);
    if (fonte) l->setFont(fonte);
    return l;
}

void Girar(const Ref<UiRect>& r, float graus) {
    r->transform()->setLocalRotation(Quat::euler(0, 0, graus));
}

} // namespace

Asset<Sprite> BotaoDeAnuncioXJ6::Circulo() {
    if (!*s_Circulo) *s_Circulo = Desenhar("Circulo do premiado", DoCirculo);
    return *s_Circulo;
}

Asset<Sprite> BotaoDeAnuncioXJ6::Triangulo() {
    if (!*s_Triangulo) *s_Triangulo = Desenhar("Play do premiado", DoTriangulo);
    return *s_Triangulo;
}

uint8_t BotaoDeAnuncioXJ6::AlfaDoCirculo(int coluna, int linha) {
    return Alfa(DoCirculo((coluna + 0.5f) / k_Lado, (linha + 0.5f) / k_Lado));
}

Ref<BotaoDeAnuncioXJ6> BotaoDeAnuncioXJ6::Criar(const SceneEntity* pai, float x, float y, float largura, float altura,
                                                std::string_view selo, Asset<Sprite> canto, float ppu,
                                                Asset<Font> fonte) {
    const float w = largura, h = altura;
    const Ref<UiRect> premiado = PainelDaXJ6::Ret("Premiado", pai, {x, y}, {w, h});
    const Ref<Picture> imagem = PainelDaXJ6::Imagem("Botao", premiado.get(), {}, {w, h}, Color::white());
    if (canto) imagem->setSliced(canto, ppu);
    // Clips the shine to the button's shape. The badge hangs from `premiado` instead, so it can
    // stick out past the corner and still pulse with the button.
    imagem->object()->add<SpriteMask>()->setShowsPicture(true);
    const Ref<Button> botao = ui::makeButton(imagem);
    const Ref<BotaoDeAnuncioXJ6> b = imagem->object()->add<BotaoDeAnuncioXJ6>();
    b->Pulso = premiado;
    b->Botao = botao;

    const Ref<Picture> reflexo = Forma("Reflexo", imagem.get(), {}, {46, h * 2.1f}, nullptr, {1, 1, 1, 0.38f});
    Girar(reflexo->uiRect(), -22);
    b->Reflexo = reflexo->uiRect();

    const float d = std::min(h - 22, 62.0f);
    const Ref<Picture> play =
        Forma("Play", imagem.get(), {-w / 2 + 48, 0}, {d, d}, Circulo(), {0.24f, 0.11f, 0, 0.92f});
    Forma("Triangulo", play.get(), {3, 0}, {d / 62 * 26, d / 62 * 28}, Triangulo(), Ouro);

    // Leaves 92 units on the left for the play disc and 70 on the right: w = 500 gives t = 338 and
    // colunaX = 11, a column from -158 to 180. A width of 162 or less leaves no room for text.
    const float t = w - 162, colunaX = -w / 2 + 92 + t / 2;
    b->Chamada = Linha("Chamada", "ASSISTIR ANÚNCIO", imagem.get(), {colunaX, h * 0.21f}, {t, 24}, 16, false, fonte);
    b->Valor = Linha("Valor", "", imagem.get(), {colunaX, h * -0.125f}, {t, 42}, 32, false, fonte);
    b->Valor->setBold(true);
    b->Valor->setWrap(false);
    b->Valor->setAutoSize(18, 32);

    const Ref<Picture> emblema = Forma("Selo " + std::string(selo), premiado.get(), {w / 2 - 18, h / 2 - 12}, {66, 66},
                                       Circulo(), Color::white());
    Girar(emblema->uiRect(), -12);
    Forma("Cor", emblema.get(), {}, {58, 58}, Circulo(), {0.91f, 0.16f, 0.25f, 1});
    // `size()` counts bytes: a two-character ASCII badge such as x2 gets size 25, x10 gets 21.
    const Ref<Label> textoDoSelo =
        Linha(std::string(selo), selo, emblema.get(), {0, 1}, {58, 40}, selo.size() < 3 ? 25.0f : 21.0f, true, fonte);
    textoDoSelo->setColor(Color::white());
    textoDoSelo->setBold(true);
    return b;
}

bool BotaoDeAnuncioXJ6::Animando() const {
    return Animar && (!Botao || Botao->interactable());
}

void BotaoDeAnuncioXJ6::onEnable() {
    Repintar();
    // Restarting the clock makes the shine begin a fresh sweep from the left.
    m_Inicio = Time::unscaledNow();
}

void BotaoDeAnuncioXJ6::onDisable() {
    Repintar();
}

// The image keeps its mesh until something changes it, so the gradient comes and goes only with a rebuild.
void BotaoDeAnuncioXJ6::Repintar() {
    if (const Ref<Picture> imagem = object()->get<Picture>()) imagem->markChanged();
}

void BotaoDeAnuncioXJ6::onUpdate() {
    const float t = Time::unscaledNow() - m_Inicio;
    const bool animando = Animando();
    if (Pulso) {
        // The sine is moved to 0..1, so the scale swings between 1 and 1.035, about once every
        // 1.12 s.
        const float escala = animando ? 1 + 0.035f * (std::sin(5.6f * t) + 1) / 2 : 1;
        Pulso->transform()->setLocalScale(Vec3::one() * escala);
    }
    if (Reflexo) {
        const Ref<UiRect> proprio = object()->get<UiRect>();
        // The shine travels from -c to c in the first 0.9 s of each 2.6 s, then waits at c. The
        // extra 60 puts both ends beyond the button's edges, where the mask applies: a width of
        // 500 gives c = 310. Without animation b = 1 parks it there too.
        const float c = (proprio ? proprio->rect().width / 2 : 0) + 60;
        const float b = animando ? std::clamp(std::fmod(t, 2.6f) / 0.9f, 0.0f, 1.0f) : 1;
        Reflexo->setPosition({b * 2 * c - c, 0});
    }
}

// The UI's mesh-modify hook (ModifyMesh) is the engine's modifyMesh, called whenever the image rebuilds its mesh.
void BotaoDeAnuncioXJ6::modifyMesh(UiMesh& mesh) {
    if (!isActiveAndEnabled() || mesh.vertices.empty()) return;
    float baixo = mesh.vertices.front().position.y, alto = baixo;
    for (const UiVertex& v : mesh.vertices) {
        baixo = std::min(baixo, v.position.y);
        alto = std::max(alto, v.position.y);
    }
    // The floor avoids dividing by zero when all vertices share one height.
    const float altura = std::max(alto - baixo, 0.001f);
    for (UiVertex& v : mesh.vertices) {
        const float t = std::clamp((v.position.y - baixo) / altura, 0.0f, 1.0f);
        const Color c = Base + (Topo - Base) * t;
        const Color32 dele = v.color;
        const auto canal = [](float a, uint8_t b) {
            return int(std::nearbyint(std::clamp(a * b / 255.0f, 0.0f, 1.0f) * 255));
        };
        // Multiplying by the vertex's own colour keeps the image's tint and fade: a green of 0.88
        // over 128 gives 113.
        v.color = Color32(canal(c.r, dele.r), canal(c.g, dele.g), canal(c.b, dele.b), canal(c.a, dele.a));
    }
}

} // namespace KelsaXJ6
