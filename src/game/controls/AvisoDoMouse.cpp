/*
 * Shows a short message in a pill and fades it in and out by the unscaled clock. The first
 * accepted Mostrar builds a canvas that survives scene changes; later calls reuse it with new text
 * and times. The update places the pill, derives its opacity from those times and switches the
 * object off after the fade. The strip's depth is kept outside the instance, so it can be set
 * before the pill exists.
 */
#include "game/controls/AvisoDoMouse.h"

#include "engine/ui/StackLayout.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiGroup.h"
#include "game/controls/ModoPC.h"
#include "game/hud/SpriteDesenhado.h"
#include "game/police/school/HudDaAula.h"

namespace KelsaControles {
namespace {

constexpr int k_Ordem = 30000;
constexpr float k_DistanciaDoTopo = 128;
constexpr float k_Altura = 64;
constexpr float k_LadoDaTecla = 50;
constexpr float k_FolgaDaTecla = 26;
constexpr float k_TamanhoDoTexto = 38;
// Both fades are in seconds.
constexpr float k_Entrar = 0.18f;
constexpr float k_Sair = 0.45f;
constexpr float k_FolgaDaFaixa = 16;

Static<Ref<AvisoDoMouse>> s_Instancia;
Static<int> s_Mostrados;
Static<std::string> s_UltimaFrase;
Static<float> s_FundoDaFaixa;

Asset<Sprite> Arredondado(int raio) {
    return KelsaHud::SpriteDeCantos(fmt::format("AvisoDoMouse cantos {}", raio), raio, 4, raio + 1);
}

Ref<Picture> Pilula(const SceneEntity* pai) {
    // The width of 0 is just a start: the row lays out the key and the phrase, and the fitter
    // below sizes the pill to them.
    const Ref<Picture> pilula =
        ui::panel(pai, "Pilula", Placement::at(anchor::kTop, {0, -k_DistanciaDoTopo}, {0, k_Altura}),
                  {0.04f, 0.04f, 0.05f, 0.78f});
    pilula->setSliced(Arredondado(16));
    const Ref<StackLayout> fileira = pilula->add<StackLayout>();
    fileira->direction = StackLayout::Direction::Row;
    fileira->padding = {.left = 14, .bottom = 7, .right = 26, .top = 7};
    fileira->spacing = 16;
    fileira->alignment = anchor::kCenter;
    const Ref<FitContent> ajuste = pilula->add<FitContent>();
    ajuste->width = ajuste->height = FitContent::Fit::Preferred;
    return pilula;
}

} // namespace

Ref<AvisoDoMouse> AvisoDoMouse::Montar() {
    const Ref<Canvas> canvas = ui::overlay("Aviso do mouse (modo PC)", k_Ordem, CanvasScaling::blend({1920, 1080}));
    canvas->object()->keepAcrossScenes();
    const Ref<AvisoDoMouse> aviso = canvas->add<AvisoDoMouse>();
    aviso->m_Grupo = canvas->add<UiGroup>();
    aviso->m_Grupo->setOpacity(0);
    // With interaction and touches both off, the pill cannot take a touch meant for the controls
    // beneath it.
    aviso->m_Grupo->setInteractable(false);
    aviso->m_Grupo->setTouchable(false);

    const Ref<Picture> pilula = Pilula(canvas);
    aviso->m_Pilula = pilula;
    const Ref<Picture> tecla = ui::panel(pilula, "Tecla", {}, {0.94f, 0.94f, 0.92f});
    tecla->setSliced(Arredondado(8));
    aviso->m_TamanhoDaTecla = tecla->add<LayoutHint>();
    // The height is fixed here; Mostrar sets the width for each key.
    aviso->m_TamanhoDaTecla->height.preferred = k_LadoDaTecla;
    aviso->m_TextoDaTecla = ui::label(tecla, "Texto", Placement::fill(), "", k_TamanhoDoTexto, {0.08f, 0.08f, 0.09f},
                                      TextAlign::Center, Font::display());
    aviso->m_Frase =
        ui::label(pilula, "Frase", {}, "", k_TamanhoDoTexto, Color::white(), TextAlign::Left, Font::display());
    return aviso;
}

void AvisoDoMouse::Mostrar(std::string_view tecla, std::string_view frase, float segundos) {
    if (!ModoPC::NoAparelho() || frase.empty()) return;
    if (!s_Instancia) s_Instancia = Montar();
    AvisoDoMouse& aviso = *s_Instancia.get();

    // The update switches the object off after each fade, and an inactive one would get no updates
    // to fade it in again.
    aviso.object()->setActive(true);
    aviso.Posicionar();
    // The hint sits on the key's box, so this hides the whole box and not just its text.
    aviso.m_TamanhoDaTecla->object()->setActive(!tecla.empty());
    if (!tecla.empty()) {
        aviso.m_TextoDaTecla->setText(tecla);
        // A text 90 wide gives a box of 116, while one of 20 would give 46 and is held at 50, a
        // square.
        aviso.m_TamanhoDaTecla->width.preferred =
            math::max(k_LadoDaTecla, aviso.m_TextoDaTecla->preferredWidth() + k_FolgaDaTecla);
    }
    aviso.m_Frase->setText(frase);

    // A pill more than half visible gets its start moved back by the whole fade-in, so the new
    // text appears at full opacity instead of fading in from nothing.
    const bool jaVisivel = aviso.m_Grupo->opacity() > 0.5f;
    aviso.m_Inicio = Time::unscaledNow() - (jaVisivel ? k_Entrar : 0);
    aviso.m_Fim = Time::unscaledNow() + math::max(1, segundos);
    s_Mostrados += 1;
    s_UltimaFrase = std::string(frase);
}

bool AvisoDoMouse::NaTela() {
    return s_Instancia && s_Instancia->isActiveAndEnabled() && s_Instancia->m_Grupo->opacity() > 0.01f;
}

int AvisoDoMouse::Mostrados() {
    return s_Mostrados;
}

const std::string& AvisoDoMouse::UltimaFrase() {
    return *s_UltimaFrase;
}

void AvisoDoMouse::AbaixoDaFaixa(float fundo) {
    s_FundoDaFaixa = fundo;
    // Moves the pill at once; without an instance, the stored depth is used when Mostrar first
    // places it.
    if (s_Instancia) s_Instancia->Posicionar();
}

float AvisoDoMouse::FundoDoExame() const {
    const Ref<KelsaAutoEscola::HudDaAula> exame = KelsaAutoEscola::HudDaAula::Instancia();
    if (!exame || !exame->isActiveAndEnabled() || !m_Pilula) return 0;
    const Ref<Transform> tarja = exame->transform()->findDeep("Tarja");
    const Ref<UiRect> tela = m_Pilula->transform()->parent() ? m_Pilula->transform()->parent()->get<UiRect>() : nullptr;
    if (!tarja || !tarja->object()->activeInHierarchy() || !tela) return 0;
    const Ref<UiRect> faixa = tarja->get<UiRect>();
    if (!faixa) return 0;
    // Both are overlays, so the banner's lower edge on the screen is a point of the pill's own canvas.
    const std::optional<Vec2> fundo = tela->fromScreen({faixa->screenRect().center().x, faixa->screenRect().y});
    // Turns the edge into a depth from the top: with the canvas top at 540 and the edge at 400, it
    // gives 140.
    return fundo ? tela->rect().yMax() - fundo->y : 0;
}

void AvisoDoMouse::Posicionar() {
    // Below a tuning strip or a running exam's banner, whose clock and rule it would cover.
    const float faixa = math::max(*s_FundoDaFaixa, FundoDoExame());
    // A strip 150 deep puts the pill at 166; one 100 deep would give 116, so the usual 128 stands.
    const float topo = faixa > 0 ? math::max(k_DistanciaDoTopo, faixa + k_FolgaDaFaixa) : k_DistanciaDoTopo;
    // The position is written just when it changes, though this runs every frame.
    if (m_Pilula && m_Pilula->uiRect()->position().y != -topo) m_Pilula->uiRect()->setPosition({0, -topo});
}

void AvisoDoMouse::onUpdate() {
    Posicionar();
    const float agora = Time::unscaledNow();
    // Half the fade-in, 0.09 s, gives 0.5. The end lies at least a second after the start, so the
    // fade-in is over before the fade-out begins.
    m_Grupo->setOpacity(agora < m_Fim ? (agora - m_Inicio) / k_Entrar : 1 - (agora - m_Fim) / k_Sair);
    if (agora >= m_Fim + k_Sair) object()->setActive(false);
}

} // namespace KelsaControles
