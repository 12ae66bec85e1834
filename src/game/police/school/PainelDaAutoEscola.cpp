/*
 * Draws the lesson choice as one overlay, built on the first opening and hidden or shown after
 * that. Abrir stores the two callbacks and calls Mostrar, which measures both routes, fills the
 * cards and activates the screen. A click on a card changes m_Escolhido and refills the cards. The
 * start button closes the screen and hands the choice on, while the round button and Escape report
 * that the player gave up. m_Quantos and m_Metros are indexed by the lesson's value, so Medir must
 * run before Preencher.
 */
#include "game/police/school/PainelDaAutoEscola.h"

#include "engine/ui/Pointers.h"
#include "game/ads/Anuncios.h"
#include "game/boot/language/Idioma.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/boot/ui/TemaDaInterface.h"
#include "game/controls/CursorComF1.h"
#include "game/controls/ModoPC.h"
#include "game/jobs/services/IconesDeAcao.h"
#include "game/police/school/Telas.h"
#include "game/police/school/TrajetoDaAula.h"

namespace KelsaAutoEscola {
namespace {

using KelsaUI::TemaDaInterface;

Static<Ref<PainelDaAutoEscola>> s_Instancia;

constexpr Color k_Branco{1, 1, 1, 1};
// The two cards side by side, and the margin kept beside them on a narrow screen.
constexpr Vec2 k_Fileira{2140, 560};
constexpr float k_Margem = 60;

std::string_view PalavraDoTipo(TipoDeAula tipo) {
    return tipo == TipoDeAula::Moto ? "MOTO" : "CARRO";
}

// Whole metres below a kilometre, then one decimal: 850 gives "850 m", and 1540 gives "1.5" before
// the decimal sign is adapted.
std::string Comprimento(float metros) {
    if (metros < 1000) return fmt::format("{:.0f} m", metros);
    // The decimal sign of the player's language, as every other distance in the game.
    return KelsaIdioma::Idioma::Decimal(fmt::format("{:.1f}", metros / 1000)) + " km";
}

} // namespace

Ref<PainelDaAutoEscola> PainelDaAutoEscola::Instancia() {
    return *s_Instancia;
}

// The object outlives scene changes, so later calls find the same panel. Both callbacks are
// replaced on each call, before the screen shows, so a click can't reach those of an earlier
// opening.
void PainelDaAutoEscola::Abrir(Callback<TipoDeAula> aoEscolher, Callback<> aoFechar) {
    if (!*s_Instancia) {
        const Ref<SceneObject> objeto = SceneObject::create("Painel da Autoescola");
        objeto->keepAcrossScenes();
        objeto->add<PainelDaAutoEscola>();
    }
    // Relies on onCreate having set s_Instancia while the component was being added above.
    PainelDaAutoEscola& painel = *(*s_Instancia);
    painel.m_AoEscolher = std::move(aoEscolher);
    painel.m_AoFechar = std::move(aoFechar);
    painel.Mostrar();
}

// The panel can exist before its screen does, since Montar waits for the first Mostrar; hence the
// test of m_Tela before its state is asked.
bool PainelDaAutoEscola::Aberto() {
    return *s_Instancia && (*s_Instancia)->m_Tela && (*s_Instancia)->m_Tela->activeSelf();
}

void PainelDaAutoEscola::onCreate() {
    s_Instancia = this;
}

void PainelDaAutoEscola::onDestroy() {
    // A panel destroyed while open still gives back the pointer it freed; the exchange makes sure
    // that Liberar(false) answers a Liberar(true) just once.
    if (std::exchange(m_SoltouCursor, false)) KelsaControles::CursorComF1::Liberar(false);
    // Clears the shared reference only if it still names this panel, so that a newer one would not
    // be lost.
    if (*s_Instancia == this) s_Instancia = nullptr;
}

void PainelDaAutoEscola::onUpdate() {
    if (!Aberto()) return;
    Encaixar();
    if (KelsaAnuncios::Anuncios::TeclaParaOJogo(Key::Escape)) Fechar(true);
}

// Needs m_Area and m_Fileira, so it runs only once Montar has. An area 1800 wide gives (1800 -
// 120) / 2140, about 0.79; from 2260 upwards the scale stays 1. The lower limit keeps it above
// zero on a tiny area.
void PainelDaAutoEscola::Encaixar() {
    // A screen narrower than the canvas's own shape, such as 4:3, shrinks the cards rather than cutting them.
    const float escala = math::clamp((m_Area->width() - 2 * k_Margem) / k_Fileira.x, 0.1f, 1.0f);
    // This runs every frame while the screen is open, so the transform is written only when the
    // scale changes.
    if (!math::approximately(escala, m_Fileira->transform()->localScale().x))
        m_Fileira->transform()->setLocalScale({escala, escala, 1});
}

// The order matters: Preencher writes into the cards that Montar creates and reads the counts that
// Medir takes. The texts are therefore current before the screen becomes visible.
void PainelDaAutoEscola::Mostrar() {
    if (!m_Tela) Montar();
    Medir();
    Preencher();
    m_Tela->setActive(true);
    Encaixar();
    // The pointer that F1 freed to click the offer goes back to the camera as the screen closes, so the keys that
    // drive the lesson steer at once.
    if (!m_SoltouCursor && KelsaControles::ModoPC::Ativo()) {
        // Remembers that this panel freed the pointer, so that Fechar or onDestroy undoes it and a
        // second Mostrar does not free it twice.
        m_SoltouCursor = true;
        KelsaControles::CursorComF1::Liberar(true);
    }
}

// Repeated at each opening, so the cards follow the markers of the current scene. LerAmbos also
// keeps both routes for TrajetoDaAula::PegarDoPainel, so the lesson can start without another
// scan.
void PainelDaAutoEscola::Medir() {
    std::vector<Vec3> carro;
    std::vector<Vec3> moto;
    TrajetoDaAula::LerAmbos(carro, moto);
    m_Quantos = {static_cast<int>(carro.size()), static_cast<int>(moto.size())};
    m_Metros = {TrajetoDaAula::Comprimento(carro), TrajetoDaAula::Comprimento(moto)};
}

void PainelDaAutoEscola::Montar() {
    const Ref<Canvas> canvas =
        ui::overlay("Tela da Autoescola", k_Ordem, CanvasScaling::blend({2200, 1080}, 0.5f), this);
    m_Tela = canvas->object();
    // Stays hidden while it is being built; Mostrar turns it on once the texts are filled in.
    m_Tela->setActive(false);
    const Ref<Picture> fundo = ui::panel(canvas, "Fundo", Placement::fill(), TemaDaInterface::Cor(k_Fundo));
    fundo->setTouchable(true);
    const Ref<UiRect> area = KelsaUI::AreaSegura::Criar(canvas);
    m_Area = area;

    Texto(area, "Titulo", Placement::topLeft(90, 60, 900, 96), "AUTOESCOLA", 86, TemaDaInterface::Cor(k_Tinta),
          TextAlign::Left, true);
    Texto(area, "Subtitulo", Placement::topLeft(92, 150, 1200, 50), "ESCOLHA A AULA QUE VOCÊ QUER FAZER", 38,
          TemaDaInterface::Cor(k_Cinza), TextAlign::Left, true);
    const Ref<Picture> voltar =
        Circulo(area, "Voltar", Placement::at(anchor::kTopRight, {-90, -60}, {96, 96}), TemaDaInterface::Cor(k_Escuro));
    ui::makeButton(voltar, [this] {
        Pointers::select(nullptr);
        Fechar(true);
    });
    Texto(voltar, "X", Placement::fill(), "✕", 52, k_Branco, TextAlign::Center, false);

    // The cards are 1020 wide and centred 560 to either side, so their outer edges lie at 1070
    // each way, which makes up the row's 2140 and leaves a gap of 100 between them. Encaixar
    // scales this node, and both cards with it.
    m_Fileira = ui::node(area, "Cartoes", Placement::centered({0, -10}, k_Fileira));
    MontarCartao(m_Fileira, TipoDeAula::Carro, "AULA DE CARRO", "PERCURSO NAS RUAS DA CIDADE",
                 TemaDaInterface::Cor(k_Azul), -560);
    MontarCartao(m_Fileira, TipoDeAula::Moto, "AULA DE MOTO", "OITO, ZIGUE-ZAGUE, PRANCHA E RAMPA",
                 TemaDaInterface::Cor(k_Laranja), 560);

    m_ComecarFundo = ui::panel(area, "Comecar", Placement::at(anchor::kBottom, {0, 60}, {720, 118}), k_Verde, 18);
    ui::makeButton(m_ComecarFundo, {this, &PainelDaAutoEscola::Comecar});
    m_ComecarRotulo = Texto(m_ComecarFundo, "Rotulo", Placement::fill(), "INICIAR AULA DE CARRO", 52, k_Branco,
                            TextAlign::Center, true);
}

// Builds the fixed parts of a card and leaves the detail and licence texts empty for Preencher. x
// is measured from the middle of the row.
void PainelDaAutoEscola::MontarCartao(const Ref<UiRect>& area, TipoDeAula tipo, std::string_view titulo,
                                      std::string_view explica, Color cor, float x) {
    Cartao cartao{.Tipo = tipo, .Cor = cor};
    cartao.Fundo = ui::panel(area, "Cartao " + std::string(PalavraDoTipo(tipo)),
                             Placement::centered({x, 0}, {1020, k_Fileira.y}), TemaDaInterface::Cor(k_Cartao), 18);
    cartao.Raiz = cartao.Fundo->uiRect();
    // Captures the lesson's value and not the card, which is a local that is moved into m_Cartoes
    // at the end.
    ui::makeButton(cartao.Fundo, [this, tipo] {
        Pointers::select(nullptr);
        Escolher(tipo);
    });
    // Hung from the top edge, so that it grows downwards, and kept clear of the card's rounded corners.
    const Placement faixa{
        .anchorMin = {0, 1}, .anchorMax = {1, 1}, .pivot = {0.5f, 1}, .position = {}, .size = {-36, 14}};
    // Stretched across the card less 36, which leaves 18 at each end, the same as the corner
    // radius. Preencher sets the height later.
    cartao.Faixa = ui::panel(cartao.Fundo, "Faixa", faixa, cor)->uiRect();
    const Ref<Picture> icone =
        Circulo(cartao.Fundo, "Icone", Placement::topLeft(56, 64, 160, 160), cor.withAlpha(0.16f));
    // Without a sprite the disc stays empty and the card still works.
    if (const Asset<Sprite> desenho =
            tipo == TipoDeAula::Moto ? KelsaTrabalhos::IconesDeAcao::Moto() : KelsaTrabalhos::IconesDeAcao::Carro())
        ui::picture(icone, "Desenho", Placement::centered({}, {96, 96}), desenho, cor);
    cartao.Nome = Texto(cartao.Fundo, "Nome", Placement::topLeft(244, 70, 720, 84), titulo, 76,
                        TemaDaInterface::Cor(k_Tinta), TextAlign::Left, true);
    Texto(cartao.Fundo, "Explica", Placement::topLeft(246, 152, 720, 80), explica, 34, TemaDaInterface::Cor(k_Cinza),
          TextAlign::TopLeft, true);
    cartao.Detalhe = Texto(cartao.Fundo, "Detalhe", Placement::topLeft(58, 276, 910, 160), "", 40,
                           TemaDaInterface::Cor(k_Tinta), TextAlign::TopLeft, true);
    // Lets the missing route message use its colour tag.
    cartao.Detalhe->setMarkup(true);
    cartao.Marca =
        ui::panel(cartao.Fundo, "Selo", Placement::at(anchor::kBottomLeft, {56, 48}, {420, 74}), k_Desligado, 18);
    cartao.Situacao = Texto(cartao.Marca, "Situacao", Placement::fill(), "", 38, k_Branco, TextAlign::Center, true);
    m_Cartoes.push_back(std::move(cartao));
}

// Rewrites all that depends on the routes, the licences and the choice. It creates nothing, so it
// can run after every click.
void PainelDaAutoEscola::Preencher() {
    for (Cartao& cartao : m_Cartoes) {
        const auto i = static_cast<size_t>(cartao.Tipo);
        const int n = m_Quantos[i];
        const bool moto = cartao.Tipo == TipoDeAula::Moto;
        // A route needs a start and at least one more point. The start isn't counted among the
        // points to pass, so a route of 12 positions shows 11.
        if (n < 2)
            cartao.Detalhe->setText("<color=#C0392B>Trajeto não montado nesta cena.</color>");
        else
            cartao.Detalhe->setText(fmt::format("{} pontos  •  {}{}", n - 1, Comprimento(m_Metros[i]),
                                                moto
                                                    ? "\nPisar na linha amarela é falta. Na prancha, sair dela é falta."
                                                    : "\nSiga o GPS e cumpra os pontos na ordem."));
        const bool tem = Habilitacao::Tem(cartao.Tipo);
        cartao.Marca->setColor(tem ? k_Verde : k_Desligado);
        // The best time is asked for only when the licence is held.
        cartao.Situacao->setText(
            tem ? fmt::format("HABILITADO  •  {}", Habilitacao::Relogio(Habilitacao::MelhorTempo(cartao.Tipo)))
                : "NÃO HABILITADO");
        const bool escolhido = cartao.Tipo == m_Escolhido;
        // The card not chosen is blended 55% towards the background, and below gets a thinner
        // stripe and a slightly smaller scale, so the choice doesn't rest on colour alone.
        cartao.Fundo->setColor(escolhido ? TemaDaInterface::Cor(k_Cartao)
                                         : lerp(TemaDaInterface::Cor(k_Cartao), TemaDaInterface::Cor(k_Fundo), 0.55f));
        cartao.Faixa->setHeight(escolhido ? 22 : 10);
        cartao.Raiz->transform()->setLocalScale(Vec3::one() * (escolhido ? 1 : 0.955f));
    }
    // Greys the button out but leaves it clickable; Comecar is what refuses the click.
    const bool semRota = m_Quantos[static_cast<size_t>(m_Escolhido)] < 2;
    const bool moto = m_Escolhido == TipoDeAula::Moto;
    m_ComecarRotulo->setText(semRota ? (moto ? "TRAJETO DE MOTO NÃO MONTADO" : "TRAJETO DE CARRO NÃO MONTADO")
                                     : (moto ? "INICIAR AULA DE MOTO" : "INICIAR AULA DE CARRO"));
    m_ComecarFundo->setColor(semRota ? k_Desligado : k_Verde);
}

// Uses the measures taken at opening. The choice isn't reset on closing, so the next opening
// starts on the same card.
void PainelDaAutoEscola::Escolher(TipoDeAula tipo) {
    m_Escolhido = tipo;
    Preencher();
}

void PainelDaAutoEscola::Comecar() {
    Pointers::select(nullptr);
    if (m_Quantos[static_cast<size_t>(m_Escolhido)] < 2) return;
    // Closes first, so the screen is hidden and the pointer returned before the lesson's callback
    // runs. Passing false keeps the give-up callback from running as well.
    Fechar(false);
    m_AoEscolher(m_Escolhido);
}

// desistiu tells a player who left from one who started a lesson. The callback comes last, so it
// finds the panel already closed.
void PainelDaAutoEscola::Fechar(bool desistiu) {
    if (m_Tela) m_Tela->setActive(false);
    if (std::exchange(m_SoltouCursor, false)) KelsaControles::CursorComF1::Liberar(false);
    if (desistiu) m_AoFechar();
}

} // namespace KelsaAutoEscola
