/*
 * Shows message cards beside the minimap, one at a time. A request starts at once, waits in the
 * static queue while another card shows, or is refused with a logged reason. The card hangs under
 * the minimap's panel: Comecar fills it and starts Ciclo, which fades it in, holds it and fades it
 * out. Fim then clears the request, runs the action if the card was tapped, and starts AVez to
 * take the next from the queue. m_Agora holds the request on show, and its having a value is what
 * marks the card as busy.
 */
#include "game/hud/NotificacaoNoMinimapa.h"

#include "engine/platform/Device.h"
#include "engine/render/Texture.h"
#include "engine/ui/Masks.h"
#include "engine/ui/RawPicture.h"
#include "engine/ui/Ui.h"
#include "game/bike/tuning/FaixaDoTopo.h"
#include "game/boot/TelaEmTransicao.h"
#include "game/boot/sound/Som.h"
#include "game/hud/AplicadorDoHud.h"
#include "game/hud/CatalogoDoHud.h"
#include "game/hud/HudNq2.h"
#include "game/hud/SpriteDesenhado.h"
#include "game/hud/TelasPorCima.h"
#include "game/jobs/services/Avisos.h"
#include "game/phone/Celular.h"
#include "game/phone/shell/PecasDoMolejo.h"

namespace KelsaHud {
namespace {

using KelsaCelular::Celular;
namespace PecasDoMolejo = KelsaCelular::PecasDoMolejo;

constexpr const char* k_Nome = "Notificacao no minimapa";
// Seconds at full opacity; with the fades before and after it, an undisturbed card lasts about
// 8.55 seconds.
constexpr float k_Tempo = 8;
constexpr float k_Entrar = 0.25f;
constexpr float k_Sair = 0.3f;
constexpr float k_Validade = 60; // Of a queued request.
constexpr float k_EntreOlhadas = 0.5f;
// The lowest sort order that a card takes; Ordenar goes above it when the HUD or the tuning strip
// does.
constexpr int k_AcimaDosControles = 61;
// 549 / 295, about 1.86. Medir uses it to turn a narrow card's width into a height.
constexpr float k_Proporcao = HudNq2::k_TamanhoDoMinimapa.x / HudNq2::k_TamanhoDoMinimapa.y;
constexpr float k_FolgaDoMinimapa = 0.05f; ///< Between the card and the minimap, a share of the minimap's height.

Static<Ref<NotificacaoNoMinimapa>> s_Atual;
Static<Ref<UiRect>> s_Painel;
Static<float> s_ProximaBusca;

// Returns the cached panel while it is active, and otherwise searches by name at most once a
// second. Between searches the answer is null, so a newly built panel may go unnoticed for up to a
// second, while a cached one that is switched on again is found at once.
Ref<UiRect> Painel() {
    if (s_Painel && s_Painel->object()->activeInHierarchy()) return *s_Painel;
    if (Time::unscaledNow() < s_ProximaBusca) return nullptr;
    s_ProximaBusca = Time::unscaledNow() + 1;
    const Ref<SceneObject> achado = Find::byName(CatalogoDoHud::k_PainelDoMinimapa);
    s_Painel = achado ? achado->get<UiRect>() : nullptr;
    return *s_Painel;
}

// True when a group at or above the panel is nearly transparent. Each group's opacity is tested by
// itself, not their product. The walk ends at a group that ignores its parents, since those above
// it have no effect on the panel.
bool Esmaecido(const UiRect& painel) {
    for (const Ref<UiGroup>& grupo : painel.getAllInParent<UiGroup>()) {
        if (grupo->opacity() < 0.05f) return true;
        if (grupo->ignoresParents()) break;
    }
    return false;
}

/// The HUD's pieces on show now, in screen pixels, but the minimap's own.
std::vector<Rect> PecasAVista() {
    std::vector<Rect> pecas;
    const Ref<AplicadorDoHud> aplicador = AplicadorDoHud::Instancia();
    // With no pieces to avoid, the card is placed by distance alone.
    if (!aplicador) return pecas;
    for (const Rastreado& r : aplicador->Rastreados()) {
        if (!r.Rt || !r.Def || r.Def->Id == "minimapa" || !r.Rt->object()->activeInHierarchy()) continue;
        const Ref<Canvas> canvas = r.Rt->canvas();
        if (!canvas || !canvas->isActiveAndEnabled() || Esmaecido(*r.Rt)) continue;
        if (const std::optional<Rect> desenho = AplicadorDoHud::Desenho(*r.Rt)) pecas.push_back(*desenho);
    }
    return pecas;
}

// Needs Recortar to give a rect of no area for two that do not meet: two negative sides would
// multiply into a false overlap.
float AreaEmComum(const Rect& a, const Rect& b) {
    const Rect comum = AplicadorDoHud::Recortar(a, b);
    return comum.width * comum.height;
}

/// Where the card stands, the minimap's size, clear of it: the place nearest it inside the safe area that covers
/// the least of the HUD's pieces on show. Its centre's offset from the minimap's, in the panel's units; none when the
/// screen has no such place.
std::optional<Vec2> AoLadoDoMinimapa(const UiRect& painel) {
    const Rect minimapa = painel.screenRect();
    // This also keeps the search's step above zero, without which the loops below would not end.
    if (minimapa.width < 4 || minimapa.height < 4) return std::nullopt;
    // For a minimap 200 pixels high the gap is 10: the forbidden rect grows by 10 on each side,
    // and the safe area shrinks by as much.
    const float folga = k_FolgaDoMinimapa * minimapa.height;
    const Rect proibido(minimapa.min() - Vec2::one() * folga, minimapa.size() + Vec2::one() * (2 * folga));
    const Rect area = Insets::all(folga).shrink(Device::current().safeArea());
    const std::vector<Rect> pecas = PecasAVista();

    const Vec2 tamanho = minimapa.size();
    // The places tried form a grid with this step both ways, 50 pixels for a card 300 high. An
    // area smaller than the card yields no place at all.
    const float passo = tamanho.y / 6;
    std::optional<Rect> melhor;
    float menor = math::kMaxFloat;
    for (float y = area.y; y + tamanho.y <= area.yMax(); y += passo) {
        for (float x = area.x; x + tamanho.x <= area.xMax(); x += passo) {
            const Rect lugar({x, y}, tamanho);
            if (lugar.overlaps(proibido)) continue;
            float coberto = 0;
            for (const Rect& peca : pecas) coberto += AreaEmComum(lugar, peca);
            // Any piece covered weighs more than the whole screen's distance. Beside the map, along the top, is
            // nearer than below it, where the thumbs' buttons are.
            const Vec2 longe = (lugar.center() - minimapa.center()) * Vec2(1, 2);
            // A card with a tenth of it covered costs 1. A centre 200 pixels straight below the
            // minimap's counts as 400, which adds 0.2 in an area whose longer side is 2000.
            const float custo =
                coberto / (tamanho.x * tamanho.y) * 10 + longe.length() / math::max(area.width, area.height);
            // On a tie the first place found stays: the lowest y, then the lowest x.
            if (custo < menor) menor = custo, melhor = lugar;
        }
    }
    if (!melhor) return std::nullopt;
    // Both centres are converted before subtracting, so the offset is in the panel's units and can
    // be used as a position under it.
    const std::optional<Vec2> de = painel.fromScreen(minimapa.center());
    const std::optional<Vec2> para = painel.fromScreen(melhor->center());
    if (!de || !para) return std::nullopt;
    return *para - *de;
}

// PorQueNao refuses a new card for these same two reasons; here they cut short one that is already
// on show.
bool Interrompido() {
    return TelasPorCima::CelularAberto() || KelsaUI::TelaEmTransicao::Ativa();
}

} // namespace

Static<int> NotificacaoNoMinimapa::Mostradas;
Static<std::deque<NotificacaoNoMinimapa::Pedido>> NotificacaoNoMinimapa::s_Fila;

bool NotificacaoNoMinimapa::Mostrar(std::string remetente, Asset<Texture> foto, std::string texto, Callback<> aoTocar) {
    return Mostrar(std::move(remetente), std::move(foto), std::move(texto), std::move(aoTocar), PecasDoMolejo::Laranja);
}

// True means shown or queued, and a queued request can still expire unseen. While a card shows,
// PorQueNao is not asked, because AVez asks it before starting a queued one. The time is stamped
// here, so waiting counts towards the request's age.
bool NotificacaoNoMinimapa::Mostrar(std::string remetente, Asset<Texture> foto, std::string texto, Callback<> aoTocar,
                                    Color corDoNome) {
    Pedido pedido{std::move(remetente), std::move(texto), std::move(foto),
                  std::move(aoTocar),   corDoNome,        Time::unscaledNow()};
    if (Mostrando()) {
        s_Fila.push_back(std::move(pedido));
        return true;
    }
    if (const std::string_view motivo = PorQueNao(); !motivo.empty()) {
        Log::info("[Notificacao] o minimapa nao esta na tela ({}): a de {} nao foi mostrada.", motivo,
                  pedido.Remetente);
        return false;
    }
    Montado(Painel())->Comecar(std::move(pedido));
    return true;
}

// An empty answer means that a card may show. The panel is checked first because the later tests
// read its canvas and groups.
std::string_view NotificacaoNoMinimapa::PorQueNao() {
    const Ref<UiRect> painel = Painel();
    if (!painel) return "sem minimapa na tela";
    const Ref<Canvas> canvas = painel->canvas();
    if (!canvas || !canvas->isActiveAndEnabled() || !canvas->root()->isActiveAndEnabled()) return "HUD desligado";
    if (Esmaecido(*painel)) return "HUD escondido";
    if (TelasPorCima::CelularAberto()) return "celular aberto";
    return KelsaUI::TelaEmTransicao::Ativa() ? "transicao" : "";
}

// The queue is kept: Fim starts AVez, so a waiting card may follow this one.
void NotificacaoNoMinimapa::Esconder() {
    if (Mostrando()) s_Atual->Fim(false);
}

// True from Comecar until Fim or onDisable, fades included. Between cards the object stays, hidden
// and without a request.
bool NotificacaoNoMinimapa::Mostrando() {
    return s_Atual && s_Atual->m_Agora.has_value();
}

// Compares piece by piece instead of building the joined string. The length test makes the sender,
// the separator and the text cover the words exactly: "Loja" and "Oi" match just the 8 characters
// of "Loja: Oi".
bool NotificacaoNoMinimapa::Dizendo(std::string_view aviso) {
    if (!Mostrando()) return false;
    const Pedido& agora = *s_Atual->m_Agora;
    return aviso.size() == agora.Remetente.size() + 2 + agora.Texto.size() && aviso.starts_with(agora.Remetente) &&
           aviso.substr(agora.Remetente.size(), 2) == ": " && aviso.ends_with(agora.Texto);
}

Ref<UiRect> NotificacaoNoMinimapa::Cartao() {
    return s_Atual ? s_Atual->get<UiRect>() : nullptr;
}

Ref<UiRect> NotificacaoNoMinimapa::BotaoAbrir() {
    return s_Atual ? s_Atual->m_Abrir->uiRect() : nullptr;
}

float NotificacaoNoMinimapa::Opacidade() {
    return s_Atual ? s_Atual->m_Grupo->opacity() : 0;
}

int NotificacaoNoMinimapa::Ordem() {
    return s_Atual && s_Atual->m_Canvas->sortsItself() ? s_Atual->m_Canvas->sortOrder() : -1;
}

// One card object serves request after request while it hangs under the same panel; a different
// panel gets a new one.
Ref<NotificacaoNoMinimapa> NotificacaoNoMinimapa::Montado(Ref<UiRect> painel) {
    if (!s_Atual || Cartao()->parentRect() != painel) {
        s_Atual = ui::node(painel, k_Nome)->add<NotificacaoNoMinimapa>();
        s_Atual->Montar();
    }
    return *s_Atual;
}

// Builds the parts once, with empty placements and a font size of 1, because Medir sizes them anew
// for each card. The canvas and the group come first, since Ordenar and Aparecer use them.
void NotificacaoNoMinimapa::Montar() {
    m_Canvas = add<Canvas>();
    m_Grupo = add<UiGroup>();
    Ordenar();
    Aparecer(0, false);

    const Callback<> tocar(this, &NotificacaoNoMinimapa::Tocou);
    ui::makeButton(ui::panel(this, "Escuro", Placement::fill(), {0.02f, 0.02f, 0.03f, AlfaDoEscuro}, 14), tocar);
    m_Anel = ui::picture(this, "Anel", {}, SpriteDeCirculo("Circulo (notificacao)", 63.5f));
    // The disc is both the ring, tinted in the name's colour, and the mask that cuts the square
    // photo under it to a circle.
    m_Anel->add<SpriteMask>();
    m_Foto = ui::node(m_Anel, "Foto")->add<RawPicture>();
    m_Foto->setTouchable(false);

    const Asset<Font> fonte = PecasDoMolejo::FonteDoCelular(Celular::Instancia());
    m_Nome = ui::label(this, "Nome", {}, "", 1, Color::white(), TextAlign::Left, fonte);
    m_Nome->setBold(true);
    m_Nome->setOverflow(TextOverflow::Ellipsis);
    m_Texto = ui::label(this, "Mensagem", {}, "", 1, PecasDoMolejo::CorDoTexto, TextAlign::TopLeft, fonte);
    m_Texto->setWrap(true);
    m_Texto->setOverflow(TextOverflow::Ellipsis);
    m_Texto->setLineSpacing(-18);

    m_Abrir = ui::panel(this, "ABRIR", {}, PecasDoMolejo::Laranja, 24);
    ui::makeButton(m_Abrir, tocar);
    m_TextoDoAbrir = ui::label(m_Abrir, "Texto", Placement::fill(), "ABRIR", 1, PecasDoMolejo::CorNoLaranja,
                               TextAlign::Center, fonte);
    m_TextoDoAbrir->setBold(true);
}

/// Every length is a share of the card's height, or of the height that its width allows.
void NotificacaoNoMinimapa::Medir() {
    // The card takes the minimap's size beside it, never over it: the map is what he steers by.
    const Ref<UiRect> cartao = m_Canvas->uiRect();
    // Stretching gives the card the minimap's size, and the offset then moves it. When no place
    // was found it stays where the stretch put it.
    cartao->stretch();
    if (const Ref<UiRect> painel = cartao->parentRect())
        if (const std::optional<Vec2> desvio = AoLadoDoMinimapa(*painel)) cartao->setPosition(*desvio);
    const auto [largura, altura] = maxEach(cartao->rect().size(), Vec2::one());
    // A card of 549 by 295 has u = 295; one of 300 by 295 is too narrow for that, and 300 / 1.86
    // gives about 161.
    const float u = math::min(altura, largura / k_Proporcao);
    const float margem = 0.055f * u;
    const float anel = 0.325f * u;
    const Vec2 botao = Vec2(0.42f, 0.19f) * u;

    m_Anel->uiRect()->place(Placement::topLeft(margem, margem, anel, anel));
    m_Foto->uiRect()->place(Placement::centered({}, Vec2::one() * (0.3f * u)));
    // One margin from the right edge and level with the ring's middle: at u = 295 the margin is
    // 16.2, the ring 95.9 and the button 56.1 high, which puts its top at 36.1.
    m_Abrir->uiRect()->place(
        Placement::topLeft(largura - margem - botao.x, margem + (anel - botao.y) / 2, botao.x, botao.y));
    m_TextoDoAbrir->setFontSize(0.115f * u);

    const float xDoNome = margem + anel + 0.04f * u;
    // The name gets the width left between ring and button. The floor of 0.2 u keeps it from going
    // negative on a narrow card.
    m_Nome->uiRect()->place(Placement::topLeft(
        xDoNome, margem, math::max(largura - xDoNome - botao.x - margem - 0.07f * u, 0.2f * u), anel));
    m_Nome->setAutoSize(0.1f * u, 0.18f * u);

    const float yDoTexto = margem + anel + 0.025f * u;
    m_Texto->uiRect()->place(
        Placement::topLeft(margem, yDoTexto, largura - 2 * margem, math::max(altura - yDoTexto - margem, 0.1f * u)));
    m_Texto->setAutoSize(0.095f * u, 0.15f * u);
}

// Takes the highest of three floors: with the root canvas at 70 and the strip at 65, the
// candidates are 61, 71 and 66, so the card gets 71.
void NotificacaoNoMinimapa::Ordenar() {
    m_Canvas->setSortsItself(true);
    // A tuning strip across the top covers the minimap the card stands on.
    const int ordem = math::max(math::max(k_AcimaDosControles, m_Canvas->root()->sortOrder() + 1),
                                KelsaCelular::FaixaDoTopo::OrdemNaTela() + 1);
    // Ciclo calls this on each frame of the fade-in, so the order is written just when it differs.
    if (m_Canvas->sortOrder() != ordem) m_Canvas->setSortOrder(ordem);
}

void NotificacaoNoMinimapa::Comecar(Pedido pedido) {
    Mostradas += 1;
    transform()->setLastSibling();
    Ordenar();
    m_Nome->setText(pedido.Remetente);
    m_Nome->setColor(pedido.Cor);
    m_Texto->setText(pedido.Texto);
    Medir();
    m_Anel->setColor(pedido.Cor);
    m_Foto->setTexture(pedido.Foto);
    m_Foto->setEnabled(bool(pedido.Foto));

    // Joined before the request is moved away below. m_Agora is then set before posting, so
    // Dizendo already recognises these words while they are published.
    const std::string aviso = pedido.Remetente + ": " + pedido.Texto;
    m_Agora.emplace(std::move(pedido));
    if (Celular::Instancia())
        KelsaTrabalhos::Avisos::Publicar(aviso);
    else
        KelsaSom::Som::Tocar("ui.notificacao");

    // A cycle left running would go on writing the opacity and would end this card at its own
    // time.
    m_Rotina.stop();
    m_Rotina = startRoutine(Ciclo());
}

void NotificacaoNoMinimapa::Aparecer(float opacidade, bool tocavel) {
    m_Grupo->setOpacity(opacidade);
    m_Grupo->setTouchable(tocavel);
    m_Grupo->setInteractable(tocavel);
}

Routine NotificacaoNoMinimapa::Ciclo() {
    for (float t = 0; t < k_Entrar; t += Time::unscaledDelta()) {
        Ordenar();
        Aparecer(t / k_Entrar, true);
        // Eases out from 0.7: halfway through the fade the factor is 1 - 0.25 = 0.75, and the
        // scale 0.925.
        m_Anel->transform()->setLocalScale(Vec3::one() * math::lerp(0.7f, 1, 1 - math::square(1 - t / k_Entrar)));
        co_await nextFrame();
    }
    // The loop stops before writing its end values, so they are set outright.
    Aparecer(1, true);
    m_Anel->transform()->setLocalScale(Vec3::one());

    // An interruption ends the wait early, but the card still leaves through the fade below.
    for (float t = 0; t < k_Tempo && !Interrompido() && !SemMinimapa(); t += Time::unscaledDelta()) {
        co_await nextFrame();
    }
    for (float t = 0; t < k_Sair; t += Time::unscaledDelta()) {
        // Untouchable from here on, so a late tap does not run the action of a card that is
        // leaving.
        Aparecer(1 - t / k_Sair, false);
        co_await nextFrame();
    }
    // Has to be the last step, because Fim stops this very routine.
    Fim(false);
}

bool NotificacaoNoMinimapa::SemMinimapa() const {
    // The card draws on a canvas of its own, so a view that takes the screen and fades the HUD would leave it over
    // the view's own readouts.
    const Ref<UiRect> painel = get<UiRect>()->parentRect();
    if (!painel || !painel->object()->activeInHierarchy()) return true;
    const Ref<Canvas> canvas = painel->canvas();
    return !canvas || !canvas->root()->isActiveAndEnabled() || Esmaecido(*painel);
}

// Fim(true) reads m_Agora, so a tap without a request on show must not reach it.
void NotificacaoNoMinimapa::Tocou() {
    if (m_Agora.has_value()) Fim(true);
}

// The action is taken out first, since onDisable clears the request that holds it. It runs with
// the card already free, so it may call Mostrar and start another at once.
void NotificacaoNoMinimapa::Fim(bool tocou) {
    const Callback<> acao = tocou ? m_Agora->AoTocar : nullptr;
    onDisable();
    if (acao) guarded(k_Nome, acao);
    // The action may have shown the next card itself.
    if (isActiveAndEnabled() && !m_Agora.has_value()) startRoutine(AVez());
}

// Also called by Fim to clear the card. When the object is disabled instead, the request is
// dropped without its action and AVez is not started, so the queue waits for a later card to end.
// The group is null if this runs before Montar.
void NotificacaoNoMinimapa::onDisable() {
    m_Rotina.stop();
    m_Agora.reset();
    if (m_Grupo) Aparecer(0, false);
}

/// Shows the oldest request that is still fresh, as soon as it may. It gives way to any card that starts meanwhile.
Routine NotificacaoNoMinimapa::AVez() {
    while (!s_Fila.empty() && !m_Agora.has_value()) {
        // Age counts even while no card may show: a request made at second 100 is dropped at the
        // first look after second 160.
        if (Time::unscaledNow() - s_Fila.front().Desde > k_Validade) {
            s_Fila.pop_front();
        } else if (PodeMostrar()) {
            // Comecar gives m_Agora a value, which ends this loop; the next turn comes from that
            // card's Fim.
            Pedido pedido = std::move(s_Fila.front());
            s_Fila.pop_front();
            Comecar(std::move(pedido));
        } else {
            co_await realSeconds(k_EntreOlhadas);
        }
    }
}

} // namespace KelsaHud
