#include "game/boot/ui/AvisoDeGravacao.h"

#include "engine/core/Jobs.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiGroup.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/jobs/services/RecursosDaConclusao.h"

namespace KelsaUI {
namespace {

/// Over every screen, the pause and the menu's curtain included.
constexpr int k_Ordem = 31000;
constexpr Vec2 k_Tamanho{1100, 190};
constexpr float k_DistanciaDoTopo = 40;
constexpr float k_Entrar = 0.25f;
constexpr float k_Sair = 0.5f;

constexpr Color k_Fundo{0.05f, 0.05f, 0.06f, 0.9f};
constexpr Color k_Alerta{1, 0.62f, 0.15f, 1};
constexpr Color k_Faixa{0.86f, 0.16f, 0.16f, 1};

Static<Ref<AvisoDeGravacao>> s_Instancia;
Static<bool> s_Avisado;
Static<int> s_Mostrados;

} // namespace

void AvisoDeGravacao::NoBoot() {
    Settings::saved().add(AoSalvar);
}

void AvisoDeGravacao::AoSalvar(bool gravou) {
    if (gravou || *s_Avisado) return;
    *s_Avisado = true;
    // A save may come from anywhere, a scene being torn down included: the card waits for the next frame.
    Jobs::postToMain(Mostrar);
}

float AvisoDeGravacao::Opacidade() {
    return *s_Instancia && (*s_Instancia)->isActiveAndEnabled() ? (*s_Instancia)->m_Grupo->opacity() : 0;
}

int AvisoDeGravacao::Mostrados() {
    return *s_Mostrados;
}

Ref<AvisoDeGravacao> AvisoDeGravacao::Montar() {
    const Ref<Canvas> canvas = ui::overlay("Aviso de gravacao", k_Ordem, CanvasScaling::blend(ui::kReferenceSize));
    canvas->object()->keepAcrossScenes();
    const Ref<AvisoDeGravacao> aviso = canvas->add<AvisoDeGravacao>();
    aviso->m_Grupo = canvas->add<UiGroup>();
    aviso->m_Grupo->setOpacity(0);
    aviso->m_Grupo->setInteractable(false);
    aviso->m_Grupo->setTouchable(false);

    const Ref<UiRect> area = AreaSegura::Criar(canvas);
    const Ref<Picture> cartao =
        ui::panel(area, "Cartao", Placement::at(anchor::kTop, {0, -k_DistanciaDoTopo}, k_Tamanho), k_Fundo, 26);
    ui::panel(cartao, "Faixa", Placement::between({0, 0}, {0, 1}, {0, 0}, {14, 0}), k_Faixa, 7);
    const Asset<Font> fonte = KelsaTrabalhos::RecursosDaConclusao::Fonte();
    const Ref<Label> titulo = ui::label(cartao, "Titulo", Placement::topLeft(50, 22, 1020, 60), k_Titulo, 50, k_Alerta,
                                        TextAlign::Left, fonte);
    titulo->setOutline(0.15f, Color::black());
    const Ref<Label> texto = ui::label(cartao, "Texto", Placement::topLeft(50, 88, 1020, 84), k_Texto, 30,
                                       Color::white(), TextAlign::Left, fonte);
    texto->setWrap(true);
    texto->setAutoSize(22, 30);
    return aviso;
}

void AvisoDeGravacao::Mostrar() {
    if (Loop::quitRequested()) return;
    if (!*s_Instancia) *s_Instancia = Montar();
    (*s_Instancia)->object()->setActive(true);
    (*s_Instancia)->m_Inicio = Time::unscaledNow();
    *s_Mostrados += 1;
    Log::info("[Gravacao] aviso de progresso nao salvo mostrado ao jogador");
}

void AvisoDeGravacao::onUpdate() {
    const float t = Time::unscaledNow() - m_Inicio;
    m_Grupo->setOpacity(math::clamp01(math::min(t / k_Entrar, (k_Duracao + k_Sair - t) / k_Sair)));
    if (t >= k_Duracao + k_Sair) object()->setActive(false);
}

} // namespace KelsaUI
