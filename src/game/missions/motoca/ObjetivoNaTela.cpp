#include "game/missions/motoca/ObjetivoNaTela.h"

#include "engine/platform/Device.h"
#include "engine/platform/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Masks.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiGroup.h"
#include "game/boot/Pausa.h"
#include "game/boot/TelaEmTransicao.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/hud/AjustesDoHud.h"
#include "game/hud/AplicadorDoHud.h"
#include "game/hud/VelocimetroSimples.h"
#include "game/jobs/car_wash/GerenteDoLavaRapido.h"
#include "game/jobs/car_wash/ferramentas/PainelDoLavaRapido.h"
#include "game/jobs/services/RecursosDaConclusao.h"
#include "game/missions/cena/CenaDaMissao.h"
#include "game/missions/motoca/SonsDaMissao.h"
#include "game/phone/Celular.h"
#include "game/police/Captura.h"
#include "game/police/NivelDeProcura.h"
#include "game/workshop/Vadarez.h"
#include "game/world/gates/CentralDosPortoes.h"

#include <cmath>

namespace KelsaMissaoMotoca {
namespace {

constexpr float k_Invisivel = 0.05f;
constexpr float k_FadePorSegundo = 4;
constexpr float k_RemedirEm = 0.4f;
constexpr float k_PassoDaLargura = 120;
constexpr float k_PassoDaDescida = 6;
constexpr float k_AreaMaxima = 0.2f;
constexpr Color k_CorDaFaixa{0.02f, 0.05f, 0.06f, 0.62f};

// Scratch of the HUD scan, kept for the run so that a scan allocates nothing once they have grown.
Static<std::vector<Ref<Graphic>>> s_Graficos;
Static<std::vector<Rect>> s_Ocupados;
Static<std::vector<Rect>> s_DoLavaRapido;

/// A group above hides it; the walk ends at a group that ignores the ones above it.
bool EscondidoPorGrupo(const Transform* t) {
    for (; t; t = t->parent().get()) {
        const Ref<UiGroup> grupo = t->get<UiGroup>();
        if (!grupo || !grupo->enabled()) continue;
        if (grupo->opacity() < k_Invisivel) return true;
        if (grupo->ignoresParents()) return false;
    }
    return false;
}

bool Conta(Graphic& g) {
    if (!g.enabled() || g.color().a < k_Invisivel || g.color().a * g.tint().a < k_Invisivel) return false;
    if (const auto* texto = dynamic_cast<const Label*>(&g); texto && texto->text().empty()) return false;
    return !EscondidoPorGrupo(g.transform().get());
}

bool Escondem() {
    const Ref<KelsaCelular::Celular> celular = KelsaCelular::Celular::Instancia();
    return CenaDaMissao::Rodando() || KelsaControles::Pausa::Pausado() || KelsaVadarez::Vadarez::Aberta() ||
           ZavivuvAzuv::Captura::Prendendo() || KelsaUI::TelaEmTransicao::Ativa() || (celular && celular->Ligado());
}

/// The phone's notice banner comes and goes over the top of the screen with the phone closed: the bar makes way for
/// it, and takes its place back once it has gone, rather than staying down until something else moves.
bool AvisoNaTela() {
    const Ref<KelsaCelular::Celular> celular = KelsaCelular::Celular::Instancia();
    if (!celular || !celular->m_Aviso || !celular->m_Aviso->activeInHierarchy()) return false;
    return !celular->m_GrupoDoAviso || celular->m_GrupoDoAviso->opacity() >= k_Invisivel;
}

/// The car wash's top block while he holds a tool: it takes its place among the HUD's pieces, and ENTREGAR shows under
/// it once the foam is on, neither of which changes the HUD's layout. An empty rectangle while the panel is down.
Rect TopoDoLavaRapido() {
    const Ref<KelsaLavaRapido::GerenteDoLavaRapido> lava = KelsaLavaRapido::GerenteDoLavaRapido::Instancia();
    const Ref<KelsaLavaRapido::PainelDoLavaRapido> painel = lava ? lava->Painel() : nullptr;
    if (!painel || !painel->LavagemNaTela()) return {};
    painel->Faixas(*s_DoLavaRapido);
    return s_DoLavaRapido.empty() ? Rect() : s_DoLavaRapido.front();
}

/// The phone's notice banner, the gate's button and the car wash's top block come and go without a layout change;
/// each is a term of the signature, so that the bar measures again when one shows, moves or goes.
int32_t Assinatura(size_t hashDoTexto) {
    const Ref<KelsaHud::AplicadorDoHud> hud = KelsaHud::AplicadorDoHud::Instancia();
    const int contexto = hud ? int(hud->ContextoAtual()) : -1;
    size_t h = hashDoTexto;
    for (const int parte : {Window::width(), Window::height(), contexto, int(KelsaHud::VelocimetroSimples::Visivel()),
                            int(ZavivuvAzuv::NivelDeProcura::Estrelas() > 0), int(AvisoNaTela()),
                            int(KelsaPortoes::CentralDosPortoes::BotaoNaTela())})
        h = h * 1000003u ^ size_t(uint32_t(parte));
    const Rect lava = TopoDoLavaRapido();
    for (const float lado : {lava.x, lava.y, lava.width, lava.height})
        h = h * 1000003u ^ size_t(uint32_t(math::roundToInt(lado)));
    return int32_t(uint32_t(h ^ (h >> 32)));
}

} // namespace

Ref<ObjetivoNaTela> ObjetivoNaTela::Criar(Ref<Transform> pai) {
    const Ref<Canvas> canvas =
        ui::overlay("Objetivo da missao do Motoca", k_Ordem, CanvasScaling::blend({1440, 810}, 0.5f), pai.get());
    const Ref<UiGroup> grupo = canvas->add<UiGroup>();
    grupo->setOpacity(0);
    grupo->setTouchable(false);
    grupo->setInteractable(false);
    const Ref<ObjetivoNaTela> barra = canvas->add<ObjetivoNaTela>();
    barra->m_Grupo = grupo;
    barra->Montar();
    return barra;
}

void ObjetivoNaTela::Montar() {
    const Ref<UiRect> area = KelsaUI::AreaSegura::Criar(this);
    // The bar slides in from above the safe area: it comes out of that edge rather than being drawn off the screen.
    area->add<RectClip>();
    m_Faixa =
        ui::panel(area, "Faixa", Placement::at(anchor::kTop, anchor::kTop, {0, -k_DoTopo}, {k_LarguraMax, k_Altura}),
                  k_CorDaFaixa);
    m_Faixa->setTouchable(false);
    if (const Asset<Sprite> canto = SonsDaMissao::Canto()) m_Faixa->setSliced(canto, 2);
    m_Texto = ui::label(m_Faixa, "Texto", Placement::fill({18, 0, 18, 0}), "", 23, Color::white(), TextAlign::Center,
                        KelsaTrabalhos::RecursosDaConclusao::Fonte());
    m_Texto->setAutoSize(15, 23);
    m_Texto->setWrap(false);
    m_Texto->setOverflow(TextOverflow::Ellipsis);
    m_Texto->setTouchable(false);
}

void ObjetivoNaTela::Mostrar(std::optional<std::string_view> texto) {
    if (texto && texto->empty()) texto.reset();
    if (texto ? m_Atual == *texto : !m_Atual) return;
    m_Atual = texto ? std::optional<std::string>(*texto) : std::nullopt;
    m_Desde = Time::unscaledNow();
    m_HashDoTexto = std::hash<std::string_view>{}(texto.value_or(std::string_view()));
    // Hiding keeps the words, so that they fade out with the bar.
    if (m_Atual && m_Texto) m_Texto->setText("<color=#4AE5CA>VOZOZU ROVO</color>  ·  " + *m_Atual);
}

void ObjetivoNaTela::onEnable() {
    KelsaHud::AjustesDoHud::AoMudar.add(this, &ObjetivoNaTela::AoMudarOHud);
}

void ObjetivoNaTela::onDisable() {
    KelsaHud::AjustesDoHud::AoMudar.remove(this, &ObjetivoNaTela::AoMudarOHud);
}

void ObjetivoNaTela::onLateUpdate() {
    if (!m_Faixa || !m_Grupo) return;
    const float agora = Time::unscaledNow();
    m_Quer = m_Atual.has_value() && !Escondem();
    const float alvo = m_Quer ? 1.f : 0.f;
    const float passo = k_FadePorSegundo * Time::unscaledDelta();
    const float alfa = m_Grupo->opacity();
    if (alfa != alvo) m_Grupo->setOpacity(alfa < alvo ? std::min(alfa + passo, alvo) : std::max(alfa - passo, alvo));
    if (m_Quer) Checar(agora);

    const float p = math::clamp01((agora - m_Desde) / k_Deslize);
    const float e = 1 - std::pow(1 - p, 3.f);
    const float y = k_Acima - (k_Acima + m_Descida) * e;
    const Ref<UiRect> faixa = m_Faixa->uiRect();
    if (faixa->position().y != y) faixa->setPosition({0, y});
}

void ObjetivoNaTela::Checar(float agora) {
    const int32_t assinatura = Assinatura(m_HashDoTexto);
    if (assinatura != m_Assinatura || m_HudMudou) {
        m_Assinatura = assinatura;
        m_HudMudou = false;
        m_MedirEm = agora + k_RemedirEm;
        Medir();
    } else if (m_MedirEm >= 0 && agora >= m_MedirEm) {
        m_MedirEm = -1;
        Medir();
    }
}

void ObjetivoNaTela::Medir() {
    const Ref<Canvas> propria = get<Canvas>();
    const Ref<UiRect> pai = m_Faixa ? m_Faixa->uiRect()->parentRect() : nullptr;
    if (!propria || !pai) return;
    float s = propria->scaleFactor();
    if (s <= 0.0001f) s = 1;
    const Vec2 tela = Window::size();

    std::vector<Rect>& ocupados = *s_Ocupados;
    ocupados.clear();
    for (Canvas* canvas : Canvas::enabledCanvases()) {
        if (canvas == propria.get() || !canvas->isRoot() || canvas->mode() != Canvas::Mode::Overlay ||
            canvas->sortOrder() > 979 || canvas->getInParent<CenaDaMissao>())
            continue;
        canvas->getAllInChildren<Graphic>(*s_Graficos);
        for (const Ref<Graphic>& grafico : *s_Graficos) {
            if (!Conta(*grafico)) continue;
            const Rect r = grafico->uiRect()->screenRect();
            const bool naTela = r.xMax() > 0 && r.x < tela.x && r.yMax() > 0 && r.y < tela.y;
            if (r.width > 1 && r.height > 1 && r.width * r.height <= k_AreaMaxima * tela.x * tela.y && naTela)
                ocupados.push_back(r);
        }
    }
    s_Graficos.clear();

    const Rect area = pai->screenRect();
    const float meio = area.center().x, topo = area.yMax();
    const float querida = math::clamp(m_Texto->preferredSize(9999).x + 40, k_LarguraMin, k_LarguraMax);
    const float maisFundo = tela.y / 3 / s;
    const auto livre = [&](float largura, float descida) {
        const Rect candidata(meio - s * largura / 2, topo - s * descida - s * k_Altura, s * largura, s * k_Altura);
        const Rect comFolga = Insets::all(-s * k_Folga).shrink(candidata);
        return std::ranges::none_of(ocupados, [&](const Rect& o) { return o.overlaps(comFolga); });
    };
    for (float largura = querida; largura >= k_LarguraMin - 0.5f; largura -= k_PassoDaLargura)
        for (float descida = k_DoTopo; descida <= maisFundo; descida += k_PassoDaDescida)
            if (livre(largura, descida)) return Por(descida, largura, true, int(ocupados.size()));

    // Nowhere free: below the lowest element that stands in the narrowest band.
    float descida = k_DoTopo;
    const float meiaFaixa = s * k_LarguraMin / 2;
    for (const Rect& o : ocupados) {
        const float abaixo = topo - o.y;
        if (o.xMax() > meio - meiaFaixa && o.x < meio + meiaFaixa && o.yMax() > 0 && o.y < tela.y && abaixo >= 0 &&
            abaixo <= maisFundo * s)
            descida = std::max(descida, abaixo / s + k_Folga);
    }
    Por(descida, k_LarguraMin, false, int(ocupados.size()));
}

void ObjetivoNaTela::Por(float descida, float largura, bool livre, int retangulos) {
    m_Descida = descida;
    m_NoLivre = livre;
    m_Faixa->uiRect()->setSize({largura, k_Altura});
    m_Lugar = fmt::format("descida {:.0f}, largura {:.0f}, {} retangulos do HUD{}", descida, largura, retangulos,
                          livre ? "" : ", SEM VAO"); // not translated
}

} // namespace KelsaMissaoMotoca
