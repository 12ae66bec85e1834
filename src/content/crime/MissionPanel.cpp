#include "content/crime/MissionPanel.h"

#include "engine/ui/Ui.h"
#include "game/crime/PainelDaXJ6.h"
#include "game/jobs/services/RecursosDaConclusao.h"

namespace content {

Ref<KelsaXJ6::PainelDaXJ6> addMissionPanel(SceneObject& mission) {
    const Ref<KelsaXJ6::PainelDaXJ6> panel = mission.getOrAdd<KelsaXJ6::PainelDaXJ6>();
    // Over the touch controls, the action banner and the gates' button, as the car wash's pay card.
    const Ref<Canvas> canvas = ui::overlay("Tela da XJ6", 950, CanvasScaling::blend({1440, 810}, 0.5f), &mission);
    // The whole screen, a phone's notch band too: the centred card stays well inside its safe area.
    const Ref<Picture> modal =
        ui::panel(canvas.get(), "Modal da XJ6", Placement::fill(), Color::black().withAlpha(0.55f));
    // It takes the touches that would reach the game behind the card.
    modal->setTouchable(true);
    panel->m_Modal = modal->object();

    const Ref<Picture> rounded =
        ui::panel(modal.get(), "Botao arredondado", Placement::centered({}, {64, 64}), Color::white(), 14);
    rounded->object()->setActive(false);
    panel->m_Botao = rounded;
    Asset<Font> font = KelsaTrabalhos::RecursosDaConclusao::Fonte();
    const Ref<Label> title = ui::label(modal.get(), "Titulo", Placement::centered({}, {300, 40}), "", 27,
                                       Color::white(), TextAlign::Left, font ? font : Font::display());
    title->object()->setActive(false);
    panel->m_Titulo = title;
    modal->object()->setActive(false);
    return panel;
}

} // namespace content
