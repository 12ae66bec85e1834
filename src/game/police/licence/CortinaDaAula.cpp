/*
 * Fades a single black panel that covers the screen. Fechar and Abrir both go through Esmaecer,
 * which creates the curtain if needed and calls Pintar once a frame until the target is reached.
 * Pintar also keeps TelaEmTransicao in step with the opacity. The one instance is held in
 * s_Instancia, set by onCreate and released by onDestroy.
 */
#include "game/police/licence/CortinaDaAula.h"

#include "engine/ui/Ui.h"
#include "engine/ui/UiGroup.h"
#include "game/boot/TelaEmTransicao.h"

namespace KelsaAutoEscola {
namespace {

/// Below this the screen counts as clear.
constexpr float k_Limiar = 0.001f;
/// Beyond every edge, so that no rounding of the screen's size shows a seam.
constexpr float k_Sobra = 64;

Static<Ref<CortinaDaAula>> s_Instancia;

} // namespace

Routine CortinaDaAula::Fechar(float segundos) {
    Routine fade = Esmaecer(1, segundos);
    co_await fade;
}

Routine CortinaDaAula::Abrir(float segundos) {
    Routine fade = Esmaecer(0, segundos);
    co_await fade;
}

RoutineHandle CortinaDaAula::Rodar(Routine rotina) {
    return Garantir()->startRoutine(std::move(rotina));
}

void CortinaDaAula::Limpar() {
    if (s_Instancia) s_Instancia->Pintar(0);
}

float CortinaDaAula::Opacidade() {
    return s_Instancia && s_Instancia->m_Grupo ? s_Instancia->m_Grupo->opacity() : 0.0f;
}

Ref<CortinaDaAula> CortinaDaAula::Instancia() {
    return s_Instancia;
}

void CortinaDaAula::Zerar() {
    s_Instancia = nullptr;
}

Ref<CortinaDaAula> CortinaDaAula::Garantir() {
    if (s_Instancia) return s_Instancia;
    const Ref<SceneObject> objeto = SceneObject::create("Cortina da Aula");
    objeto->keepAcrossScenes();
    // Garantir relies on onCreate running inside this call, because that is what fills the
    // s_Instancia returned below.
    objeto->add<CortinaDaAula>();
    return s_Instancia;
}

void CortinaDaAula::onCreate() {
    *s_Instancia = this;
    object()->setLayer(ui::kLayer);
    object()->add<UiRect>();
    const Ref<Canvas> tela = object()->add<Canvas>();
    tela->setSortOrder(k_Ordem);
    tela->setSortsItself(true);
    tela->setScaling(CanvasScaling::blend(ui::kReferenceSize));
    m_Grupo = object()->add<UiGroup>();
    m_Grupo->setOpacity(0);
    m_Grupo->setInteractable(false);
    m_Grupo->setTouchable(false);
    ui::panel(this, "Preto", Placement::between({0, 0}, {1, 1}, {-k_Sobra, -k_Sobra}, {k_Sobra, k_Sobra}),
              Color::black());
}

void CortinaDaAula::onDestroy() {
    KelsaUI::TelaEmTransicao::Desligar(this);
    // Compared first, so that an old curtain destroyed late does not clear the reference to a
    // newer one.
    if (s_Instancia == Ref<CortinaDaAula>(this)) s_Instancia = nullptr;
}

void CortinaDaAula::Pintar(float opacidade) {
    if (!m_Grupo) return;
    m_Grupo->setOpacity(opacidade);
    if (opacidade > k_Limiar)
        KelsaUI::TelaEmTransicao::Ligar(this);
    else
        KelsaUI::TelaEmTransicao::Desligar(this);
}

Routine CortinaDaAula::Esmaecer(float alvo, float segundos) {
    // Made as the fade first runs, not when it was asked for.
    const Ref<CortinaDaAula> cortina = Garantir();
    // Starts from what is on screen, so a fade begun halfway does not jump: Abrir at 0.4 eases
    // from 0.4 to 0.
    const float de = Opacidade();
    if (segundos > 0) {
        float t = 0;
        while (t < segundos) {
            t += Time::unscaledDelta();
            const float u = std::clamp(t / segundos, 0.0f, 1.0f);
            // Eases both ends: at u = 0.25 this gives 0.156, at 0.5 exactly 0.5, at 1 exactly 1.
            const float s = u * u * (3 - 2 * u);
            cortina->Pintar(de + (alvo - de) * s);
            co_await nextFrame();
        }
    }
    // With a duration of zero or less the loop is skipped, and this line alone makes the change at
    // once.
    cortina->Pintar(alvo);
}

} // namespace KelsaAutoEscola
