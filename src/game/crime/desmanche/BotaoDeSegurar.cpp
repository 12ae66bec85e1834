/*
 * Builds and drives a hold-to-work button on its own overlay canvas. Criar makes the canvas and
 * calls Montar, which creates the ring, the round button and the labels and leaves them hidden.
 * Mostrar then opens the button and refreshes it from the caller's progress, while ToqueDeSegurar
 * tracks the finger. The button does not advance any work itself: callers read Segurando and pass
 * the new progress back in.
 */
#include "game/crime/desmanche/BotaoDeSegurar.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/crime/desmanche/Arcos.h"
#include "game/crime/lockpick/RodaDoT.h"
#include "game/jobs/services/RecursosDaConclusao.h"

#include <cmath>

namespace KelsaXJ6 {

int ArcoDoBotao::Pedacos(float graus) {
    return Arcos::Pedacos(graus);
}

void ArcoDoBotao::buildMesh(UiMesh& mesh) {
    const Rect r = rect();
    const Vec2 centro{r.x + r.width / 2, r.y + r.height / 2};
    // Half of the shorter side, so the ring stays round and inside a rectangle that is not square.
    const float fora = std::min(r.width, r.height) / 2;
    const float dentro = fora - Largura;
    Arcos::Anel(mesh, centro, dentro, fora, 0, 360, Trilho);
    // Anel draws at least one quad even for no sweep, so progress near zero is skipped. A
    // Progresso of 0.25 sweeps 90 degrees.
    if (Progresso > 0.001f)
        Arcos::Anel(mesh, centro, dentro, fora, 0, std::clamp(Progresso, 0.0f, 1.0f) * 360, color());
}

void ToqueDeSegurar::onPress(PointerEvent& e) {
    if (e.primary()) m_Dedo = e.id;
}

void ToqueDeSegurar::onRelease(PointerEvent& e) {
    // Only the finger that holds the button can let go: after a second finger has taken over,
    // lifting the first changes nothing.
    if (e.id == m_Dedo) m_Dedo = k_Nenhum;
}

Ref<UiRect> BotaoDeSegurar::Ret(std::string nome, const SceneEntity* pai, Vec2 posicao, Vec2 tamanho) {
    return ui::node(pai, std::move(nome), Placement::centered(posicao, tamanho));
}

Ref<Label> BotaoDeSegurar::Texto(std::string nome, std::string_view texto, const SceneEntity* pai, Vec2 posicao,
                                 Vec2 tamanho, float corpo, Color cor) {
    const Ref<Label> l = ui::label(pai, std::move(nome), Placement::centered(posicao, tamanho), texto, corpo, cor,
                                   TextAlign::Center, KelsaTrabalhos::RecursosDaConclusao::Fonte());
    l->setWrap(false);
    l->setOverflow(TextOverflow::Spill);
    // Labels let touches through. The Rotulo label lies over the round button and would otherwise
    // take presses meant for it.
    l->setTouchable(false);
    return l;
}

Ref<BotaoDeSegurar> BotaoDeSegurar::Criar() {
    const Ref<Canvas> canvas =
        ui::overlay("Botao de segurar do desmanche", 900, CanvasScaling::blend({1440, 810}, 0.5f));
    const Ref<BotaoDeSegurar> botao = canvas->object()->add<BotaoDeSegurar>();
    botao->Montar();
    return botao;
}

void BotaoDeSegurar::Montar() {
    const Ref<UiRect> area = KelsaUI::AreaSegura::Criar(this);
    m_Grupo = ui::node(area.get(), "Desmanchar", Placement::at({1, 0.5f}, anchor::kCenter, {-330, -60}, {260, 300}));
    m_Dica = Texto("Segure", "SEGURE", m_Grupo.get(), {0, 112}, {240, 30}, 18, Cinza);

    const Ref<UiRect> progresso = Ret("Progresso", m_Grupo.get(), {}, {178, 178});
    m_Arco = progresso->object()->add<ArcoDoBotao>();
    m_Arco->setColor(Verde);
    m_Arco->setTouchable(false);

    const Ref<UiRect> botao = Ret("Botao", m_Grupo.get(), {}, {150, 150});
    m_Botao = botao->object()->add<CirculoDoT>();
    m_Botao->setColor(Ambar);
    m_Botao->Borda = {0, 0, 0, 0.35f};
    m_Botao->LarguraDaBorda = 5;
    m_Botao->setTouchable(true);
    m_Toque = botao->object()->add<ToqueDeSegurar>();

    m_Rotulo = Texto("Rotulo", "DESMANCHAR", botao.get(), {}, {146, 40}, 22, Fundo);
    m_Peca = Texto("Peca", "", m_Grupo.get(), {0, -112}, {300, 30}, 17, Color::white());
    // Starts hidden, so that the first Mostrar sees an inactive object and starts the entrance.
    object()->setActive(false);
}

bool BotaoDeSegurar::Aberto() const {
    return object()->activeSelf();
}

bool BotaoDeSegurar::Segurando() const {
    // Being open comes first: a hidden button never counts as held, even with Forcar set.
    return Aberto() && ((m_Toque && m_Toque->Segurando()) || Forcar);
}

Ref<UiRect> BotaoDeSegurar::Botao() const {
    return m_Botao ? m_Botao->uiRect() : nullptr;
}

void BotaoDeSegurar::Mostrar(std::string_view peca, float progresso) {
    if (!object()->activeSelf()) {
        object()->setActive(true);
        // Stamped only on the change from hidden to shown, so calling Mostrar every frame does not
        // restart the entrance.
        m_Entrada = Time::unscaledNow();
    }
    if (m_Peca && m_Peca->text() != peca) m_Peca->setText(peca);
    // The comparison is with the value last drawn, not last passed in, so small steps add up until
    // they exceed 0.002 and the mesh is rebuilt.
    if (m_Arco && std::abs(m_Arco->Progresso - progresso) > 0.002f) {
        m_Arco->Progresso = progresso;
        m_Arco->markChanged();
    }
    const bool segurando = Segurando();
    if (m_Botao) {
        const Color cor = segurando ? Verde : Ambar;
        if (m_Botao->color() != cor) m_Botao->setColor(cor);
    }
    if (m_Dica) {
        const std::string_view dica = segurando ? "DESMANCHANDO..." : "SEGURE";
        if (m_Dica->text() != dica) m_Dica->setText(dica);
    }
    // The group grows from 0.9 to full size in 0.18 s, fast at first. Halfway, s and u are 0.5,
    // the eased value is 1 - 0.125 = 0.875 and the scale is 0.9875.
    const float s = std::clamp((Time::unscaledNow() - m_Entrada) / 0.18f, 0.0f, 1.0f);
    const float u = 1 - s;
    if (m_Grupo) m_Grupo->transform()->setLocalScale(Vec3::one() * (0.9f + 0.1f * (1 - u * u * u)));
    if (m_Botao) m_Botao->transform()->setLocalScale(Vec3::one() * (segurando ? 0.94f : 1.0f));
}

void BotaoDeSegurar::Esconder() {
    if (object()->activeSelf()) object()->setActive(false);
}

} // namespace KelsaXJ6
