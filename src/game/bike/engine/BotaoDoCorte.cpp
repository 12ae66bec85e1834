#include "game/bike/engine/BotaoDoCorte.h"

#include "engine/ui/Ui.h"
#include "game/bike/engine/Comum.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/controls/ControlesDeToque.h"
#include "game/hud/HudNq2.h"
#include "game/hud/SpriteDesenhado.h"
#include "game/jobs/services/RecursosDaConclusao.h"

namespace KelsaBikeIntegration {

using KelsaControles::k_SemDedo;

namespace {

constexpr const char* k_Grupo = "Controles do veiculo";
constexpr Vec2 k_Posicao{230, 460};
constexpr float k_Diametro = 150;
constexpr Color k_Normal{0.55f, 0.07f, 0.05f, 0.88f};
constexpr Color k_Apertado{1, 0.32f, 0.08f, 0.96f};
constexpr int k_Ordem = 65;
constexpr float k_TamanhoDoTexto = 36;

Static<Ref<BotaoDoCorte>> s_Botao;
/// A build that left no button is not tried again, or it would fail every frame.
Static<bool> s_Tentou;
Static<bool> s_TwoStep;

/// A light disc that brightens towards its edge.
Asset<Sprite> Circulo() {
    return KelsaHud::SpriteDesenhado("Circulo do corte", 128, 128, [](Vec2 ponto) {
        const float raio = distance(ponto, {63.5f, 63.5f});
        const int cinza = math::toInt(200 + 55 * math::clamp01((raio - 56.5f) * 0.5f));
        return Color32(cinza, cinza, cinza, math::toInt(255 * math::clamp01(63.5f - raio)));
    });
}

} // namespace

bool BotaoDoCorte::Segurando() {
    return EmUso(*s_Botao) && s_Botao->m_Dedo != k_SemDedo;
}

bool BotaoDoCorte::TwoStepPronto() {
    return s_TwoStep && EmUso(*s_Botao);
}

void BotaoDoCorte::SetTwoStep(bool pronto) {
    s_TwoStep = pronto;
}

void BotaoDoCorte::Mostrar(bool mostrar) {
    if (mostrar && !s_Botao && !std::exchange(*s_Tentou, true)) {
        Construir();
        s_Tentou = !s_Botao;
    }
    if (!mostrar) s_TwoStep = false;
    if (s_Botao && s_Botao->object()->activeSelf() != mostrar) s_Botao->object()->setActive(mostrar);
}

void BotaoDoCorte::Mostrar(bool mostrar, Key tecla) {
    Mostrar(mostrar);
    if (mostrar && s_Botao && s_Botao->m_Tecla != tecla) s_Botao->Rotular(tecla);
}

void BotaoDoCorte::Construir() {
    const auto controles = Find::first<KelsaControles::ControlesDeToque>(Inactive::Include);
    Ref<Transform> pai = controles ? controles->transform()->findDeep(k_Grupo) : nullptr;
    Ref<SceneObject> canvas;
    if (!pai) {
        canvas =
            ui::overlay("Controles do Corte de Giro", k_Ordem, CanvasScaling::expand(ui::kReferenceSize))->object();
        pai = KelsaUI::AreaSegura::Criar(canvas.get())->transform();
    }

    const Placement lugar = Placement::at(anchor::kBottomLeft, k_Posicao, {k_Diametro, k_Diametro});
    const Ref<Picture> fundo = ui::picture(pai, "Botao Corte de Giro", lugar, Circulo(), k_Normal);
    fundo->add<Canvas>();
    fundo->setTouchable(true);

    const Ref<BotaoDoCorte> botao = fundo->add<BotaoDoCorte>();
    botao->m_Fundo = fundo;
    botao->m_Texto = ui::label(fundo, "Texto", Placement::fill(), "", k_TamanhoDoTexto, Color::white(),
                               TextAlign::Center, KelsaTrabalhos::RecursosDaConclusao::Fonte());
    botao->m_Texto->setMarkup(true);
    botao->m_CanvasProprio = canvas;
    botao->Rotular(Key::LeftCtrl);
    KelsaHud::HudNq2::VestirAgora(botao->transform());
    botao->object()->setActive(false);
    *s_Botao = botao;
}

void BotaoDoCorte::Rotular(Key tecla) {
    m_Tecla = tecla;
    if (m_Texto) m_Texto->setText("CORTE");
}

void BotaoDoCorte::onPress(PointerEvent& evento) {
    if (m_Dedo != k_SemDedo) return;
    m_Dedo = evento.id;
    Pintar(true);
}

void BotaoDoCorte::onRelease(PointerEvent& evento) {
    if (evento.id == m_Dedo) Soltar();
}

void BotaoDoCorte::Soltar() {
    m_Dedo = k_SemDedo;
    Pintar(false);
}

void BotaoDoCorte::onFocus(bool focado) {
    if (!focado) Soltar();
}

void BotaoDoCorte::onPause(bool pausado) {
    if (pausado) Soltar();
}

void BotaoDoCorte::onDestroy() {
    destroy(m_CanvasProprio);
}

void BotaoDoCorte::Pintar(bool apertado) {
    if (m_Fundo && std::exchange(m_Pintado, apertado) != apertado) m_Fundo->setColor(apertado ? k_Apertado : k_Normal);
}

} // namespace KelsaBikeIntegration
