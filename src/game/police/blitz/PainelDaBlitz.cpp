/*
 * Builds the police card once, in `onCreate`, and keeps it inactive until `Abrir` slides it in
 * from below. `Mostrar` fills in words, seal, balance and buttons. `Consultar` does the same
 * without seal or buttons and leaves `onUpdate` to add the dots. A press goes through `Clicou` to
 * the action that `PorBotoes` stored with the button. The open flag is static, shared by every
 * instance: `Abrir` raises it, and `Fechar`, `Zerar` or the destruction of a showing card lowers
 * it. Slide and dots run on unscaled time, so they do not depend on the game's time scale.
 */
#include "game/police/blitz/PainelDaBlitz.h"

#include "engine/core/Text.h"
#include "engine/render/Texture.h"
#include "engine/ui/Pointers.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Ui.h"
#include "game/boot/sound/Som.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/boot/ui/TemaDaInterface.h"
#include "game/controls/CursorComF1.h"
#include "game/controls/ModoPC.h"
#include "game/economy/Carteira.h"
#include "game/jobs/services/AvisoDeAcao.h"
#include "game/jobs/services/IconesDeAcao.h"
#include "game/jobs/services/RecursosDaConclusao.h"
#include "game/phone/Celular.h"

namespace KelsaBlitz {
namespace {

constexpr Color k_Cartao = Color::white();
constexpr Color k_Tinta{0.149f, 0.149f, 0.149f, 1};
constexpr Color k_Cinza{0.46f, 0.46f, 0.46f, 1};
constexpr Color k_Escurecer{0.02f, 0.03f, 0.07f, 0.42f};
constexpr float k_Faixa = 112;
constexpr float k_LarguraDoBotao = 600;
constexpr float k_AlturaDoBotao = 118;

// Every pixel is white and only the alpha carries the shape, so the colour of the picture that
// uses it decides what is seen. The function's value is clamped before it becomes a byte: 0.2 is
// stored as 51, and anything above 1 as 255.
Asset<Texture> Mascara(std::string nome, int lado, const std::function<float(int, int)>& alfa) {
    Image imagem(lado, lado);
    for (int y = 0; y < lado; ++y)
        for (int x = 0; x < lado; ++x)
            imagem.at(x, y) = Color32(255, 255, 255, uint8_t(math::roundToInt(255 * math::clamp01(alfa(x, y)))));
    const Asset<Texture> textura = Texture::create(std::move(imagem), {.mipmaps = false, .keepPixels = false});
    // Without the clamp, filtering at the border could blend in pixels from the opposite edge.
    textura->setWrap(TextureWrap::Clamp);
    textura->setName(std::move(nome));
    return textura;
}

Ref<Label> Texto(const SceneEntity* pai, std::string nome, const Placement& onde, std::string_view texto, float tamanho,
                 Color cor, TextAlign alinhamento, const Asset<Font>& fonte) {
    const Ref<Label> label = ui::label(pai, std::move(nome), onde, texto, tamanho, cor, alinhamento, fonte);
    // Labels let touches through, so a press on a button's words reaches the button below them.
    label->setTouchable(false);
    return label;
}

} // namespace

bool PainelDaBlitz::Aberto() {
    return *s_Aberto;
}

// Lowers only the shared flag; a card on screen stays there.
void PainelDaBlitz::Zerar() {
    *s_Aberto = false;
}

// The alpha falls from 1 to 0 across the last pixel of the radius, which smooths the edge. With
// side 128 the centre is 63.5: pixel (1, 63) lies 62.502 away and gets 0.998, while pixel (0, 63)
// gets 0.
float PainelDaBlitz::AlfaDoCirculo(int lado, int x, int y) {
    const float c = float(lado - 1) / 2;
    return math::clamp01(c - distance(Vec2{float(x), float(y)}, Vec2{c, c}));
}

// `dx` and `dy` count how deep a pixel lies inside a corner square, and are 0 outside it; only
// pixels deep in both directions can be cut. With side 96 and radius 22, columns 0 and 95 both
// give 22, and columns 22 to 73 give 0. Pixel (0, 21) has 22 and 1, a distance of 22.02, so its
// alpha is about 0.48; pixel (0, 0) gets 0.
float PainelDaBlitz::AlfaDoArredondado(int lado, int raio, int x, int y) {
    const float dx = float(math::max(math::max(raio - x, 0), x + raio + 1 - lado));
    const float dy = float(math::max(math::max(raio - y, 0), y + raio + 1 - lado));
    if (dx >= 1 && dy >= 1) return math::clamp01(float(raio) - std::sqrt(dx * dx + dy * dy) + 0.5f);
    return 1;
}

Asset<Sprite> PainelDaBlitz::CriarCirculo(int lado) {
    m_TexCirculo = Mascara("Circulo da blitz", lado, [lado](int x, int y) { return AlfaDoCirculo(lado, x, y); });
    return Sprite::create(m_TexCirculo);
}

Asset<Sprite> PainelDaBlitz::CriarArredondado(int lado, int raio) {
    m_TexArredondado = Mascara("Arredondado da blitz", lado,
                               [lado, raio](int x, int y) { return AlfaDoArredondado(lado, raio, x, y); });
    // The slice border holds the whole corner plus two solid pixels, so stretching touches only
    // the opaque middle. Radius 22 gives borders of 24, which leaves 48 of the 96 pixels to
    // stretch.
    const float borda = float(raio + 2);
    return Sprite::create(m_TexArredondado, Insets{borda, borda, borda, borda});
}

void PainelDaBlitz::onCreate() {
    Montar();
}

void PainelDaBlitz::Montar() {
    const Asset<Font> fonte = KelsaTrabalhos::RecursosDaConclusao::Fonte();
    // The sprites come first, since the sliced pieces and the badge below use them.
    m_Circulo = CriarCirculo(128);
    m_Arredondado = CriarArredondado(96, 22);

    m_Tela = ui::overlay("Tela da Blitz", 950, CanvasScaling::blend({2200, 1080}, 0.5f), this);
    m_Escuro = ui::panel(m_Tela, "Escuro", Placement::fill(), k_Escurecer);
    m_Escuro->setTouchable(true);
    const Ref<UiRect> area = KelsaUI::AreaSegura::Criar(m_Tela.get());

    const auto fatiado = [&](const SceneEntity* pai, std::string nome, const Placement& onde, Color cor) {
        const Ref<Picture> figura = ui::panel(pai, std::move(nome), onde, cor);
        figura->setSliced(m_Arredondado);
        return figura;
    };
    m_Cartao = fatiado(
        area.get(), "Cartao",
        Placement::at(anchor::kBottom, anchor::kBottom, {0, k_MargemDeBaixo}, {k_LarguraDoCartao, k_AlturaDoCartao}),
        KelsaUI::TemaDaInterface::Cor(k_Cartao));
    m_Cartao->setTouchable(true);

    fatiado(m_Cartao.get(), "Faixa", Placement{anchor::kTopLeft, anchor::kTopRight, anchor::kTop, {}, {0, k_Faixa}},
            AzulDaPolicia);
    // The header's sprite is rounded at all four corners. This flat strip, from 70 to 112 units
    // below the top, squares off the lower two.
    ui::panel(m_Cartao, "Faixa (base reta)",
              Placement{anchor::kTopLeft, anchor::kTopRight, anchor::kTop, {0, -70}, {0, k_Faixa - 70}}, AzulDaPolicia);
    for (int i = 0; i < 14; ++i) {
        const float largura = k_LarguraDoCartao / 14;
        ui::panel(m_Cartao, fmt::format("Listra {}", i),
                  Placement::at(anchor::kTopLeft, anchor::kTopLeft, {largura * float(i), -k_Faixa}, {largura, 8}),
                  i % 2 == 0 ? Color{0.84f, 0.05f, 0.05f, 1} : Color{0.1f, 0.3f, 0.95f, 1});
    }
    const Ref<Picture> distintivo =
        ui::picture(m_Cartao, "Distintivo", Placement::at(anchor::kTopLeft, anchor::kTopLeft, {34, -14}, {84, 84}),
                    m_Circulo, Color::white().withAlpha(0.18f));
    // The icon is optional; without it the badge is just the pale disc.
    if (const Asset<Sprite> viatura = KelsaTrabalhos::IconesDeAcao::Viatura())
        ui::picture(distintivo, "Viatura", Placement::centered({}, {58, 58}), viatura, Color::white());

    Texto(m_Cartao.get(), "Titulo", Placement::at(anchor::kTopLeft, anchor::kTopLeft, {136, -8}, {760, 96}),
          "BLITZ POLICIAL", 66, Color::white(), TextAlign::Left, fonte);
    m_Lugar = Texto(m_Cartao.get(), "Lugar", Placement::at(anchor::kTopRight, anchor::kTopRight, {-40, -8}, {760, 96}),
                    "POLÍCIA MILITAR", 34, Color::white().withAlpha(0.86f), TextAlign::Right, fonte);
    m_Fala = Texto(m_Cartao.get(), "Fala", Placement::at(anchor::kTopLeft, anchor::kTopLeft, {64, -146}, {1452, 136}),
                   "", 50, KelsaUI::TemaDaInterface::Cor(k_Tinta), TextAlign::TopLeft, fonte);
    m_Fala->setWrap(true);
    // Long words shrink from 50 down to 36 to fit the box.
    m_Fala->setAutoSize(36, 50);
    m_Fala->setLineSpacing(-8);
    m_Saldo =
        Texto(m_Cartao.get(), "Saldo", Placement::at(anchor::kTopRight, anchor::kTopRight, {-64, -304}, {620, 66}), "",
              36, KelsaUI::TemaDaInterface::Cor(k_Cinza), TextAlign::Right, fonte);

    m_Selo = fatiado(m_Cartao.get(), "Selo", Placement::at(anchor::kTopLeft, anchor::kTopLeft, {64, -304}, {520, 66}),
                     Verde);
    m_SeloTexto =
        Texto(m_Selo.get(), "Texto do selo", Placement::fill(), "", 38, Color::white(), TextAlign::Center, fonte);
    m_Selo->object()->setActive(false);

    m_Botoes.clear();
    // Three buttons are made once and reused. Each callback holds only its index, so `PorBotoes`
    // can change label, colour and action without wiring the button again.
    for (int i = 0; i < 3; ++i) {
        PecaDoBotao peca;
        peca.Fundo = fatiado(
            m_Cartao.get(), fmt::format("Botao {}", i + 1),
            Placement::at(anchor::kBottom, anchor::kBottom, {0, 40}, {k_LarguraDoBotao, k_AlturaDoBotao}), Verde);
        peca.Raiz = peca.Fundo->uiRect();
        peca.Botao = ui::makeButton(peca.Fundo, Callback<>(this, [this, i] { Clicou(i); }));
        // An inactive button shows its own grey.
        peca.Botao->tints.disabled = Color::white();
        peca.Rotulo = Texto(peca.Fundo.get(), "Rotulo", Placement::fill(Insets{24, 0, 24, 0}), "", 50, Color::white(),
                            TextAlign::Center, fonte);
        peca.Rotulo->setAutoSize(32, 50);
        peca.Fundo->object()->setActive(false);
        m_Botoes.push_back(std::move(peca));
    }
    m_Tela->object()->setActive(false);
}

// Sets only the place. The words, seal and buttons stay as the last `Mostrar` left them, so the
// caller has to fill them too.
void PainelDaBlitz::Abrir(std::string_view lugar) {
    if (!m_Tela) return;
    m_Lugar->setText("POLÍCIA MILITAR  •  " + text::upper(lugar));
    // Closing the phone and clearing the notice are side jobs: if either throws, it is logged and
    // the card still opens.
    try {
        const Ref<KelsaCelular::Celular> celular = KelsaCelular::Celular::Instancia();
        if (celular && celular->Ligado()) celular->Fechar();
    } catch (...) {
        Log::exception("[Blitz] painel: fechar o celular");
    }
    try {
        KelsaTrabalhos::AvisoDeAcao::Limpar();
    } catch (...) {
        Log::exception("[Blitz] painel: limpar o aviso");
    }
    // The flag records that this card freed the cursor. A second `Abrir` does not free it again,
    // and `Fechar` takes it back only when it was freed here.
    if (KelsaControles::ModoPC::Ativo() && !m_SoltouCursor) {
        KelsaControles::CursorComF1::Liberar(true);
        m_SoltouCursor = true;
    }
    m_Tela->object()->setActive(true);
    *s_Aberto = true;
    // Restarts the slide and puts the card below the screen at once, so it does not show for a
    // frame where it last stood.
    m_AbriuEm = Time::unscaledNow();
    Animar(0);
}

void PainelDaBlitz::Mostrar(std::string_view fala, std::string_view selo, Color corDoSelo,
                            const std::vector<Botao>& botoes) {
    if (!m_Tela) return;
    // Ends a running lookup; otherwise `onUpdate` would write the old words and dots over the new
    // ones.
    m_Consultando = false;
    m_Fala->setText(fala);
    m_Selo->object()->setActive(!selo.empty());
    if (!selo.empty()) {
        m_SeloTexto->setText(selo);
        m_Selo->setColor(corDoSelo);
        // The width is measured after the text is set, with 64 units of padding: a text 300 wide
        // gives a seal of 364, and a very short one stays at 280.
        m_Selo->uiRect()->setSize({math::clamp(m_SeloTexto->preferredWidth() + 64, 280.0f, 1000.0f), 66});
    }
    m_Saldo->setText("SALDO  " + KelsaEconomia::Carteira::Texto());
    PorBotoes(botoes);
}

// Works in two passes, as the row can be centred only once all widths are known. Widths of 440 and
// 500 with the 28 gap make 968, so the row starts at -484 and the centres fall at -264 and 234.
// Answers after the third are dropped.
void PainelDaBlitz::PorBotoes(const std::vector<Botao>& botoes) {
    const size_t n = math::min(botoes.size(), size_t(3));
    std::array<float, 3> larguras{};
    float total = 0;
    for (size_t i = 0; i < n; ++i) {
        PecaDoBotao& peca = m_Botoes[i];
        peca.Rotulo->setText(botoes[i].Rotulo);
        const float preferida = peca.Rotulo->preferredWidth() + 120;
        larguras[i] = n < 3 ? math::clamp(preferida, 440.0f, 760.0f) : math::clamp(preferida, 360.0f, 520.0f);
        total += larguras[i];
    }
    // `n` is unsigned, so with no buttons `n - 1` would wrap to a huge number.
    total += 28 * float(n > 0 ? n - 1 : 0);
    float esquerda = -total / 2;
    for (size_t i = 0; i < m_Botoes.size(); ++i) {
        PecaDoBotao& peca = m_Botoes[i];
        if (i >= n) {
            peca.Fundo->object()->setActive(false);
            // Dropping the action also frees whatever it captured, and `Clicou` then finds nothing
            // to run.
            peca.Acao = nullptr;
            continue;
        }
        const Botao& botao = botoes[i];
        peca.Raiz->setSize({larguras[i], k_AlturaDoBotao});
        peca.Raiz->setPosition({esquerda + larguras[i] / 2, 40});
        esquerda += larguras[i] + 28;
        peca.Fundo->object()->setActive(true);
        peca.Fundo->setColor(botao.Ativo ? botao.Cor : Desligado);
        peca.Botao->setInteractable(botao.Ativo);
        peca.Rotulo->setColor(Color::white().withAlpha(botao.Ativo ? 1 : 0.85f));
        peca.Acao = botao.Acao;
    }
}

void PainelDaBlitz::Desselecionar() {
    Pointers::select(nullptr);
}

void PainelDaBlitz::Clicou(int i) {
    Desselecionar();
    if (i < 0 || size_t(i) >= m_Botoes.size()) return;
    // A copy: the action may lay out new buttons.
    const std::function<void()> acao = m_Botoes[size_t(i)].Acao;
    if (!acao) return;
    // A sound that fails must not cost the player his answer, so the error is swallowed.
    try {
        KelsaSom::Som::Tocar("ui.clique", KelsaSom::CategoriaDeSom::Interface, 1);
    } catch (...) {
    }
    // Runs last, as nothing here reads the buttons afterwards; the action may call `Mostrar` or
    // `Fechar`.
    acao();
}

// `Mostrar` must come first because it clears `m_Consultando`. The zero in `m_ProximoPonto` makes
// the next update add the first dot without waiting.
void PainelDaBlitz::Consultar(std::string_view fala) {
    Mostrar(fala, {}, Verde, {});
    m_FalaBase = fala;
    m_Pontos = 0;
    m_ProximoPonto = 0;
    m_Consultando = true;
}

// Can be called on a closed card: the flag keeps the cursor from being handed back twice. The
// buttons keep their actions until the next `Mostrar`.
void PainelDaBlitz::Fechar() {
    m_Consultando = false;
    if (m_Tela) m_Tela->object()->setActive(false);
    *s_Aberto = false;
    if (m_SoltouCursor) {
        KelsaControles::CursorComF1::Liberar(false);
        m_SoltouCursor = false;
    }
    Desselecionar();
}

void PainelDaBlitz::onUpdate() {
    if (!m_Tela || !m_Tela->object()->activeSelf()) return;
    const float agora = Time::unscaledNow();
    const float a = math::clamp01((agora - m_AbriuEm) / 0.24f);
    // The position test ensures a last step at 1 even if a slow frame jumps past the 0.24 seconds.
    // There the height is -600 + 636 = 36 exactly, so the comparison then holds and the calls
    // stop.
    if (a < 1 || m_Cartao->uiRect()->position().y != k_MargemDeBaixo) Animar(a);
    if (m_Consultando && agora >= m_ProximoPonto) {
        m_ProximoPonto = agora + 0.33f;
        // The count runs 1, 2, 3, 0 and round again, one step every 0.33 seconds or so.
        m_Pontos = (m_Pontos + 1) % 4;
        m_Fala->setText(m_FalaBase + std::string(size_t(m_Pontos), '.'));
    }
}

// A cubic curve, fast at first and slow at the end. Halfway through, `e` is 1 - 0.125 = 0.875,
// which puts the card at -600 + 636 * 0.875 = -43.5 and the darkening at about 0.37.
void PainelDaBlitz::Animar(float t) {
    const float resto = 1 - t;
    const float e = 1 - resto * resto * resto;
    const float fora = -k_AlturaDoCartao - 40;
    m_Cartao->uiRect()->setPosition({0, fora + (k_MargemDeBaixo - fora) * math::clamp01(e)});
    m_Escuro->setColor(k_Escurecer.withAlpha(e * 0.42f));
}

void PainelDaBlitz::onDestroy() {
    // Only a showing card lowers the shared flag, so destroying a hidden one leaves alone a flag
    // raised by another.
    if (m_Tela && m_Tela->object()->activeSelf()) *s_Aberto = false;
    if (m_SoltouCursor) {
        KelsaControles::CursorComF1::Liberar(false);
        m_SoltouCursor = false;
    }
    m_Circulo = nullptr;
    m_Arredondado = nullptr;
    m_TexCirculo = nullptr;
    m_TexArredondado = nullptr;
}

std::string PainelDaBlitz::Fala() const {
    return m_Fala ? std::string(m_Fala->text()) : std::string();
}

// The label keeps its old text while the seal is hidden, so visibility is checked first.
std::string PainelDaBlitz::Selo() const {
    return m_Selo && m_Selo->object()->activeSelf() ? std::string(m_SeloTexto->text()) : std::string();
}

std::vector<std::string> PainelDaBlitz::Rotulos() const {
    std::vector<std::string> rotulos;
    for (const PecaDoBotao& peca : m_Botoes)
        if (peca.Fundo && peca.Fundo->object()->activeSelf()) rotulos.emplace_back(peca.Rotulo->text());
    return rotulos;
}

// The first shown button with that label decides: if it is not usable the answer is false, and no
// later one with the same label is tried. The click takes the same callback as a real press.
bool PainelDaBlitz::Tocar(std::string_view rotulo) {
    for (size_t i = 0; i < m_Botoes.size(); ++i) {
        const PecaDoBotao& peca = m_Botoes[i];
        if (!peca.Fundo || !peca.Fundo->object()->activeSelf() || peca.Rotulo->text() != rotulo) continue;
        if (!peca.Botao->usable()) return false;
        peca.Botao->click();
        return true;
    }
    return false;
}

} // namespace KelsaBlitz
