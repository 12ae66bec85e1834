#include "content/touch/HelmetButtons.h"

#include "engine/ui/Button.h"
#include "engine/ui/Ui.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/hud/HudNq2.h"

namespace content {
namespace {

using KelsaHud::HudNq2;

// Above the touch controls, below the phone.
constexpr int kSortOrder = 61;

/// From the top left corner, in the HUD's units, where the HUD's layout puts it by default.
Placement fromTopLeft(Vec2 centre, Vec2 size) {
    return Placement::at({0, 1}, anchor::kCenter, {centre.x, -centre.y}, size);
}

Ref<Button> button(const SceneEntity* parent, const char* name, const char* picture, Vec2 centre, Vec2 size) {
    const Ref<Picture> face = ui::picture(parent, name, fromTopLeft(centre, size), HudNq2::Sprite(picture));
    return ui::makeButton(face);
}

} // namespace

void addHelmetButtons(const SceneEntity* parent) {
    const Ref<Canvas> canvas =
        ui::overlay("Canvas do Capacete", kSortOrder, CanvasScaling::blend(ui::kReferenceSize, 1), parent);
    const Ref<UiRect> area = KelsaUI::AreaSegura::Criar(canvas);

    // The part buttons must share the helmet button's parent: that is where the helmet looks for them.
    const Ref<UiRect> helmet = ui::node(area, "Botoes do Capacete", Placement::fill());
    button(helmet, "Botao CAPACETE", "capacete", {117, 553}, {87, 78});
    button(helmet, "Botao VISEIRA", "viseira", {82, 641}, {64, 58})->object()->setActive(false);
    button(helmet, "Botao QUEIXEIRA", "queixeira", {82, 716}, {64, 58})->object()->setActive(false);
    button(helmet, "Botao OCULOS", "oculos", {82, 791}, {64, 58})->object()->setActive(false);

    // Shown by the balaclava once it can be worn.
    button(area, "Botao BALACLAVA", "balaclava", {252, 553}, {87, 78})->object()->setActive(false);
}

} // namespace content
