/*
 * Builds the canvas of touch controls: one group for walking, one for driving, and a pause button
 * outside both. Positions are given as centres on the HUD's mock-up and turned into
 * corner-anchored placements. The builders record what they make in one shared set of pieces,
 * which goes to the controller only at the end, once both groups and the pause button have filled
 * it.
 */
#include "content/touch/TouchCanvas.h"

#include "engine/ui/ScreenControls.h"
#include "engine/ui/Ui.h"
#include "game/boot/ui/AreaSegura.h"
#include "game/controls/AlavancaDeToque.h"
#include "game/controls/BotaoDeToque.h"
#include "game/controls/ControlesDeToque.h"
#include "game/hud/HudNq2.h"

namespace content {
namespace {

using KelsaControles::AlavancaDeToque;
using KelsaControles::BotaoDeToque;
using KelsaControles::ControlesDeToque;
using KelsaHud::HudNq2;

constexpr int kSortOrder = 60;
constexpr Vec2 kStickSize(338, 338);
// With the walking ball's radius of 34 this reaches 154 from the centre, inside the ring's 169.
constexpr float kStickTravel = 120;
/// A thumb that is not being watched lands a little off its button.
constexpr float kThumbSlack = 12;

/// By its centre on the HUD's mock-up, held to the nearest corner.
Placement onMockUp(Vec2 centre, Vec2 size) {
    const Vec2 screen(HudNq2::LarguraDoPsd, HudNq2::AlturaDoPsd);
    // The mock-up measures y downwards and placements measure it upwards, hence the flip.
    const Vec2 point(centre.x, screen.y - centre.y);
    // Each axis picks its nearer edge by itself; a point exactly halfway goes left or down.
    const Vec2 corner(point.x > screen.x / 2 ? 1 : 0, point.y > screen.y / 2 ? 1 : 0);
    // The offset is taken from the chosen corner, so a control keeps its distance to that corner
    // when the area's shape differs from the mock-up's. The pause button, 75 below the top, gets a
    // y offset of -75.
    return Placement::at(corner, anchor::kCenter, point - corner * screen, size);
}

Ref<Picture> art(const SceneEntity* parent, const char* name, const Placement& placement, const char* picture) {
    return ui::picture(parent, name, placement, HudNq2::Sprite(picture));
}

template <class Control>
Ref<Control> button(const SceneEntity* parent, const char* name, const char* picture, Vec2 centre, Vec2 size) {
    const Ref<Picture> face = art(parent, name, onMockUp(centre, size), picture);
    face->setTouchable(true);
    // Negative margins push the touch area outwards: the 85 by 94 pause button answers over 109 by
    // 118.
    face->setHitMargins(Insets::all(-kThumbSlack));
    // Returns the control rather than its picture, so that callers can set its path or keep it
    // among the pieces.
    return face->add<Control>();
}

void addWalkingStick(const SceneEntity* group) {
    const Ref<UiRect> base = ui::node(group, "Andar", onMockUp({338, 796}, kStickSize));
    art(base, "Anel", Placement::fill(), "analogico_anel");

    // Clear and as large as the ring, so that it is grabbed anywhere on it.
    const Ref<Picture> lever = ui::panel(base, "Alavanca", Placement::centered({}, kStickSize), Color::clear());
    lever->setTouchable(true);
    const Ref<ScreenStick> stick = lever->add<ScreenStick>();
    stick->setControlPath("<Gamepad>/leftStick");
    stick->range = kStickTravel;
    // A child of the clear lever, so the ball moves along with it.
    art(lever, "Puxador", Placement::centered({}, {68, 68}), "analogico_bola");
}

// The background takes the touches while the control sits on its parent, so the returned control's
// object is the whole lever, background and knob included. That lets the caller keep it as the
// group to show or hide.
Ref<AlavancaDeToque> addSteering(const SceneEntity* group, const char* name, AlavancaDeToque::Forma shape,
                                 const char* picture, const Placement& placement, float travel) {
    const Ref<UiRect> base = ui::node(group, name, placement);
    art(base, "Fundo", Placement::fill(), picture)->setTouchable(true);
    const Ref<Picture> knob = art(base, "Puxador", Placement::centered({}, {104, 104}), "analogico_bola");
    const Ref<AlavancaDeToque> lever = base->add<AlavancaDeToque>();
    lever->Preencher(shape, knob->uiRect(), travel);
    return lever;
}

void addOnFoot(const SceneEntity* area, ControlesDeToque::Pecas& pieces) {
    const Ref<UiRect> group = ui::node(area, ControlesDeToque::k_GrupoAPe);
    pieces.GrupoAPe = group->object();
    addWalkingStick(group);
    // Jump acts through a gamepad path, as the walking stick does, so neither is recorded in the
    // pieces; the run button is.
    button<ScreenButton>(group, "Pular", "pular", {2030.5f, 627.5f}, {175, 175})
        ->setControlPath("<Gamepad>/buttonSouth");
    pieces.Correr = button<BotaoDeToque>(group, "Correr", "correr", {1981, 902.5f}, {178, 179});
}

void addVehicle(const SceneEntity* area, ControlesDeToque::Pecas& pieces) {
    const Ref<UiRect> group = ui::node(area, ControlesDeToque::k_GrupoDoVeiculo);
    pieces.Raiz = group->object();

    // Three ways to steer share the lower left of the screen, each under an object of its own so
    // that it can be switched without the others. None is turned off here.
    const Ref<UiRect> arrows = ui::node(group, "Direcao por setas");
    pieces.GrupoSetas = arrows->object();
    pieces.SetaEsquerda = button<BotaoDeToque>(arrows, "Esquerda", "direcao_esq", {233.5f, 785}, {207, 216});
    pieces.SetaDireita = button<BotaoDeToque>(arrows, "Direita", "direcao_dir", {584, 787}, {204, 214});

    pieces.Redondo = addSteering(group, "Direcao redonda", AlavancaDeToque::Forma::Redonda, "analogico_anel",
                                 onMockUp({338, 796}, kStickSize), kStickTravel);
    pieces.GrupoRedondo = pieces.Redondo->object();
    pieces.Horizontal = addSteering(group, "Direcao lateral", AlavancaDeToque::Forma::Horizontal, "direcao_lateral",
                                    onMockUp({400, 870}, {520, 150}), 185);
    pieces.GrupoHorizontal = pieces.Horizontal->object();

    pieces.Acelerar = button<BotaoDeToque>(group, "Acelerar", "acelerar_moto", {1934, 891.5f}, {186, 185});
    pieces.Frear = button<BotaoDeToque>(group, "Frear", "frear_moto", {1695.5f, 891.5f}, {185, 185});
    pieces.Grau = button<BotaoDeToque>(group, "Diva", "grau", {2007, 688}, {184, 184});
    pieces.GrupoGrau = pieces.Grau->object();
    // Only the vehicle group starts hidden, leaving the walking controls as the initial set.
    group->object()->setActive(false);
}

} // namespace

void addTouchCanvas(const SceneEntity* parent) {
    // Scaled by height alone, so that its units are the HUD's.
    const Ref<Canvas> canvas =
        ui::overlay("Canvas Controles", kSortOrder, CanvasScaling::blend(ui::kReferenceSize, 1), parent);
    const Ref<UiRect> area = KelsaUI::AreaSegura::Criar(canvas);

    ControlesDeToque::Pecas pieces;
    addOnFoot(area, pieces);
    addVehicle(area, pieces);
    // Under a node beside the two groups, so hiding either leaves the pause button in place.
    pieces.Pause = button<BotaoDeToque>(ui::node(area, "Sempre"), "Pause", "pause", {2110.5f, 75}, {85, 94});
    canvas->add<ControlesDeToque>()->Preencher(pieces);
}

} // namespace content
