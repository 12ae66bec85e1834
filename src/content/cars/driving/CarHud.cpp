/*
 * Lays a clear, touchable panel over the whole screen, behind the other controls, and hands it to
 * the car's HUD component.
 */
#include "content/cars/driving/CarHud.h"

#include "engine/ui/Ui.h"
#include "game/car/input/touch/Vekt_UI_Drag.h"
#include "game/vehicles/car_bridge/hud/HudDoCarro.h"

namespace content {

void addCarHud(const SceneEntity* parent) {
    constexpr int kBehindEverything = -10;
    const Ref<Canvas> canvas =
        ui::overlay("HUD do Carro", kBehindEverything, CanvasScaling::blend(ui::kReferenceSize, 1), parent);
    const Ref<Picture> area = ui::panel(canvas, "Area de Arraste", Placement::fill(), Color::clear());
    area->setTouchable(true);
    area->add<Vekt_UI_Drag>();
    // The area starts inactive; HudDoCarro sits on the canvas, so this does not switch it off too.
    area->object()->setActive(false);
    // The pause button is the touch controls'.
    canvas->add<KelsaCarIntegration::HudDoCarro>()->Preencher(area->object(), nullptr, nullptr, nullptr);
}

} // namespace content
