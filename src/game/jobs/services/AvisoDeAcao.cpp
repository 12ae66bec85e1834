/*
 * Drives the one action banner, with a message, an icon and up to two buttons, through static
 * calls that do nothing until an instance exists. A hold from Segurar blocks Pedir and Manter, a
 * message from Manter blocks different ones from Pedir, and otherwise the latest request wins.
 * Accepted requests pass through Aplicar, which stores them, and Pintar, which redraws everything
 * from the stored state. onUpdate ends holds and lets messages without a button expire.
 */
#include "game/jobs/services/AvisoDeAcao.h"

#include "engine/ui/Ui.h"
#include "game/hud/AplicadorDoHud.h"

namespace KelsaTrabalhos {
namespace {

constexpr float k_MenorEspera = 0.5f;
/// Jobs ask for their buttons again at every check, a tenth of a second apart.
constexpr float k_PedidoRecente = 0.5f;
/// After a hold, time for its owner to say something else before the banner goes.
constexpr float k_FolgaDaEspera = 0.3f;
/// A kept message lasts past the jobs' checks, a tenth of a second apart.
constexpr float k_Mantida = 0.3f;

constexpr float k_VaoEntreBotoes = 16;
constexpr Color k_CorDoSegundoBotao{0.25f, 0.45f, 0.95f, 1};
constexpr Insets k_FolgaDoRotulo{14, 6, 14, 6};
constexpr float k_MenorLetra = 16;
constexpr float k_LetraPadrao = 30;

constexpr float k_ProporcaoDoIcone = 0.62f; // Of the panel's height.
constexpr float k_MenorIcone = 28;
constexpr float k_MaiorIcone = 72;
constexpr float k_RecuoDoIcone = 18;
constexpr float k_FolgaDoIcone = 26;

Static<Ref<AvisoDeAcao>> s_Instancia;

} // namespace

void AvisoDeAcao::Dizer(std::string_view mensagem) {
    Pedir(mensagem, {}, nullptr);
}

void AvisoDeAcao::Pedir(std::string_view mensagem, std::string_view rotulo, Callback<> aoApertar, Asset<Sprite> icone) {
    Pedir(mensagem, rotulo, std::move(aoApertar), {}, nullptr, std::move(icone));
}

void AvisoDeAcao::Pedir(std::string_view mensagem, std::string_view rotulo, Callback<> aoApertar,
                        std::string_view rotulo2, Callback<> aoApertar2, Asset<Sprite> icone) {
    if (!s_Instancia) return;
    // Noted before the request can be turned away, so QuerBotao still knows that a button is
    // wanted during a hold.
    if (!rotulo.empty()) s_Instancia->m_BotaoPedidoEm = Time::unscaledNow();
    if (Segurando() || s_Instancia->Mantendo(mensagem)) return;
    s_Instancia->Aplicar({mensagem, rotulo, std::move(aoApertar), rotulo2, std::move(aoApertar2), std::move(icone)});
}

void AvisoDeAcao::PedirNoContexto(std::string_view contexto, std::string_view mensagem, std::string_view rotulo,
                                  Callback<> aoApertar) {
    if (!s_Instancia) return;
    if (!rotulo.empty()) s_Instancia->m_BotaoPedidoEm = Time::unscaledNow();
    if (Segurando() || s_Instancia->Mantendo(mensagem)) return;
    // The context reaches the label's filter and not the text; requests without one reset it to
    // empty.
    s_Instancia->Aplicar(
        {.Mensagem = mensagem, .Rotulo = rotulo, .AoApertar = std::move(aoApertar), .Contexto = contexto});
}

void AvisoDeAcao::Manter(std::string_view mensagem) {
    Manter(mensagem, {}, nullptr);
}

void AvisoDeAcao::Manter(std::string_view mensagem, std::string_view rotulo, Callback<> aoApertar) {
    if (!s_Instancia || mensagem.empty()) return;
    if (!rotulo.empty()) s_Instancia->m_BotaoPedidoEm = Time::unscaledNow();
    if (Segurando()) return;
    // The caller has to repeat this within 0.3 seconds to keep its message protected.
    s_Instancia->m_MantidaAte = Time::unscaledNow() + k_Mantida;
    s_Instancia->m_MensagemMantida = mensagem;
    s_Instancia->Aplicar({.Mensagem = mensagem, .Rotulo = rotulo, .AoApertar = std::move(aoApertar)});
}

bool AvisoDeAcao::Mantendo(std::string_view mensagem) const {
    // The kept message itself still passes. If it is kept until 10.3, a different one at 10.1 is
    // refused and the same one is accepted.
    return Time::unscaledNow() < m_MantidaAte && mensagem != m_MensagemMantida;
}

void AvisoDeAcao::Segurar(std::string_view mensagem, float segundos) {
    if (!s_Instancia || mensagem.empty()) return;
    // Short holds are stretched, so 0.1 becomes 0.5. A running hold is not checked, so a newer one
    // replaces it.
    s_Instancia->m_SeguraAte = Time::unscaledNow() + math::max(segundos, k_MenorEspera);
    s_Instancia->m_MensagemSegura = mensagem;
    // Drops the kept message's protection, which could otherwise refuse requests after the hold.
    s_Instancia->m_MantidaAte = 0;
    s_Instancia->Aplicar({.Mensagem = mensagem});
}

void AvisoDeAcao::Limpar() {
    if (s_Instancia) s_Instancia->Esconder();
}

void AvisoDeAcao::Ocultar(bool esconder) {
    if (!s_Instancia) return;
    // Only the display is suppressed: requests go on updating the state, and the latest one
    // appears when this is lifted.
    s_Instancia->m_Escondida = esconder;
    s_Instancia->Pintar();
}

Rect AvisoDeAcao::Faixa() {
    if (!s_Instancia || !s_Instancia->m_Painel) return {};
    return s_Instancia->m_Painel->screenRect();
}

std::string_view AvisoDeAcao::MensagemAtual() {
    return s_Instancia ? std::string_view(s_Instancia->m_Mensagem) : std::string_view();
}

bool AvisoDeAcao::Segurando() {
    return s_Instancia && Time::unscaledNow() < s_Instancia->m_SeguraAte;
}

bool AvisoDeAcao::QuerBotao() {
    if (!s_Instancia) return false;
    // Either a button is on the banner now or one was requested in the last half second, which
    // bridges the gaps between requests.
    return (!s_Instancia->m_Rotulo.empty() && !Segurando()) ||
           Time::unscaledNow() - s_Instancia->m_BotaoPedidoEm <= k_PedidoRecente;
}

bool AvisoDeAcao::Aparecendo() {
    return s_Instancia && s_Instancia->m_Painel->object()->activeSelf();
}

void AvisoDeAcao::onCreate() {
    if (s_Instancia) {
        Log::warning("[Trabalhos] ja existe uma tarja de acao na cena (em '{}'). Esta foi desligada.",
                     s_Instancia->name());
        // The second banner hides its own panel and leaves before it registers or connects its
        // button.
        m_Painel->object()->setActive(false);
        return setEnabled(false);
    }
    s_Instancia = this;
    m_FundoDaTarja = m_Painel->get<Picture>();
    // Margins and width must be read before Esconder below, because painting changes both and
    // later works from these originals.
    m_MargemOriginal = m_Texto->margins();
    m_LarguraDoTexto = m_Texto->uiRect()->width();
    m_Botao->clicked.add(this, &AvisoDeAcao::ApertarPrimeiro);
    m_TextoDoBotao->setFilter(&m_FiltroDoBotao);
    AjustarRotulo();
    Esconder();
}

void AvisoDeAcao::onUpdate() {
    const float agora = Time::unscaledNow();
    // A deadline above 0 exists only for a message without a button. The flag makes the repaint
    // happen once.
    if (m_MensagemAte > 0 && !m_TextoSumiu && agora >= m_MensagemAte) {
        m_TextoSumiu = true;
        Pintar();
    }
    // Requests are accepted again as soon as the hold ends, but its text stays 0.3 seconds longer.
    // A hold until 10 is cleared at 10.3, unless another message or a button has taken its place
    // by then.
    if (m_SeguraAte > 0 && agora >= m_SeguraAte + k_FolgaDaEspera) {
        m_SeguraAte = 0;
        if (m_Mensagem == m_MensagemSegura && m_Rotulo.empty()) Esconder();
        m_MensagemSegura.clear();
    }
}

void AvisoDeAcao::onDestroy() {
    // The filter is a member of this object, so a label that outlives it would keep a dangling
    // pointer. A filter set by someone else is left alone.
    if (m_TextoDoBotao && m_TextoDoBotao->filter() == &m_FiltroDoBotao) m_TextoDoBotao->setFilter(nullptr);
}

void AvisoDeAcao::Aplicar(Pedido pedido) {
    const bool mesma = pedido.Mensagem == m_Mensagem;
    if (pedido.Contexto != m_FiltroDoBotao.Contexto) {
        m_FiltroDoBotao.Contexto = pedido.Contexto;
        // The context can change while the label text stays the same, so the label has to be told
        // to process it again.
        if (m_TextoDoBotao) m_TextoDoBotao->markTextChanged();
    }
    m_Mensagem = pedido.Mensagem;
    m_Rotulo = pedido.Rotulo;
    m_AoApertar = std::move(pedido.AoApertar);
    // A message with a button has no deadline. Losing the button later starts a fresh one, since
    // the deadline is then 0.
    if (!m_Rotulo.empty() || m_Mensagem.empty()) {
        m_MensagemAte = 0;
        // Repeating the same text does not extend its time. Otherwise a caller asking every frame
        // would keep it up forever, and an expired text would come straight back.
        m_TextoSumiu = false;
    } else if (!mesma || m_MensagemAte <= 0) {
        m_MensagemAte = Time::unscaledNow() + k_TempoDaMensagem;
        m_TextoSumiu = false;
    }
    m_AoApertar2 = std::move(pedido.AoApertar2);
    // A second button is never shown without a first.
    m_Rotulo2 = m_Rotulo.empty() ? std::string_view() : pedido.Rotulo2;
    m_IconePedido = std::move(pedido.Icone);
    Pintar();
}

void AvisoDeAcao::Esconder() {
    // Hold and protection are lifted first, so nothing blocks the next request; the empty request
    // then takes the panel down.
    m_SeguraAte = 0;
    m_MantidaAte = 0;
    m_MensagemSegura.clear();
    Aplicar({});
}

void AvisoDeAcao::Pintar() {
    const bool temBotao = !m_Rotulo.empty();
    const bool sumiu = !temBotao && m_TextoSumiu;
    if (m_FundoDaTarja) m_FundoDaTarja->setEnabled(!sumiu);
    m_Texto->setEnabled(!sumiu);
    m_Texto->setText(m_Mensagem);
    m_TextoDoBotao->setText(m_Rotulo);
    m_GrupoDoBotao->object()->setActive(temBotao);
    // A label without an action still shows its button, but it cannot be pressed.
    m_Botao->setInteractable(temBotao && m_AoApertar);
    PintarSegundoBotao(!m_Rotulo2.empty());

    // Without a button the text takes its room.
    const float largura = temBotao ? m_LarguraDoTexto : m_Painel->width();
    if (m_Texto->uiRect()->width() != largura) m_Texto->uiRect()->setWidth(largura);

    const bool aparece = !m_Escondida && !m_Mensagem.empty() && !sumiu;
    // Must be read before the panel is switched on in the next line, or a fresh appearance would
    // go unnoticed.
    const bool surgiu = aparece && !m_Painel->object()->activeSelf();
    m_Painel->object()->setActive(aparece);
    PintarIcone(sumiu);
    // Placed before its first picture, not a frame later under a finger already on it.
    if (surgiu) KelsaHud::AplicadorDoHud::Reaplicar(m_Painel);
}

void AvisoDeAcao::PintarSegundoBotao(bool querido) {
    if (querido && !m_GrupoDoBotao2) CriarSegundoBotao();
    if (!m_GrupoDoBotao2) return;
    if (querido) m_TextoDoBotao2->setText(m_Rotulo2);
    m_GrupoDoBotao2->object()->setActive(querido);
    // The layout is touched only when the number of buttons changes, not at every repaint.
    if (querido != m_LayoutDeDois) AplicarLayout(querido);
    m_Botao2->setInteractable(querido && m_AoApertar2);
}

void AvisoDeAcao::PintarIcone(bool sumiu) {
    if (m_IconePedido && !m_Icone)
        m_Icone = ui::picture(m_Painel, "Icone", Placement::at(anchor::kLeft, {k_RecuoDoIcone, 0}, {}), nullptr);
    if (!m_Icone) return;

    const bool aparece = m_IconePedido && !sumiu;
    m_Icone->object()->setActive(aparece);
    // Starting from the original margins keeps the icon's room from adding up over repaints.
    Insets margens = m_MargemOriginal;
    if (aparece) {
        // A panel 100 high gives an icon of 62 and a left margin of at least 88. Heights of 40 and
        // 150 give 24.8 and 93, which are clamped to 28 and 72.
        const float lado = math::clamp(m_Painel->height() * k_ProporcaoDoIcone, k_MenorIcone, k_MaiorIcone);
        m_Icone->setSprite(m_IconePedido);
        m_Icone->uiRect()->setSize({lado, lado});
        margens.left = math::max(margens.left, lado + k_FolgaDoIcone);
    }
    m_Texto->setMargins(margens);
}

void AvisoDeAcao::CriarSegundoBotao() {
    // The one-button layout is saved before anything moves, since AplicarLayout computes both
    // layouts from these values.
    m_Botao1Pos = m_GrupoDoBotao->position();
    m_TarjaPos = m_Painel->position();
    m_TarjaTam = m_Painel->size();

    m_GrupoDoBotao2 = clone(m_GrupoDoBotao, m_GrupoDoBotao->transform()->parent());
    m_GrupoDoBotao2->object()->setName(m_GrupoDoBotao->name() + " 2");
    m_GrupoDoBotao2->setPosition(m_Botao1Pos);
    m_Botao2 = m_GrupoDoBotao2->getInChildren<Button>(Inactive::Include);
    // Removes any listeners the clone brought along, so that a press runs only the second action.
    m_Botao2->clicked.clearAll();
    m_Botao2->clicked.add(this, &AvisoDeAcao::ApertarSegundo);
    m_Botao2->target()->setColor(k_CorDoSegundoBotao);
    m_TextoDoBotao2 = m_GrupoDoBotao2->getInChildren<Label>(Inactive::Include);
}

void AvisoDeAcao::AplicarLayout(bool doisBotoes) {
    m_LayoutDeDois = doisBotoes;
    const float extra = doisBotoes ? m_GrupoDoBotao->width() + k_VaoEntreBotoes : 0;
    m_Painel->setSize(m_TarjaTam + Vec2(extra, 0));
    // Shifts by the pivot so that the panel grows evenly to both sides. With 216 extra, a centred
    // pivot needs no shift and a pivot at 0 moves 108 to the left.
    m_Painel->setPosition(m_TarjaPos - Vec2(extra * (0.5f - m_Painel->pivot().x), 0));
    // The first button moves right by the extra width, while the second keeps the saved position.
    m_GrupoDoBotao->setPosition(m_Botao1Pos + Vec2(extra, 0));
    // Placed for its new width in this frame, so that a finger on a button never sees it move under it.
    KelsaHud::AplicadorDoHud::Reaplicar(m_Painel);
}

void AvisoDeAcao::AjustarRotulo() {
    Label& rotulo = *m_TextoDoBotao;
    rotulo.uiRect()->stretch(k_FolgaDoRotulo);
    rotulo.transform()->setLocalScale(Vec3::one());
    rotulo.setMargins({});
    rotulo.setAlign(TextAlign::Center);
    rotulo.setWrap(true);
    rotulo.setOverflow(TextOverflow::Spill);
    const float letra = rotulo.fontSize() > 0 ? rotulo.fontSize() : k_LetraPadrao;
    // The text shrinks to fit between these sizes: a label of 30 may go down to 16, while one of
    // 12 stays at 12.
    rotulo.setAutoSize(math::min(k_MenorLetra, letra), letra);
}

void AvisoDeAcao::Apertar(Callback<> acao) {
    // Both actions are cleared before the call, so a second press cannot repeat them. The action
    // is held by value and survives this, and because it runs last, any new request it makes is
    // not wiped.
    m_AoApertar = nullptr;
    m_AoApertar2 = nullptr;
    m_Botao->setInteractable(false);
    if (m_Botao2) m_Botao2->setInteractable(false);
    acao();
}

} // namespace KelsaTrabalhos
