/*
 * Shows the wanted level and the arrest meter in an overlay, and draws the star they use. Montar
 * builds the canvas once, hidden; onLateUpdate then reads NivelDeProcura and Captura, fades the
 * whole group and sets colours and bar widths, without writing anything back to them. The star is
 * rasterised from a ten-point outline on first use and shared through a static sprite until
 * ZerarEstrela drops it.
 */
#include "game/police/pursuit/HudDaProcura.h"

#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiGroup.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/hud/VelocimetroSimples.h"
#include "game/jobs/services/RecursosDaConclusao.h"
#include "game/phone/photo/CameraDrone.h"
#include "game/police/Captura.h"
#include "game/police/NivelDeProcura.h"

namespace ZavivuvAzuv {
namespace {

Static<Asset<Texture>> s_TexEstrela;
Static<Asset<Sprite>> s_SpriteEstrela;

constexpr int k_Lado = 128;

// Ten points 36 degrees apart, alternating between the outer and inner radius. Point 0 lies at 90
// degrees, giving (0, 0.95), the upper tip; point 1 lies at 126 degrees, about (-0.25, 0.34), a
// notch.
std::array<Vec2, 10> Contorno() {
    std::array<Vec2, 10> pontos;
    for (int k = 0; k < 10; ++k) {
        const float angulo = math::kDegToRad * (float(k) * 36 + 90);
        const float raio = k % 2 == 0 ? 0.95f : 0.42f;
        pontos[size_t(k)] = {raio * std::cos(angulo), raio * std::sin(angulo)};
    }
    return pontos;
}

} // namespace

bool HudDaProcura::Dentro(Vec2 p) {
    static const std::array<Vec2, 10> k_Contorno = Contorno();
    bool dentro = false;
    // Casts a ray to the right and flips the answer at each edge it crosses; an odd number of
    // crossings means inside. j trails i and starts at the last point, which closes the outline.
    for (size_t i = 0, j = k_Contorno.size() - 1; i < k_Contorno.size(); j = i++) {
        const Vec2 a = k_Contorno[i], b = k_Contorno[j];
        // The first test passes only edges with ends on different sides of p.y, so horizontal ones
        // are skipped and the division never has a zero divisor.
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) dentro = !dentro;
    }
    return dentro;
}

Asset<Sprite> HudDaProcura::Estrela() {
    if (*s_SpriteEstrela) return *s_SpriteEstrela;
    Image imagem(k_Lado, k_Lado);
    for (int y = 0; y < k_Lado; ++y)
        for (int x = 0; x < k_Lado; ++x) {
            int dentro = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    // Sixteen samples per pixel smooth the edge. Each is taken at the centre of
                    // its quarter cell and mapped to -1..1: the first, at (0 + 0.125) / 128 * 2 -
                    // 1, is about -0.998.
                    const Vec2 p{(float(x) + (float(sx) + 0.5f) / 4) / k_Lado * 2 - 1,
                                 (float(y) + (float(sy) + 0.5f) / 4) / k_Lado * 2 - 1};
                    dentro += Dentro(p) ? 1 : 0;
                }
            // Only the alpha carries the shape, 4 samples of 16 giving 64; the white lets setColor
            // tint the stars freely.
            imagem.at(x, y) = Color32(255, 255, 255, uint8_t(math::roundToInt(float(dentro) / 16 * 255)));
        }
    // Rows run from the bottom up, as the texture's do, so the first tip points up.
    const Asset<Texture> textura = Texture::create(std::move(imagem), {.mipmaps = false, .keepPixels = false});
    textura->setWrap(TextureWrap::Clamp);
    textura->setName("Estrela");
    *s_TexEstrela = textura;
    return *s_SpriteEstrela = Sprite::create(textura);
}

void HudDaProcura::ZerarEstrela() {
    *s_TexEstrela = nullptr;
    *s_SpriteEstrela = nullptr;
}

void HudDaProcura::onCreate() {
    Montar();
}

void HudDaProcura::onDestroy() {
    // The canvas has an object of its own, so it is destroyed explicitly along with this
    // component.
    if (m_Canvas) destroy(m_Canvas->object().get());
}

void HudDaProcura::Montar() {
    const float lado = TamanhoDaEstrela, largura = Largura();
    m_Canvas = ui::overlay("HUD da Procura", 940, CanvasScaling::blend({1920, 1080}, 1), this);
    m_Grupo = m_Canvas->object()->add<UiGroup>();
    // Starts invisible to match m_Alpha at 0, and takes no touches, so the game beneath still
    // receives them.
    m_Grupo->setOpacity(0);
    m_Grupo->setInteractable(false);
    m_Grupo->setTouchable(false);
    m_Canvas->setEnabled(false);

    const Ref<UiRect> area = KelsaUI::AreaSegura::Criar(m_Canvas);
    m_Bloco = ui::node(area, "Estrelas", Placement::at(anchor::kTop, {0, -12}, {largura, lado + 22}));
    const Asset<Sprite> estrela = Estrela();
    // With the default size 34 and gap 6, the stars start at 0, 40, 80, 120 and 160, filling the
    // width of 194.
    for (int i = 0; i < 5; ++i) {
        m_Estrelas[size_t(i)] = ui::picture(
            m_Bloco, fmt::format("Estrela {}", i + 1),
            Placement::at(anchor::kTopLeft, {(lado + Espaco) * float(i), 0}, {lado, lado}), estrela, CorApagada);
    }
    // A stretched strip takes its width from the block. The others start with width 0 at the left
    // edge, and onLateUpdate widens them.
    const auto faixa = [&](std::string nome, float y, float altura, Color cor, bool esticada) {
        const Placement lugar = esticada
                                    ? Placement{anchor::kTopLeft, anchor::kTopRight, anchor::kTop, {0, y}, {0, altura}}
                                    : Placement::at(anchor::kTopLeft, {0, y}, {0, altura});
        return ui::panel(m_Bloco, std::move(nome), lugar, cor);
    };
    faixa("Fundo do progresso", -(lado + 4), 3, {1, 1, 1, 0.15f}, true);
    m_Progresso = faixa("Progresso", -(lado + 4), 3, CorAcesa, false);
    m_FundoCercado = faixa("Fundo cercado", -(lado + 12), 8, {0, 0, 0, 0.55f}, true);
    m_Cercado = faixa("Cercado", -(lado + 12), 8, CorDaBarra, false);
    m_Rotulo = ui::label(m_Bloco, "Rotulo",
                         Placement{anchor::kTopLeft, anchor::kTopRight, anchor::kTop, {0, -(lado + 20)}, {0, 22}},
                         "CERCADO", 18, CorDaBarra, TextAlign::Center, KelsaTrabalhos::RecursosDaConclusao::Fonte());
    m_Rotulo->setLetterSpacing(6);
}

void HudDaProcura::onLateUpdate() {
    if (!m_Canvas) return;
    const int estrelas = NivelDeProcura::Estrelas();
    const float medidor = Captura::Progresso();
    const bool mostrar = (estrelas > 0 || medidor > 0) && !Captura::Prendendo() && !KelsaCelular::CameraDrone::Aberta();
    // Three units per unscaled second: a full fade takes a third of a second and goes on while
    // game time is stopped.
    m_Alpha = math::moveTowards(m_Alpha, mostrar ? 1.0f : 0.0f, 3 * Time::unscaledDelta());
    m_Grupo->setOpacity(m_Alpha);
    m_Canvas->setEnabled(m_Alpha > 0.01f);
    if (m_Alpha <= 0.01f) return;

    // Below the simple speedometer, when it shows.
    const float altura = KelsaHud::VelocimetroSimples::Altura();
    // m_Descida starts at -1, so a height of 0 still places the block the first time; afterwards
    // it moves only when the height changes.
    if (std::abs(altura - m_Descida) > 1e-4f) {
        m_Descida = altura;
        m_Bloco->setPosition({0, -12 - altura});
    }
    const float agora = Time::unscaledNow();
    // While the level is falling, lit stars dim for the first quarter of every half second.
    const float piscar = NivelDeProcura::Caindo() && math::repeat(2 * agora, 1) < 0.5f ? 0.45f : 1.0f;
    for (int i = 0; i < 5; ++i) {
        const Ref<Picture>& estrela = m_Estrelas[size_t(i)];
        estrela->setColor(i < estrelas ? CorAcesa.withAlpha(CorAcesa.a * piscar) : CorApagada);
        estrela->transform()->setLocalScale(Vec3::one());
    }
    // Full at five stars, where there is no next one, and empty while falling, whatever progress
    // is still stored.
    const float progresso = estrelas >= 5 ? 1 : NivelDeProcura::Caindo() ? 0 : NivelDeProcura::ProgressoDaProxima();
    m_Progresso->uiRect()->setSize({Largura() * progresso, 3});

    const bool cercado = medidor > 0.02f;
    m_Cercado->object()->setActive(cercado);
    m_FundoCercado->object()->setActive(cercado);
    m_Rotulo->object()->setActive(cercado);
    if (!cercado) return;
    m_Cercado->uiRect()->setSize({Largura() * medidor, 8});
    // Above 0.6 the label blinks four times a second as the arrest draws near.
    const float alfa = medidor > 0.6f && math::repeat(4 * agora, 1) < 0.5f ? 0.5f : 1.0f;
    m_Rotulo->setColor(CorDaBarra.withAlpha(alfa));
}

} // namespace ZavivuvAzuv
