/*
 * Builds and runs the photo mode's overlay: the entry button, the action buttons, the hold-to-move
 * arrows, the scrolling settings panel, the logo and the toast. CriarUI makes only the entry
 * button, and the first Abrir builds the rest, so members such as m_Painel are empty until then.
 * Buttons, sliders and toggles call straight into the CameraDrone, while the arrows are polled
 * through Segurando. Sizes are laid out in units of a 1920 by 1080 reference and multiplied by
 * m_Fator, which must be set before any widget is made. AjustarLayoutResponsivo then fits panel,
 * arrows and toast to the safe area, and onUpdate repeats it when that area changes size.
 */
#include "game/phone/photo/TelaDoModoFoto.h"

#include "engine/platform/Device.h"
#include "engine/platform/Window.h"
#include "engine/ui/Masks.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/phone/photo/BotaoDeSegurar.h"
#include "game/phone/photo/CameraDrone.h"
#include "game/phone/shell/PecasDoMolejo.h"

namespace KelsaCelular {
namespace {

using PecasDoMolejo::Ligar;

constexpr int k_Ordem = 950;
constexpr Vec2 k_Referencia{1920, 1080};
constexpr float k_Borda = 16;
constexpr float k_Raio = 14;
constexpr float k_AlturaDoBotao = 56;
constexpr float k_AlturaDaLinha = 64;
constexpr float k_LarguraDoPainel = 360;
// The panel keeps at least this height even when the top and bottom bars leave it less room.
constexpr float k_MenorPainel = 64;
constexpr float k_MenorEscalaDasSetas = 0.65f;
constexpr float k_TempoDoToast = 4;

// The menu's plates, its yellow and its display face: the photo mode is one of the game's screens.
constexpr Color k_Amarelo{1, 0.78f, 0, 1};
constexpr Color k_Tinta = Color::hex(0x15121D);
constexpr Color k_Apagado{1, 1, 1, 0.15f};
constexpr Color k_FundoDoBotao = Color::hex(0x221C30, 0.9f);
constexpr Color k_FundoDoPainel = Color::hex(0x221C30, 0.94f);

// Stretches across the top of the parent, `y` units down. `folga` is taken off the width in total,
// so 16 leaves 8 on each side.
Placement NoTopo(float y, float folga, float altura) {
    return {anchor::kTopLeft, anchor::kTopRight, anchor::kTop, {0, -y}, {-folga, altura}};
}

} // namespace

// Turns the wanted size in centimetres into pixels, then into layout units, and compares it with
// an 80-unit target. At 200 dpi and a canvas scale of 1, 1.2 cm is about 94.5 units, which gives
// 1.18. At 160 dpi it is 75.6 units, and the clamp lifts the result to 1.
float TelaDoModoFoto::FatorDeToque() {
    constexpr float cmPorPolegada = 2.54f;
    constexpr float alvoSemFator = 80; // Layout units.
    if (!Device::current().isMobile()) return 1;
    // A density of 20 or less is taken as not reported, and 160 stands in for it.
    const float dpi = Device::current().facts.dpi > 20 ? Device::current().facts.dpi : 160;
    // The floor keeps a tiny or zero-sized window from blowing up the division below.
    const float escala = std::max(CanvasScaling::blend(k_Referencia).scaleFor(Window::size()), 0.1f);
    return std::clamp(dpi / cmPorPolegada * tamanhoDoToqueCm / escala / alvoSemFator, 1.0f, 1.35f);
}

Ref<TelaDoModoFoto> TelaDoModoFoto::CriarUI(CameraDrone& drone) {
    const Ref<TelaDoModoFoto> tela =
        ui::overlay("Canvas do modo foto", k_Ordem, CanvasScaling::blend(k_Referencia), &drone)->add<TelaDoModoFoto>();
    // Set before the first button, because Texto multiplies its font size by it.
    const float s = tela->m_Fator = FatorDeToque();
    tela->m_Drone = &drone;
    tela->m_AreaSegura = KelsaUI::AreaSegura::Criar(tela);
    const Placement lugar = Placement::at(anchor::kTopRight, {-200 * s, -k_Borda}, Vec2(150, k_AlturaDoBotao) * s);
    tela->m_BotaoEntrar = tela->Botao(tela->m_AreaSegura, "DRONE", lugar, {&drone, &CameraDrone::Entrar});
    tela->MostrarEntrada(false);
    return tela;
}

Ref<Label> TelaDoModoFoto::Texto(const SceneEntity* pai, std::string_view texto, float tamanho, TextAlign alinhamento,
                                 bool daMarca) const {
    return ui::label(pai, "Texto", Placement::fill({6, 2, 6, 2}), texto, math::round(tamanho * m_Fator), Color::white(),
                     alinhamento, daMarca ? Font::display() : Font::find("Fonts/RobotoMedium"));
}

// The label becomes a child of the button's panel, which is how MontarAcoes finds it again to
// recolour it.
Ref<Button> TelaDoModoFoto::Botao(const SceneEntity* pai, const std::string& rotulo, const Placement& lugar,
                                  Callback<> acao) const {
    const Ref<Button> botao =
        ui::makeButton(ui::panel(pai, "Botao " + rotulo, lugar, k_FundoDoBotao, k_Raio), std::move(acao));
    botao->tints.hovered = {0.92f, 0.92f, 0.92f, 1};
    botao->tints.pressed = {0.75f, 0.75f, 0.75f, 1};
    Texto(botao, rotulo, 28, TextAlign::Center, true);
    return botao;
}

void TelaDoModoFoto::MontarRestoDaUI() {
    MontarAcoes();
    MontarControles();
    MontarPainel();
    MontarLogo();
    // The toast has no size yet; AjustarLayoutResponsivo gives it one before the first message can
    // show.
    const Placement lugar = Placement::at(anchor::kBottom, anchor::kCenter, {0, 60 * m_Fator}, {});
    m_Toast = ui::panel(m_AreaSegura, "Toast", lugar, Color::black().withAlpha(0.7f))->uiRect();
    m_TextoDoToast = PecasDoMolejo::Quebrar(PecasDoMolejo::Encolher(Texto(m_Toast, "", 18), 12));
}

void TelaDoModoFoto::MontarAcoes() {
    const Vec2 tamanho = Vec2(140, k_AlturaDoBotao) * m_Fator;
    m_BotoesDeAcao = ui::node(m_AreaSegura, "Acoes");
    Botao(m_BotoesDeAcao, "SAIR", Placement::at(anchor::kTopRight, {-k_Borda, -k_Borda}, tamanho),
          {m_Drone, &CameraDrone::Sair});
    // The choice is kept in m_PainelAberto, so a panel the player closed stays closed when
    // MostrarControles hides the controls and brings them back.
    const auto alternarPainel = [this] {
        m_PainelAberto = !m_PainelAberto;
        Ligar(m_Painel, m_PainelAberto);
    };
    // The button to its right is 140 wide, so stepping 150 leaves a gap of 10 between them, before
    // scaling.
    Botao(m_BotoesDeAcao, "AJUSTES", Placement::at(anchor::kTopRight, {-150 * m_Fator - k_Borda, -k_Borda}, tamanho),
          {this, alternarPainel});
    const Placement disparo = Placement::at(anchor::kBottomRight, {-k_Borda, 24}, Vec2(220, 72) * m_Fator);
    const Ref<Button> foto = Botao(m_BotoesDeAcao, "TIRAR FOTO", disparo, {m_Drone, &CameraDrone::TirarFoto});
    foto->target()->setColor(k_Amarelo);
    foto->getInChildren<Label>()->setColor(k_Tinta);
}

void TelaDoModoFoto::MontarControles() {
    constexpr float lado = 72;
    constexpr float passo = 82;
    // Just holds the grid below: three steps of 82 plus a 100-wide button make 346, and two steps
    // plus a 72-high button make 236.
    m_Controles = ui::node(m_AreaSegura, "Controles",
                           Placement::at(anchor::kBottomLeft, {k_Borda, k_Borda}, Vec2(346, 236) * m_Fator));
    BotaoSegurar(Direcao::Frente, "frente", "^", {passo, 2 * passo, lado, lado}, -90);
    BotaoSegurar(Direcao::Tras, "tras", "v", {passo, 0, lado, lado}, 90);
    BotaoSegurar(Direcao::Esquerda, "esquerda", "<", {0, passo, lado, lado}, 0);
    BotaoSegurar(Direcao::Direita, "direita", ">", {2 * passo, passo, lado, lado}, 0);
    BotaoSegurar(Direcao::Sobe, "sobe", "SOBE", {3 * passo, 2 * passo, 100, lado}, -90, "Subir");
    BotaoSegurar(Direcao::Desce, "desce", "DESCE", {3 * passo, 0, 100, lado}, 90, "Descer");
}

// `lugar` is in unscaled units from the bottom left of m_Controles; m_Fator is applied here, so
// callers must not scale it themselves. `giro` turns the arrow picture only, not the button or its
// caption.
void TelaDoModoFoto::BotaoSegurar(Direcao direcao, const std::string& chave, std::string_view rotulo, Rect lugar,
                                  float giro, std::string_view legenda) {
    const Vec2 tamanho = lugar.size() * m_Fator;
    const Ref<Picture> fundo =
        ui::panel(m_Controles, "Segurar " + chave, Placement::at(anchor::kBottomLeft, lugar.min() * m_Fator, tamanho),
                  BotaoDeSegurar::k_Solto, k_Raio);
    fundo->setTouchable(true);
    // The enum value is the index, so Quantas has to stay last for the array to have room for each
    // direction.
    m_Setas[size_t(direcao)] = fundo->add<BotaoDeSegurar>();

    // Only Direita has a picture of its own. The others reuse the left arrow, turned by -90 to
    // point up and by 90 to point down.
    const Asset<Sprite> seta =
        Resources::load<Sprite>(direcao == Direcao::Direita ? "HudNq2/seta_dir" : "HudNq2/seta_esq");
    // Without the picture the text label takes its place, and the caption is skipped because the
    // label already names the direction.
    if (!seta) {
        Texto(fundo, rotulo, 26);
        return;
    }
    // With a caption the arrow moves up 10 units to make room for the text below it.
    const Vec2 centro(0, legenda.empty() ? 0 : 10 * m_Fator);
    ui::picture(fundo, "Seta", Placement::centered(centro, tamanho * 0.48f), seta)
        ->transform()
        ->setLocalEulerAngles({0, 0, giro});
    if (!legenda.empty()) Texto(fundo, legenda, 13)->uiRect()->setPosition({0, -24 * m_Fator});
}

// m_AlturaDoConteudo is the running cursor: the row is placed at it and then pushes it down by its
// own height. Rows therefore appear in the order of the calls, and MontarPainel must set the
// cursor below the title before the first one.
Ref<UiRect> TelaDoModoFoto::Linha(const std::string& rotulo, float parte) {
    const Ref<UiRect> linha =
        ui::node(m_Painel->content(), "Linha " + rotulo, NoTopo(m_AlturaDoConteudo, 16, k_AlturaDaLinha * m_Fator));
    m_AlturaDoConteudo += linha->height();
    const Ref<UiRect> area = ui::node(linha, "Rotulo", Placement::between({0, 0}, {parte, 1}, {8, 0}));
    PecasDoMolejo::Quebrar(PecasDoMolejo::Encolher(Texto(area, rotulo, 17, TextAlign::Left), 13));
    return linha;
}

// `mudar` is the drone's setter, called with the new value whenever the slider moves.
Ref<Slider> TelaDoModoFoto::Deslizador(const std::string& rotulo, float minimo, float maximo, float valor,
                                       void (CameraDrone::*mudar)(float)) {
    const Ref<UiRect> raiz =
        ui::node(Linha(rotulo, 0.38f), "Slider", Placement::between({0.4f, 0.2f}, {1, 0.8f}, {}, {-8, 0}));
    const float recuo = 10 * m_Fator;
    // With a factor of 1 the slider is 60% of a 64-unit row, or 38.4 high; insets of 14 above and
    // below leave a bar of 10.4.
    const Placement trilho = Placement::fill({0, 1.4f * recuo, 0, 1.4f * recuo});
    raiz->add<Picture>()->setColor(Color::clear()); // The whole height takes the finger.
    ui::panel(raiz, "Fundo", trilho, k_Apagado);
    const Ref<Picture> cheio = ui::panel(ui::node(raiz, "Area", trilho), "Preenchido", Placement::fill(), k_Amarelo);
    // The handle's run is inset at both ends, so the handle hardly sticks out of the bar at the
    // minimum and maximum.
    const Ref<UiRect> curso = ui::node(raiz, "Area da alca", Placement::fill({recuo, 0, recuo, 0}));
    const Ref<Picture> alca =
        ui::panel(curso, "Alca", {.size = {24 * m_Fator, 34 * m_Fator - raiz->height()}}, Color::white(), recuo);

    const Ref<Slider> slider = raiz->add<Slider>();
    slider->setFill(cheio->uiRect());
    slider->setHandle(alca->uiRect());
    slider->setTarget(alca);
    slider->setRange(minimo, maximo);
    // Set silently and before the listener is added, so building the panel does not call the
    // drone.
    slider->setValueSilently(valor);
    slider->changed.add(m_Drone, mudar);
    return slider;
}

void TelaDoModoFoto::Alternador(const std::string& rotulo, bool valor, void (CameraDrone::*mudar)(bool)) {
    const Ref<Picture> caixa =
        ui::panel(Linha(rotulo, 0.7f), "Caixa", Placement::at(anchor::kRight, {-8, 0}, Vec2(68, 32) * m_Fator),
                  k_Apagado, k_Raio);
    // Captures the box and its text by value, because the click handler goes on using them after
    // this method returns.
    const auto mostrar = [caixa, texto = Texto(caixa, "", 15)](bool ligado) {
        caixa->setColor(ligado ? k_Amarelo : k_Apagado);
        texto->setColor(ligado ? k_Tinta : Color::white());
        texto->setText(ligado ? "SIM" : "NAO");
    };
    mostrar(valor);
    // The state lives behind a shared pointer so that it outlasts this call and stays the same for
    // every copy of the callback.
    const auto alternar = [this, mostrar, mudar, ligado = std::make_shared<bool>(valor)] {
        *ligado = !*ligado;
        mostrar(*ligado);
        (*m_Drone.*mudar)(*ligado);
    };
    ui::makeButton(caixa, {this, alternar});
}

// Rows are stacked first and the content height is set last, from the sum. With a factor of 1 that
// is 8 + 44 for the title, eight rows of 64 and 8 at the end, or 572.
void TelaDoModoFoto::MontarPainel() {
    const Ref<Picture> fundo = ui::panel(m_AreaSegura, "Painel", {}, k_FundoDoPainel, k_Raio);
    fundo->setTouchable(true);
    fundo->add<RectClip>();
    m_Painel = fundo->add<ScrollView>();
    m_Painel->edges = ScrollView::Edges::Clamped;
    // The height starts at zero because it is known only after the last row.
    m_Painel->setContent(ui::node(fundo, "Conteudo", NoTopo(0, 0, 0)));

    const Ref<UiRect> titulo = ui::node(m_Painel->content(), "Titulo", NoTopo(8, 0, 44 * m_Fator));
    Texto(titulo, "AJUSTES DA FOTO", 32, TextAlign::Center, true);
    m_AlturaDoConteudo = 8 + titulo->height();
    // The one slider kept in a member, since Abrir refreshes it with the current fog; the zero
    // here is only a placeholder.
    m_SliderNevoa = Deslizador("Névoa", 0, 0.03f, 0, &CameraDrone::SetNevoa);
    // The starting values of these rows are only displayed: nothing reaches the drone until the
    // player moves a control.
    Deslizador("Enquadramento", 15, 100, 60, &CameraDrone::SetCampo);
    Deslizador("Desfoque", 0, 1, 0, &CameraDrone::SetDesfoque);
    Deslizador("Distância do foco", 0.5f, 40, 4, &CameraDrone::SetDistanciaDoFoco);
    Alternador("Foco no personagem", true, &CameraDrone::SetFocoNoPersonagem);
    Deslizador("Vinheta", 0, 0.6f, 0, &CameraDrone::SetVinheta);
    Alternador("Mirar no personagem", m_Drone->mirarNoPersonagem, &CameraDrone::SetMirarNoPersonagem);
    Alternador("Congelar o jogo", m_Drone->congelarOJogo, &CameraDrone::SetCongelarOJogo);
    m_AlturaDoConteudo += 8;
    m_Painel->content()->setHeight(m_AlturaDoConteudo);
}

void TelaDoModoFoto::MontarLogo() {
    m_Logo = ui::node(m_AreaSegura, "Logo", Placement::topLeft(20, 20, 110, 40));
    const Asset<Sprite> logo = Resources::load<Sprite>("Logo");
    // The text fallback keeps the 110 by 40 box, as there is no picture whose proportions it
    // should follow.
    if (!logo) return Texto(m_Logo, textoDaLogo, 40)->setShadow({.color = {0, 0, 0, 0.8f}});
    ui::picture(m_Logo, "Imagem", Placement::fill(), logo);
    // Keeps the height and derives the width, so a 300 by 100 picture becomes 120 by 40.
    m_Logo->setWidth(m_Logo->height() * logo->area().width / logo->area().height);
}

// Needs everything from MontarRestoDaUI in place. The panel gets the space between the top buttons
// and the shutter button. With a factor of 1 it wants 572 + 16 = 588; an area 1080 high offers
// 1080 - 84 - 122 = 874, so it fits whole, while one 720 high offers 514 and the panel scrolls.
void TelaDoModoFoto::AjustarLayoutResponsivo() {
    // Remembered so that onUpdate can tell when the area has changed.
    const Vec2 area = m_UltimaArea = m_AreaSegura->rect().size();
    const float topo = k_AlturaDoBotao * m_Fator + k_Borda + 12;
    const float rodape = 90 * m_Fator + 2 * k_Borda;
    const float inteiro = m_AlturaDoConteudo + k_Borda;
    const Vec2 painel(std::min(k_LarguraDoPainel * m_Fator, area.x - 2 * k_Borda),
                      std::max(k_MenorPainel, std::min(inteiro, area.y - topo - rodape)));
    m_Painel->uiRect()->place(Placement::at(anchor::kTopRight, {-k_Borda, -topo}, painel));
    m_Painel->vertical = painel.y < inteiro;

    // The arrows may take 56% of the width, less 24, and 34% of the height. An 800 by 600 area
    // with a factor of 1 allows 1.23 and 0.86, so they shrink to 0.86. The clamp never enlarges
    // them, nor shrinks them below 0.65.
    const float cabe = std::min((area.x * 0.56f - 24) / m_Controles->width(), area.y * 0.34f / m_Controles->height());
    m_Controles->transform()->setLocalScale(Vec3::one() * std::clamp(cabe, k_MenorEscalaDasSetas, 1.0f));
    m_Toast->setSize({std::min(area.x - 2 * k_Borda, 620.0f), k_AlturaDoBotao * m_Fator});
}

// Only canvases that were enabled are recorded, so those already off stay off when the rest
// return. Calls must alternate: hiding twice in a row clears the first list, and its canvases
// would not be switched back on.
void TelaDoModoFoto::EsconderOsOutrosCanvases(bool esconder) {
    if (esconder) m_CanvasesEscondidos.clear();
    // Gathers the list before disabling anything, so the walk over the enabled canvases is not
    // disturbed. This screen's own canvas, nested ones and those placed in the world are left out.
    if (esconder)
        for (Canvas* canvas : Canvas::enabledCanvases())
            if (canvas->object() != object() && canvas->isRoot() && canvas->mode() != Canvas::Mode::World)
                m_CanvasesEscondidos.push_back(canvas);
    // A canvas may have been destroyed while the photo mode was open, hence the check.
    for (const Ref<Canvas>& canvas : m_CanvasesEscondidos)
        if (canvas) canvas->setEnabled(!esconder);
    if (!esconder) m_CanvasesEscondidos.clear();
}

void TelaDoModoFoto::MostrarEntrada(bool mostrar) {
    Ligar(m_BotaoEntrar, mostrar);
}

void TelaDoModoFoto::Abrir(float nevoa) {
    // Has to come first, as the lines below use the slider, the panel and the arrows it builds.
    if (!m_Painel) MontarRestoDaUI();
    // Silent, because the value comes from the caller and need not be sent back to the drone.
    m_SliderNevoa->setValueSilently(nevoa);
    EsconderOsOutrosCanvases(true);
    AjustarLayoutResponsivo();
    m_Painel->content()->setPosition({});
    // Must precede MostrarControles, which reads it to decide whether the panel shows.
    m_PainelAberto = true;
    MostrarEntrada(false);
    MostrarControles(true);
    Ligar(m_Logo, true);
}

// Leaves the entry button hidden; the caller brings it back with MostrarEntrada.
void TelaDoModoFoto::Fechar() {
    EsconderOsOutrosCanvases(false);
    MostrarControles(false);
    Ligar(m_Logo, false);
}

void TelaDoModoFoto::MostrarControles(bool mostrar) {
    Ligar(m_Painel, mostrar && m_PainelAberto);
    Ligar(m_Controles, mostrar);
    Ligar(m_BotoesDeAcao, mostrar);
    // The toast goes off whether the controls are shown or hidden, so a message has to be raised
    // after this call.
    Ligar(m_Toast, false);
}

void TelaDoModoFoto::Toast(std::string_view mensagem) {
    m_TextoDoToast->setText(mensagem);
    Ligar(m_Toast, true);
    // Unscaled time lets the message expire even while the game's clock is stopped. A new message
    // replaces the old one and restarts the four seconds.
    m_ToastAte = Time::unscaledNow() + k_TempoDoToast;
}

bool TelaDoModoFoto::Segurando(Direcao direcao) const {
    const Ref<BotaoDeSegurar>& seta = m_Setas[size_t(direcao)];
    // The slots are empty until the first Abrir, which reads as not held.
    return seta && seta->Segurando();
}

void TelaDoModoFoto::onUpdate() {
    // The layout call below needs the widgets that Abrir builds, so nothing runs while the drone
    // is closed.
    if (!CameraDrone::Aberta()) return;
    if (m_AreaSegura->rect().size() != m_UltimaArea) AjustarLayoutResponsivo();
    if (Time::unscaledNow() > m_ToastAte) Ligar(m_Toast, false);
}

} // namespace KelsaCelular
