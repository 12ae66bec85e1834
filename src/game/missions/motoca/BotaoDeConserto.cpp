/*
 * Builds the round hold button on an overlay of its own and keeps its look in step with the
 * repair. The component sits on the canvas's object, so activating or deactivating that object
 * shows or hides the whole screen. Mostrar is meant to be called repeatedly: it opens the screen
 * when needed and then refreshes step, ring, colour, hint and scale. Progress is not counted here;
 * the caller reads Segurando and passes the value in.
 */
#include "game/missions/motoca/BotaoDeConserto.h"

#include "engine/input/Keyboard.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiRect.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/controls/ModoPC.h"
#include "game/crime/desmanche/BotaoDeSegurar.h"
#include "game/crime/lockpick/RodaDoT.h"

#include <cmath>

namespace KelsaMissaoMotoca {

using KelsaXJ6::BotaoDeSegurar;

Ref<BotaoDeConserto> BotaoDeConserto::Criar() {
    const Ref<Canvas> canvas =
        ui::overlay("Botao de conserto (missao do Motoca)", 900, CanvasScaling::blend({1440, 810}, 0.5f));
    const Ref<BotaoDeConserto> botao = canvas->object()->add<BotaoDeConserto>();
    botao->Montar();
    return botao;
}

void BotaoDeConserto::Montar() {
    const Ref<UiRect> area = KelsaUI::AreaSegura::Criar(this);
    m_Grupo =
        ui::node(area.get(), "Consertar", Placement::at(anchor::kRight, anchor::kCenter, {-330, -60}, {260, 300}));
    m_Dica = BotaoDeSegurar::Texto("Segure", "SEGURE", m_Grupo.get(), {0, 112}, {240, 30}, 18, Cinza);

    // The ring is made before the button, so it lies behind and shows as a 14-unit rim: (178 -
    // 150) / 2.
    const Ref<UiRect> progresso = BotaoDeSegurar::Ret("Progresso", m_Grupo.get(), {}, {178, 178});
    m_Arco = progresso->object()->add<KelsaXJ6::ArcoDoBotao>();
    m_Arco->setColor(Verde);
    m_Arco->setTouchable(false);

    const Ref<UiRect> botao = BotaoDeSegurar::Ret("Botao", m_Grupo.get(), {}, {150, 150});
    m_Botao = botao->object()->add<KelsaXJ6::CirculoDoT>();
    m_Botao->setColor(Teal);
    m_Botao->Borda = {0, 0, 0, 0.35f};
    m_Botao->LarguraDaBorda = 5;
    m_Botao->setTouchable(true);
    m_Toque = botao->object()->add<KelsaXJ6::ToqueDeSegurar>();

    m_Rotulo = BotaoDeSegurar::Texto("Rotulo", "CONSERTAR", botao.get(), {}, {146, 40}, 22, Fundo);
    m_Peca = BotaoDeSegurar::Texto("Peca", "", m_Grupo.get(), {0, -112}, {320, 30}, 17, Color::white());
    // Starting inactive makes the first Mostrar take the opening branch and play the entrance.
    object()->setActive(false);
}

bool BotaoDeConserto::Aberto() const {
    return object()->activeSelf();
}

bool BotaoDeConserto::Segurando() const {
    // A hidden button counts as released, even with `Forcar` set or E held.
    if (!Aberto()) return false;
    return (m_Toque && m_Toque->Segurando()) || Forcar || (KelsaControles::ModoPC::Ativo() && Keyboard::held(Key::E));
}

void BotaoDeConserto::Mostrar(std::string_view passo, float progresso) {
    if (!object()->activeSelf()) {
        object()->setActive(true);
        // Stamped only on opening, so the calls of later frames don't restart the entrance.
        m_Entrada = Time::unscaledNow();
    }
    if (m_Peca && m_Peca->text() != passo) m_Peca->setText(passo);
    // Compared with the last drawn value, so small steps add up: from 0.500, 0.501 is skipped and
    // 0.503 redraws the ring.
    if (m_Arco && std::abs(m_Arco->Progresso - progresso) > 0.002f) {
        m_Arco->Progresso = progresso;
        m_Arco->markChanged();
    }
    // Read after the activation above, since Segurando answers false while the object is inactive.
    const bool segurando = Segurando();
    if (m_Botao) {
        const Color cor = segurando ? Verde : Teal;
        if (m_Botao->color() != cor) m_Botao->setColor(cor);
        m_Botao->transform()->setLocalScale(Vec3::one() * (segurando ? 0.94f : 1.0f));
    }
    if (m_Dica) {
        const std::string_view dica = segurando ? "CONSERTANDO..." : "SEGURE";
        if (m_Dica->text() != dica) m_Dica->setText(dica);
    }
    const float s = math::clamp01((Time::unscaledNow() - m_Entrada) / 0.18f);
    const float u = 1 - s;
    // Cubic ease-out from 0.9 to full size: halfway, at 0.09 s, the scale is already 0.9875.
    if (m_Grupo) m_Grupo->transform()->setLocalScale(Vec3::one() * (0.9f + 0.1f * (1 - u * u * u)));
}

void BotaoDeConserto::Esconder() {
    if (object()->activeSelf()) object()->setActive(false);
}

} // namespace KelsaMissaoMotoca
