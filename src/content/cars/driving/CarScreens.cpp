/*
 * Builds in code the screens of one car on a single canvas: the cluster, the taps above it, the
 * photo strip, a banner, and the telemetry, settings and customisation cards. onCreate finds the
 * car, makes the canvas and calls the builders in turn. They create the widgets, store them in the
 * fields of the dashboard and of the other components, and bind buttons and dropdowns to those
 * components' methods. The order counts: the settings need the telemetry card that their button
 * toggles, and the photo mode needs the finished parts that it hides.
 */
#include "content/cars/driving/CarScreens.h"

#include "engine/core/Text.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Font.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiRect.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/camera/Vekt_UI_PhotoMode.h"
#include "game/car/customization/Vekt_Customizer.h"
#include "game/car/customization/panels/Vekt_UI_CustomizationPanel.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_DecalManager.h"
#include "game/car/customization/upgrades/Vekt_VehicleUpgrade_NeonManager.h"
#include "game/car/lab/Vekt_FeatureLabUI.h"
#include "game/car/settings/Vekt_Settings.h"
#include "game/car/ui/Vekt_UI_ModernDashboard.h"
#include "game/car/ui/dashboard/Vekt_UI_DashboardButton.h"
#include "game/car/ui/dashboard/Vekt_UI_DashboardSlider.h"
#include "game/car/ui/dashboard/Vekt_UI_Widgets.h"
#include "game/car/ui/hud/Vekt_UI_Informer.h"
#include "game/car/ui/hud/Vekt_UI_PageFader.h"
#include "game/car/ui/telemetry/Vekt_Telemetry.h"
#include "game/car/ui/telemetry/Vekt_UIGraph.h"
#include "game/car/ui/theme/Vekt_UI_ButtonTransition.h"
#include "game/car/ui/theme/Vekt_UI_ThemeApplier.h"

namespace content {

namespace {

/// Over the touch controls, so that a card opened over them takes its taps; under the phone.
constexpr int kSortOrder = 64;
/// How far the cluster rises in the tuning lab: the height of its vehicle bar, which lies across the cluster's foot.
constexpr float kLabBarClearance = 96;

constexpr Color kCard = Color::hex(0x12151a, 0.88f);
// A card in the middle lies over the cluster and its buttons, whose words would read through a see-through one.
constexpr Color kSheet = Color::hex(0x12151a, 0.98f);
constexpr Color kWell = Color::hex(0x1e232b, 1);
constexpr Color kLine = Color::hex(0x2c333d, 1);
constexpr Color kAmber{1, 0.76f, 0.2f, 1};
constexpr Color kCyan = Color::hex(0x38c6e8, 1);
constexpr Color kRed = Color::hex(0xe8473a, 1);
constexpr Color kMuted = Color::hex(0x8a949f, 1);
constexpr Color kButton = Color::hex(0x2a313b, 1);

using Button = engine::Button;
using Type = Vekt_UI_DashboardButton::ButtonType;

// The neon theme in onCreate names "CarroPainel/arco" in full and pairs it with its neon picture,
// so a renamed arc must change there as well as in the calls of art("arco").
Asset<Sprite> art(std::string_view name) {
    return Resources::load<Sprite>("CarroPainel/" + std::string(name));
}

// Here y grows downwards from the parent's top left corner. The offsets given to Placement::at
// grow upwards instead: {0, 70} lifts the cluster off the bottom edge, and {0, -40} lowers the
// photo strip from the top one.
Placement box(float x, float y, float width, float height) {
    return Placement::topLeft(x, y, width, height);
}

Ref<Label> text(const SceneEntity* parent, std::string name, const Placement& where, std::string_view words, float size,
                Color color = Color::white(), TextAlign align = TextAlign::Center, bool display = false) {
    return ui::label(parent, std::move(name), where, words, size, color, align, display ? Font::display() : nullptr);
}

/// A bar that fills from the left, with its name over it.
Ref<Picture> bar(const SceneEntity* parent, std::string name, std::string_view caption, float x, float y, Color color) {
    text(parent, name + " Nome", box(x, y, 150, 22), caption, 17, kMuted, TextAlign::Left);
    const Ref<Picture> track = ui::panel(parent, name, box(x, y + 26, 150, 10), kLine, 5);
    const Ref<Picture> fill = ui::panel(track, "Nivel", Placement::fill(), color, 5);
    // The fill is as large as its track, and a level shows as the part of it uncovered from the
    // left. That is why the caller gets the fill and not the track: the dashboard keeps it as
    // fuelFill, nosFill or damageFill.
    fill->setFill(Fill::from(Fill::Origin::Left));
    return fill;
}

Ref<Button> tapButton(const SceneEntity* parent, std::string name, const Placement& where, std::string_view caption,
                      Type type, bool showsState) {
    // No click handler is given here. The component added to the same object gets the button's
    // type, and that type is what tells one tap from another.
    const Ref<Button> button = ui::button(parent, std::move(name), where, caption, kButton);
    const Ref<Vekt_UI_DashboardButton> tap = button->object()->add<Vekt_UI_DashboardButton>();
    tap->buttonType = type;
    // The strip is 36 narrower than the button, so on one of 126 it is 90 wide and leaves 18 at
    // either end. Buttons that ask for no state get no strip, and their imageOn is left alone.
    if (showsState) {
        // A lit strip under the caption while the function is on.
        const Ref<Picture> lit =
            ui::panel(button, "Ligado", Placement::at(anchor::kBottom, anchor::kBottom, {0, 8}, {where.size.x - 36, 5}),
                      kAmber, 2.5f);
        tap->imageOn = lit->object();
    }
    return button;
}

/// The cluster at the foot of the screen: the revs in one of four styles, the speed, the gear, the lamps and gauges.
Ref<SceneObject> buildCluster(Vekt_UI_ModernDashboard& dash, const SceneEntity* canvas) {
    // The card covers 70 to 320 above the bottom edge and 410 to either side of the middle. The
    // row of taps and the gear buttons are placed by these numbers, so a change of size here must
    // be carried over to buildButtons.
    const Ref<Picture> card =
        ui::panel(canvas, "Painel", Placement::at(anchor::kBottom, anchor::kBottom, {0, 70}, {820, 250}), kCard, 40);

    // Revs, left: arc, needle, bar or nothing.
    const Ref<UiRect> revs = ui::node(card, "Giro", box(24, 10, 230, 230));
    // Makes one style's root over the whole dial and appends it to gaugeStyleRoots. The order of
    // the calls below therefore sets the indices, 0 for the arc to 3 for the minimal style, and
    // the names in the settings' dropdown follow the same order.
    const auto style = [&](std::string name) {
        const Ref<UiRect> root = ui::node(revs, std::move(name), Placement::fill());
        dash.gaugeStyleRoots.push_back(root->object());
        return root;
    };
    const Ref<UiRect> radial = style("Radial");
    ui::picture(radial, "Trilho", Placement::fill(), art("arco"), kLine);
    dash.rpmFill = ui::picture(radial, "Giro Aceso", Placement::fill(), art("arco"), kAmber);
    // The lit arc uses the same sprite and the same rectangle as the track under it, so whatever
    // part is uncovered lies exactly on the track. It fills around the dial, starting from the
    // bottom.
    dash.rpmFill->setFill(Fill::radial(Fill::Origin::Bottom, true));
    ui::picture(radial, "Marcas", Placement::fill(), art("marcas"), Color(1, 1, 1, 0.5f));

    const Ref<UiRect> analog = style("Analogico");
    ui::picture(analog, "Trilho", Placement::fill(), art("arco"), kLine);
    ui::picture(analog, "Marcas", Placement::fill(), art("marcas"), Color::white());
    // The pivot has no size and sits at the middle of the dial, so turning it swings the needle
    // about the hub. The needle's foot lies 10 below the pivot, which leaves 86 of its 96 to reach
    // outwards. The dial's radius is 115, so the tip stays 29 inside its edge.
    dash.analogNeedlePivot = ui::node(analog, "Ponteiro", Placement::centered({}, {0, 0}));
    ui::panel(dash.analogNeedlePivot, "Agulha", Placement::at(anchor::kCenter, anchor::kBottom, {0, -10}, {6, 96}),
              kRed, 3);
    ui::panel(analog, "Cubo", Placement::centered({}, {22, 22}), kWell, 11);

    const Ref<UiRect> digital = style("Digital");
    dash.digitalRpmText = text(digital, "Giro", box(0, 62, 230, 70), "0", 64, Color::white(), TextAlign::Center, true);
    text(digital, "Unidade", box(0, 130, 230, 24), "RPM", 18, kMuted);
    const Ref<Picture> track = ui::panel(digital, "Trilho", box(20, 166, 190, 12), kLine, 6);
    dash.digitalRpmFill = ui::panel(track, "Nivel", Placement::fill(), kAmber, 6);
    dash.digitalRpmFill->setFill(Fill::from(Fill::Origin::Left));

    // A style with a caption alone still needs its own root. It holds index 3 in gaugeStyleRoots,
    // which is the place of "MÍNIMO" in the dropdown.
    const Ref<UiRect> minimal = style("Minimo");
    text(minimal, "Unidade", box(0, 100, 230, 30), "RPM", 20, kMuted);
    // The four roots lie on top of one another in the same square, so just the first is left on
    // while building. onCreate ends with ApplyGaugeStyle, once the widgets are in place.
    for (size_t k = 1; k < dash.gaugeStyleRoots.size(); ++k) dash.gaugeStyleRoots[k]->setActive(false);

    // The speed in the middle of the card, with the gear beside it.
    dash.speedText =
        text(card, "Velocidade", box(250, 34, 260, 130), "0", 128, Color::white(), TextAlign::Center, true);
    dash.speedUnitText = text(card, "Unidade", box(250, 160, 260, 28), "KM/H", 22, kMuted);
    const Ref<Picture> gearWell = ui::panel(card, "Marcha", box(520, 40, 92, 92), kWell, 20);
    dash.gearText = text(gearWell, "Marcha", Placement::fill(), "N", 64, kAmber, TextAlign::Center, true);

    // Lamps: turn signals and headlights, then the aids, which pulse while they work.
    const Ref<Picture> left = ui::picture(card, "Seta Esquerda", box(640, 30, 44, 44), art("seta"), Color::white());
    const Ref<Picture> right = ui::picture(card, "Seta Direita", box(750, 30, 44, 44), art("seta"), Color::white());
    // One sprite serves both turn signals: a scale of -1 across mirrors the left arrow into the
    // right one.
    right->transform()->setLocalScale({-1, 1, 1});
    dash.leftIndicatorImage = left;
    dash.rightIndicatorImage = right;
    dash.headlightImage = ui::picture(card, "Farol", box(695, 30, 44, 44), art("farol"), Color::white());
    // Only the caption goes into the returned list, so the dashboard's indicator holds the letters
    // and not the well behind them. The badges are 50 wide and stand 54 apart, from 640 to 798,
    // inside the card's 820.
    const auto aid = [&](std::string_view name, float x) {
        const Ref<Picture> badge = ui::panel(card, std::string(name), box(x, 88, 50, 30), kWell, 8);
        const Ref<Label> caption = text(badge, "Nome", Placement::fill(), name, 18);
        return std::vector<Ref<Graphic>>{caption};
    };
    dash.absIndicator = aid("ABS", 640);
    dash.espIndicator = aid("ESP", 694);
    dash.tcsIndicator = aid("TCS", 748);

    dash.fuelFill = bar(card, "Gasolina", "GASOLINA", 640, 134, kCyan);
    dash.nosFill = bar(card, "Nitro", "NITRO", 250, 196, Color::hex(0x6c7cff));
    dash.damageFill = bar(card, "Dano", "DANO", 640, 190, kRed);
    return card->object();
}

/// A row of taps above the cluster. The gear buttons and the lever show only for the gearboxes that use them.
Ref<SceneObject> buildButtons(Vekt_UI_ModernDashboard& dash, const SceneEntity* canvas) {
    // The row's foot at 332 leaves 12 above the cluster, whose top is at 320. The taps stand 139
    // apart, and the sixth place, at 5 * 139 = 695, is filled by buildPhotoMode with its FOTO
    // button.
    const Ref<UiRect> row =
        ui::node(canvas, "Botoes", Placement::at(anchor::kBottom, anchor::kBottom, {0, 332}, {820, 70}));
    tapButton(row, "Camera", box(0, 0, 126, 64), "CÂMERA", Type::ChangeCamera, false);
    tapButton(row, "Farol", box(139, 0, 126, 64), "FAROL", Type::Headlights, true);
    tapButton(row, "Alerta", box(278, 0, 126, 64), "ALERTA", Type::HazardLights, false);
    tapButton(row, "ABS", box(417, 0, 126, 64), "ABS", Type::ABS, true);
    tapButton(row, "Ajustes", box(556, 0, 126, 64), "AJUSTES", Type::Options, false);
    // The gear buttons and the lever hang on the canvas and not in the row, so hiding or moving
    // the row does not touch them. onCreate has to list them one by one for the photo mode and for
    // the lab. At 480 from the middle and 90 wide, the buttons begin at 435, 25 clear of the
    // cluster.
    dash.gearUpButton =
        tapButton(canvas, "Marcha Acima", Placement::at(anchor::kBottom, anchor::kBottom, {480, 230}, {90, 90}), "+",
                  Type::GearUp, false)
            ->object();
    dash.gearDownButton =
        tapButton(canvas, "Marcha Abaixo", Placement::at(anchor::kBottom, anchor::kBottom, {480, 130}, {90, 90}), "-",
                  Type::GearDown, false)
            ->object();
    // The lever covers 200 to 420 above the bottom edge, and the upper gear button 230 to 320 in
    // the same column. They may share that place because a gearbox uses either the buttons or the
    // lever.
    const Ref<Slider> lever =
        ui::slider(canvas, "Alavanca", Placement::at(anchor::kBottom, anchor::kBottom, {480, 200}, {60, 220}), kAmber);
    lever->setDirection(Slider::Direction::TopToBottom);
    // Whole numbers from 0 to 3 give the lever four stops, with 0 at the top because it runs from
    // top to bottom.
    lever->setRange(0, 3);
    lever->setWholeNumbers(true);
    lever->object()->add<Vekt_UI_DashboardSlider>()->slider = lever;
    dash.dnrpSelector = lever->object();
    return row->object();
}

/// Photo mode: the FOTO button opens it, and a strip along the top names the camera and holds its controls. The strip
/// keeps itself out of the picture; everything else of this canvas hides while the game stands still.
void buildPhotoMode(const SceneEntity* canvas, const Ref<UiRect>& row, std::vector<Ref<SceneObject>> hidden) {
    // The handlers below capture this component by reference. It and their buttons belong to the
    // same canvas, so neither is meant to outlive the other.
    Vekt_UI_PhotoMode& panel = *canvas->object()->add<Vekt_UI_PhotoMode>();
    const Ref<Canvas> own = canvas->object()->get<Canvas>();
    // The game's own screens stay out of the photo too; each comes back as it was.
    ui::button(row, "Foto", box(695, 0, 126, 64), "FOTO", kAmber,
               {&panel, [&panel, own, hidden] {
                    // The list is made afresh at each press, from the fixed parts of this canvas
                    // first. Appending alone would repeat the canvases of earlier presses, and a
                    // list made while building would lack the screens opened since.
                    panel.hideWhilePhotoMode = hidden;
                    // This canvas is left out because the strip lives on it and must stay usable.
                    // Nested canvases are left out too, since they go with the root that holds
                    // them.
                    for (const Ref<Canvas>& other : Find::all<Canvas>())
                        if (other != own && other->isRoot()) panel.hideWhilePhotoMode.push_back(other->object());
                    // The toggle comes after the list is complete, so that photo mode starts with
                    // the whole of it. The SAIR button toggles without touching the list, so
                    // leaving finds the same objects that entering used.
                    panel.TogglePhotoMode();
                }});
    const Ref<Picture> strip =
        ui::panel(canvas, "Modo Foto", Placement::at(anchor::kTop, anchor::kTop, {0, -40}, {1500, 150}), kCard, 32);
    // The strip takes touches itself, so that a tap between two of its buttons does not fall
    // through to what lies behind it.
    strip->setTouchable(true);
    panel.modeLabel = text(strip, "Camera", box(30, 12, 380, 56), "", 30, Color::white(), TextAlign::Left, true);
    ui::button(strip, "Modo", box(30, 76, 120, 60), "MODO", kButton, {&panel, [&panel] { panel.CycleCameraMode(); }});
    ui::button(strip, "Orbita", box(160, 76, 120, 60), "ÓRBITA", kButton, {&panel, [&panel] { panel.SetOrbitMode(); }});
    ui::button(strip, "Livre", box(290, 76, 120, 60), "LIVRE", kButton, {&panel, [&panel] { panel.SetFreeCamMode(); }});
    text(strip, "Visao Nome", box(440, 18, 400, 30), "CAMPO DE VISÃO", 20, kMuted, TextAlign::Left);
    panel.fovSlider = ui::slider(strip, "Campo de Visao", box(440, 76, 400, 60), kAmber);
    panel.fovLabel = text(strip, "Visao", box(850, 76, 90, 60), "", 30);
    ui::button(strip, "Fotografar", box(960, 30, 300, 96), "FOTOGRAFAR", kAmber,
               {&panel, [&panel] { panel.Capture(); }});
    ui::button(strip, "Sair da Foto", box(1280, 30, 190, 96), "SAIR", kButton,
               {&panel, [&panel] { panel.TogglePhotoMode(); }});
    strip->object()->setActive(false);
    // One object has two parts to play: it is what photo mode shows, and what must vanish for the
    // moment of the picture. It is not in the `hidden` list, which would take it away together
    // with the rest.
    panel.photoModeOverlay = panel.hideWhileCapturing = strip->object();
}

// The component goes on the canvas and not on the banner. The banner starts switched off, and a
// component on it would be off as well. The banner lies 118 to 182 below the top edge, within the
// photo strip's 40 to 190, so onCreate puts it among the parts that photo mode hides.
Ref<SceneObject> buildInformer(const SceneEntity* canvas) {
    const Ref<Picture> banner =
        ui::panel(canvas, "Aviso", Placement::at(anchor::kTop, anchor::kTop, {0, -118}, {760, 64}), kCard, 32);
    const Ref<Vekt_UI_Informer> informer = canvas->object()->add<Vekt_UI_Informer>();
    informer->cGroup = banner->object()->add<UiGroup>();
    informer->informerText = text(banner, "Texto", Placement::fill(), "", 26);
    banner->object()->setActive(false);
    return banner->object();
}

/// A card in the middle of the screen that fades in and out.
Ref<Picture> card(const SceneEntity* canvas, std::string name, std::string_view title, Vec2 size) {
    // The page takes touches over its whole area, so a tap beside a button does not reach the
    // cluster beneath. The offset of 40 raises it above the middle of the screen.
    const Ref<Picture> page = ui::panel(canvas, std::move(name), Placement::centered({0, 40}, size), kSheet, 36);
    page->setTouchable(true);
    page->object()->add<UiGroup>();
    page->object()->add<Vekt_UI_PageFader>();
    // The title keeps 40 free on both sides: 820 wide on the settings' 900, and 1160 on the
    // customisation's 1240. The builders place their rows by the same margin.
    text(page, "Titulo", box(40, 24, size.x - 80, 60), title, 44, Color::white(), TextAlign::Left, true);
    return page;
}

Ref<Picture> buildTelemetry(const SceneEntity* canvas) {
    const Ref<Picture> page =
        ui::panel(canvas, "Telemetria", box(1440, 116, 540, 466), kCard, 28); // clear of the controls on the right
    const Ref<Vekt_Telemetry> telemetry = page->object()->add<Vekt_Telemetry>();
    // A row is an empty label that is 250 wide. The two columns start at 24 and 280, which leaves
    // 6 between them, and the component finds the labels through its fields.
    const auto row = [&](std::string name, float x, float y) {
        return text(page, std::move(name), box(x, y, 250, 24), "", 17, Color::white(), TextAlign::Left);
    };
    telemetry->engineRPM = row("Giro", 24, 20);
    telemetry->physicalSpeed = row("Velocidade", 24, 44);
    telemetry->gear = row("Marcha", 24, 68);
    telemetry->finalTorque = row("Torque", 24, 92);
    telemetry->wheelSpeed = row("Rodas", 280, 20);
    telemetry->controllable = row("Controle", 280, 44);
    telemetry->ABS = row("ABS", 280, 68);
    telemetry->ESP = row("ESP", 280, 92);
    telemetry->TCS = row("TCS", 280, 116);
    telemetry->throttle_P = row("Acelerador", 24, 116);
    telemetry->brake_P = row("Freio", 24, 140);
    telemetry->steer_V = row("Direcao", 280, 140);
    // The wheels stand two by two: the remainder picks the column and the quotient the line. Wheel
    // 3 gets x = 24 + 256 = 280 and y = 160 + 118 = 278. Its last row starts at 278 + 95 = 373,
    // and the graph begins at 396, so a seventh row would run into it.
    for (int wheel = 0; wheel < 4; ++wheel) {
        const float x = 24 + float(wheel % 2) * 256, y = 160 + float(wheel / 2) * 118;
        Vekt_Telemetry::WheelInfo info;
        info.wheelName = row("Roda", x, y);
        info.RPM_Wheel = row("Giro da Roda", x, y + 19);
        info.Torque_Wheel = row("Torque da Roda", x, y + 38);
        info.Brake_Wheel = row("Freio da Roda", x, y + 57);
        info.Sideways_Wheel = row("Deriva", x, y + 76);
        info.GroundHit_Wheel = row("Chao", x, y + 95);
        // The rows of a wheel are just 19 apart, against 24 in the upper part, hence the smaller
        // letters. The list holds references, so the size is set on the labels already stored in
        // `info`.
        for (const Ref<Label>& each : {info.wheelName, info.RPM_Wheel, info.Torque_Wheel, info.Brake_Wheel,
                                       info.Sideways_Wheel, info.GroundHit_Wheel})
            each->setFontSize(16);
        telemetry->wheelInfos.push_back(info);
    }
    const Ref<SceneObject> holder = ui::node(page, "Grafico", box(24, 396, 492, 56))->object();
    const Ref<Vekt_UIGraph> graph = holder->add<Vekt_UIGraph>();
    graph->series = {{.label = "RPM", .color = kAmber}, {.label = "Velocidade", .color = kCyan}};
    const Ref<Vekt_UIGraphDriver> driver = holder->add<Vekt_UIGraphDriver>();
    driver->targetGraph = graph;
    // The second number of a binding is the place of its series in graph->series: revs go to 0 and
    // speed to 1. Reordering the series without the bindings would draw each value under the
    // other's name and colour.
    driver->bindings = {{Vekt_UIGraphDriver::DataChannel::EngineRPM, 0}, {Vekt_UIGraphDriver::DataChannel::Speed, 1}};
    page->object()->setActive(false);
    return page;
}

Ref<Picture> buildSettings(Vekt_UI_ModernDashboard& dash, const SceneEntity* canvas, const Ref<Picture>& telemetry,
                           Vekt_UI_ThemeApplier& themes) {
    const Ref<Picture> page = card(canvas, "Ajustes do Carro", "AJUSTES", {900, 880});
    const auto caption = [&](std::string name, float y, std::string_view words) {
        text(page, std::move(name), box(40, y, 360, 60), words, 26, kMuted, TextAlign::Left);
    };
    // The caption takes the left column, 40 to 400, and the dropdown the right one, 420 to 860.
    // The caption must come first, because the name is moved into the dropdown afterwards. Rows
    // are 74 apart and 60 high.
    const auto choice = [&](std::string name, float y, std::string_view words, std::vector<std::string> options) {
        caption(name + " Nome", y, words);
        return ui::dropdown(page, std::move(name), box(420, y, 440, 60), std::move(options), kButton);
    };
    // The picked index goes straight to SetGaugeStyle, so these names must stay in the order in
    // which buildCluster fills gaugeStyleRoots. "DIGITAL" is 2 here and the third root there.
    dash.gaugeStyleDropdown =
        choice("Estilo do Painel", 106, "ESTILO DO PAINEL", {"RADIAL", "PONTEIRO", "DIGITAL", "MÍNIMO"});
    dash.gaugeStyleDropdown->changed.add(&dash, [&dash](int style) { dash.SetGaugeStyle(style); });
    themes.themeDropdown = choice("Tema", 180, "TEMA", {"PADRÃO", "NEON"});
    themes.themeDropdown->changed.add(&themes, [&themes](int theme) { themes.SetTheme(theme); });
    const Ref<Dropdown> gearbox = choice("Cambio", 254, "CÂMBIO", {"AUTOMÁTICO", "D N R P", "MANUAL"});
    // The setter sits on the dropdown's own object, and the handler passes it the picked index.
    // The order of the three names is therefore part of the contract with GetGearbox. The
    // behaviour row below works the same way.
    const Ref<Vekt_UI_SetGearbox> setGearbox = gearbox->object()->add<Vekt_UI_SetGearbox>();
    gearbox->changed.add(setGearbox.get(), [setGearbox](int picked) { setGearbox->GetGearbox(picked); });
    // In the presets' own order, which is what the preset setter takes.
    std::vector<std::string> presets;
    // Without settings the list stays empty and the row is still built, with nothing to pick. The
    // function text() of this file does not get in the way of text::upper, since the lookup of a
    // name before :: ignores functions.
    if (const Asset<Vekt_Settings> settings = Vekt_Settings::Instance())
        for (const Vekt_BehaviorType& preset : settings->behaviorTypes)
            presets.push_back(text::upper(preset.behaviorName));
    const Ref<Dropdown> behaviour = choice("Comportamento", 328, "DIRIGIBILIDADE", presets);
    const Ref<Vekt_UI_SetBehaviorType> setBehaviour = behaviour->object()->add<Vekt_UI_SetBehaviorType>();
    behaviour->changed.add(setBehaviour.get(), [setBehaviour](int picked) { setBehaviour->SetBehaviorType(picked); });
    const Ref<Dropdown> sound = choice("Som", 402, "SOM", {"LIGADO", "DESLIGADO"});
    const Ref<Vekt_UI_SetAudio> setSound = sound->object()->add<Vekt_UI_SetAudio>();
    // The picked index is dropped here: the setter is handed the dropdown itself and can read the
    // choice from it. The quality row does the same, and also stores the dropdown in its setter.
    sound->changed.add(setSound.get(), [setSound, sound](int) { setSound->SetAudio(sound); });
    const Ref<Dropdown> quality = choice("Qualidade", 476, "QUALIDADE", {"BAIXA", "MÉDIA", "ALTA"});
    const Ref<Vekt_UI_SetQuality> setQuality = quality->object()->add<Vekt_UI_SetQuality>();
    setQuality->dropdown = quality;
    quality->changed.add(setQuality.get(), [setQuality, quality](int) { setQuality->SetQualityLevel(quality); });

    ui::button(page, "Personalizar", box(40, 570, 400, 80), "PERSONALIZAR", kAmber,
               {&dash, [&dash] { dash.OpenCustomization(); }});
    // activeSelf is the card's own switch, whatever its parents' state, so one button both opens
    // and closes it. The telemetry is a separate panel on the canvas and stays open when the
    // settings close.
    ui::button(page, "Telemetria", box(460, 570, 400, 80), "TELEMETRIA", kButton,
               {telemetry.get(), [telemetry] { telemetry->object()->setActive(!telemetry->object()->activeSelf()); }});
    const Ref<Button> close = ui::button(page, "Fechar", box(40, 670, 820, 80), "FECHAR", kButton,
                                         {&dash, [&dash] { dash.CloseSettings(); }});
    // Its caption warms under the pointer, instead of the scale the other buttons take.
    close->object()->add<Vekt_UI_ButtonTextHighlighter>()->targetTextColor = kAmber;
    // The label starts empty. Vekt_UI_CreditsText, on the same object, is given it through its
    // `text` field.
    const Ref<Label> credits = text(page, "Creditos", box(40, 780, 820, 56), "", 16, kMuted, TextAlign::Left);
    credits->setWrap(true);
    credits->object()->add<Vekt_UI_CreditsText>()->text = credits;
    page->object()->setActive(false);
    return page;
}

/// The customisation card: a row of tabs over the page of each manager.
Ref<Picture> buildCustomization(Vekt_UI_ModernDashboard& dash, const SceneEntity* canvas, Vekt_Customizer& customizer) {
    const Ref<Picture> page = card(canvas, "Personalizacao", "PERSONALIZAR", {1240, 760});
    const Ref<Vekt_UI_Customizer> tabs = page->object()->add<Vekt_UI_Customizer>();
    // The tab pages share one rectangle, 200 to 640 down the card, and start switched off. They
    // would cover one another otherwise; OpenCustomizationPanel at the end of this builder picks
    // the first to show.
    const auto pageArea = [&](std::string name) {
        const Ref<UiRect> area = ui::node(page, std::move(name), box(40, 200, 1160, 440));
        area->object()->setActive(false);
        return area;
    };
    // The pointers to members say in which fields of Vekt_UI_Customizer a tab's page and button
    // belong, so that one loop can fill them in. A new tab needs both fields there and one line in
    // the list.
    struct Tab {
        const char* caption;
        Ref<SceneObject> Vekt_UI_Customizer::*page;
        Ref<engine::Button> Vekt_UI_Customizer::*button;
    };
    const Tab list[] = {{"PINTURA", &Vekt_UI_Customizer::paints, &Vekt_UI_Customizer::paintsButton},
                        {"RODAS", &Vekt_UI_Customizer::wheels, &Vekt_UI_Customizer::wheelsButton},
                        {"MELHORIAS", &Vekt_UI_Customizer::upgrades, &Vekt_UI_Customizer::upgradesButton},
                        {"AEROFÓLIO", &Vekt_UI_Customizer::spoilers, &Vekt_UI_Customizer::spoilersButton},
                        {"SIRENE", &Vekt_UI_Customizer::sirens, &Vekt_UI_Customizer::sirensButton},
                        {"NEON", &Vekt_UI_Customizer::neons, &Vekt_UI_Customizer::neonsButton},
                        {"ADESIVOS", &Vekt_UI_Customizer::decals, &Vekt_UI_Customizer::decalsButton},
                        {"SUSPENSÃO", &Vekt_UI_Customizer::customization, &Vekt_UI_Customizer::customizationButton}};
    // This loop has to run before the sections below, which use tabs->paints, tabs->wheels and the
    // other pages as parents. Eight tabs just fit: the last starts at 40 + 7 * 145 = 1055 and ends
    // at 1192, inside the margin at 1200.
    for (size_t k = 0; k < std::size(list); ++k) {
        const Ref<UiRect> area = pageArea(list[k].caption);
        (*tabs).*list[k].page = area->object();
        // The handler keeps its own copy of the page's reference, since `area` is gone when the
        // loop moves on.
        const Ref<SceneObject> shown = area->object();
        const Ref<engine::Button> tab =
            ui::button(page, std::string("Aba ") + list[k].caption, box(40 + float(k) * 145, 108, 137, 64),
                       list[k].caption, kButton, {tabs.get(), [tabs, shown] { tabs->OpenCustomizationPanel(shown); }});
        // One size for every tab, so that the longer names do not shrink alone; the caption takes nearly the whole
        // tab, as the Spanish "SUSPENSIÓN" needs it.
        if (const Ref<Label> caption = tab->getInChildren<Label>()) {
            caption->setAutoSize(false), caption->setFontSize(19);
            caption->object()->get<UiRect>()->stretch({4, 0, 4, 0});
        }
        (*tabs).*list[k].button = tab;
    }
    // Places a button on a grid of five columns: slot 4 starts at 928 and ends at 1144 of the
    // page's 1160, and slot 5 starts the second line at x = 0, y = 100. The click is left to the
    // caller, who first needs the button's object to add a component to.
    const auto option = [](const SceneEntity* parent, std::string name, int slot, std::string_view caption) {
        return ui::button(parent, std::move(name), box(float(slot % 5) * 232, float(slot / 5) * 100, 216, 84), caption,
                          kButton);
    };

    // Paint: nine colours, then sliders to mix one.
    const Ref<UiRect> paints = ui::node(tabs->paints, "Cores", Placement::fill());
    // The loop runs over the values of the enumeration up to and including Pink. With nine of them
    // the last swatch starts at 1024 and ends at 1136 of 1160; a tenth would run off the page.
    for (int k = 0; k <= int(Vekt_UI_Color::PickedColor::Pink); ++k) {
        const Color shown = Vekt_UI_Color::ColorOf(Vekt_UI_Color::PickedColor(k));
        // The alpha is set to 1, so the swatch is solid whatever the paint's own alpha. The radius
        // of 56 is half of its 112, which makes it a disc.
        const Ref<Picture> swatch = ui::panel(paints, "Cor " + std::to_string(k + 1), box(float(k) * 128, 0, 112, 112),
                                              {shown.r, shown.g, shown.b, 1}, 56);
        const Ref<Vekt_UI_Color> pick = swatch->object()->add<Vekt_UI_Color>();
        pick->_pickedColor = Vekt_UI_Color::PickedColor(k);
        ui::makeButton(swatch, {pick.get(), [pick] { pick->OnClick(); }});
    }
    const Ref<UiRect> mixer = ui::node(paints, "Misturador", box(0, 150, 700, 240));
    const Ref<Vekt_ColorPickerBySliders> picker = mixer->object()->add<Vekt_ColorPickerBySliders>();
    const Color channels[] = {kRed, Color::hex(0x4cd964), Color::hex(0x3a86ff)};
    // Pointers to the picker's fields let the loop store the sliders straight into it. Their order
    // must match `channels`, or a slider would be tinted as one colour and mix another.
    Ref<Slider>* slots[] = {&picker->redSlider, &picker->greenSlider, &picker->blueSlider};
    for (int k = 0; k < 3; ++k) {
        *slots[k] = ui::slider(mixer, "Canal", box(0, float(k) * 76, 700, 56), channels[k]);
        // Each channel's share, beside its slider.
        const Ref<Vekt_UISliderTextReader> reader = (*slots[k])->object()->add<Vekt_UISliderTextReader>();
        // The label's left edge hangs on the slider's right edge, 24 away. It takes 724 to 824
        // across the mixer, outside its 700 but still on the page.
        reader->text = text(*slots[k], "Valor", Placement::at(anchor::kRight, anchor::kLeft, {24, 0}, {100, 56}), "",
                            26, Color::white(), TextAlign::Left, true);
    }

    // Wheel sets.
    const Ref<engine::Button> stock = option(tabs->wheels, "Original", 0, "ORIGINAL");
    const Ref<Vekt_UI_Wheel> stockWheel = stock->object()->add<Vekt_UI_Wheel>();
    // -1 stands for the car's own wheels. The sets count from 0 but take the slots from 1, because
    // this button has slot 0: "RODA 1" is in slot 1 and carries index 0.
    stockWheel->wheelIndex = -1;
    stock->clicked.add(stockWheel.get(), [stockWheel] { stockWheel->OnClick(); });
    for (int k = 0; k < 4; ++k) {
        const Ref<engine::Button> set = option(tabs->wheels, "Jogo de Rodas", k + 1, "RODA " + std::to_string(k + 1));
        const Ref<Vekt_UI_Wheel> wheel = set->object()->add<Vekt_UI_Wheel>();
        wheel->wheelIndex = k;
        set->clicked.add(wheel.get(), [wheel] { wheel->OnClick(); });
    }

    // The four levels.
    const char* levels[] = {"MOTOR", "ESTABILIDADE", "FREIOS", "VELOCIDADE"};
    // The line's number is cast to the upgrade class, so `levels` must keep the order of that
    // enumeration. Four lines reach down to 3 * 108 + 96 = 420 of the page's 440.
    for (int k = 0; k < 4; ++k) {
        const Ref<Picture> line = ui::panel(tabs->upgrades, levels[k], box(0, float(k) * 108, 1160, 96), kWell, 20);
        const Ref<Vekt_UI_Upgrade> upgrade = line->object()->add<Vekt_UI_Upgrade>();
        upgrade->upgradeClass = Vekt_UI_Upgrade::UpgradeClass(k);
        text(line, "Nome", box(28, 0, 300, 96), levels[k], 30, Color::white(), TextAlign::Left, true);
        upgrade->levelText = text(line, "Nivel", box(320, 0, 60, 96), "0", 34, kAmber, TextAlign::Center, true);
        const Ref<Picture> next = ui::panel(line, "Proximo", box(400, 38, 360, 20), kLine, 10);
        // The preview, in a faint amber, has the same place and size as the slider made after it.
        // The part that reaches past the current level can so be seen as the step that the next
        // upgrade brings.
        upgrade->previewFill = ui::panel(next, "Proximo Nivel", Placement::fill(), Color(1, 0.76f, 0.2f, 0.35f), 10);
        upgrade->previewFill->setFill(Fill::from(Fill::Origin::Left));
        upgrade->levelSlider = ui::slider(line, "Nivel Atual", box(400, 38, 360, 20), kAmber);
        upgrade->statText = text(line, "Valor", box(780, 0, 250, 96), "", 24, Color::white(), TextAlign::Left);
        ui::button(line, std::string("Melhorar ") + levels[k], box(1044, 14, 100, 68), "+", kAmber,
                   {upgrade.get(), [upgrade] { upgrade->OnClick(); }});
    }

    // Spoilers and sirens.
    const struct {
        // Both pages hold a row of choices with an index, where -1 means none. They differ only in
        // the component that a button gets and the method that its click calls, which `siren`
        // decides.
        Ref<SceneObject> page;
        std::vector<std::pair<const char*, int>> choices;
        bool siren;
    } pickers[] = {{tabs->spoilers, {{"NENHUM", -1}, {"BAIXO", 0}, {"ALTO", 1}}, false},
                   {tabs->sirens, {{"NENHUMA", -1}, {"GIROFLEX", 0}}, true}};
    for (const auto& each : pickers)
        for (size_t k = 0; k < each.choices.size(); ++k) {
            const Ref<engine::Button> choice = option(each.page, "Opcao", int(k), each.choices[k].first);
            if (each.siren) {
                const Ref<Vekt_UI_Siren> siren = choice->object()->add<Vekt_UI_Siren>();
                siren->index = each.choices[k].second;
                choice->clicked.add(siren.get(), [siren] { siren->Upgrade(); });
            } else {
                const Ref<Vekt_UI_Spoiler> spoiler = choice->object()->add<Vekt_UI_Spoiler>();
                spoiler->index = each.choices[k].second;
                choice->clicked.add(spoiler.get(), [spoiler] { spoiler->OnClick(); });
            }
        }

    // Underglow and decals: swatches of the car's own materials.
    if (const Ref<Vekt_VehicleUpgrade_NeonManager> neons = customizer.NeonManager()) {
        // The entry for "no neon" goes first, so the manager's own list is shifted by one: "Neon
        // 1" is neons[0]. A car without this manager keeps the tab, with an empty page.
        std::vector<Asset<Material>> choices{neons->neon_Null};
        choices.insert(choices.end(), neons->neons.begin(), neons->neons.end());
        for (size_t k = 0; k < choices.size(); ++k) {
            // The first entry is drawn in the line's grey and its material is not asked for a
            // colour, so that it need not have one. It is handed on to the component like the
            // others.
            const Color shown = k == 0 ? kLine : choices[k]->baseColor();
            const Ref<Picture> swatch =
                ui::panel(tabs->neons, k == 0 ? std::string("Sem Neon") : "Neon " + std::to_string(k),
                          box(float(k) * 140, 0, 120, 120), {shown.r, shown.g, shown.b, 1}, 60);
            const Ref<Vekt_UI_Neon> neon = swatch->object()->add<Vekt_UI_Neon>();
            neon->material = choices[k];
            ui::makeButton(swatch, {neon.get(), [neon] { neon->Upgrade(); }});
        }
    }
    if (const Ref<Vekt_VehicleUpgrade_DecalManager> decals = customizer.DecalManager()) {
        const char* sides[] = {"FRENTE", "TRASEIRA", "ESQUERDA", "DIREITA"};
        for (int k = 0; k < 4; ++k) {
            // Side and decal are chosen by separate buttons. These four carry a location from 0 to
            // 3, in the order of `sides`, while the swatches below carry a material and no side.
            const Ref<engine::Button> side = option(tabs->decals, "Lado", k, sides[k]);
            const Ref<Vekt_UI_DecalSetLocation> where = side->object()->add<Vekt_UI_DecalSetLocation>();
            where->location = k;
            side->clicked.add(where.get(), [where] { where->Upgrade(); });
        }
        // The same scheme as for the neons: the empty choice first, then the manager's list. The
        // swatches start at 130, below the side buttons, which end at 84.
        std::vector<Asset<Material>> choices{decals->decal_Null};
        choices.insert(choices.end(), decals->decals.begin(), decals->decals.end());
        for (size_t k = 0; k < choices.size(); ++k) {
            const Color shown = k == 0 ? kLine : choices[k]->baseColor();
            const Ref<Picture> swatch =
                ui::panel(tabs->decals, k == 0 ? std::string("Sem Adesivo") : "Adesivo " + std::to_string(k),
                          box(float(k) * 140, 130, 120, 120), {shown.r, shown.g, shown.b, 1}, 24);
            const Ref<Vekt_UI_Decal> decal = swatch->object()->add<Vekt_UI_Decal>();
            decal->material = choices[k];
            ui::makeButton(swatch, {decal.get(), [decal] { decal->Upgrade(); }});
        }
    }

    // Suspension and camber.
    using Class = Vekt_UI_CustomizationSlider::CustomizationClass;
    // One line for each slider, with the range in the unit of what it sets. The cambers go both
    // ways from 0, while the springs start at 10000, so a slider cannot take a spring down to
    // nothing.
    const struct {
        const char* caption;
        Class kind;
        float low, high;
    } settings[] = {{"CAMBAGEM DIANTEIRA", Class::Cambers_Front, -10, 10},
                    {"CAMBAGEM TRASEIRA", Class::Cambers_Rear, -10, 10},
                    {"MOLA DIANTEIRA", Class::SuspensionSprings_Front, 10000, 80000},
                    {"MOLA TRASEIRA", Class::SuspensionSprings_Rear, 10000, 80000}};
    for (size_t k = 0; k < std::size(settings); ++k) {
        const float y = float(k) * 100;
        text(tabs->customization, "Nome", box(0, y, 420, 70), settings[k].caption, 26, kMuted, TextAlign::Left);
        const Ref<Slider> slider = ui::slider(tabs->customization, "Ajuste", box(430, y + 12, 520, 48), kAmber);
        // The range and the component's fields are set before the handler is added at the end. If
        // setRange moves the value, to bring 0 up to 10000 for instance, that change does not
        // reach OnSlider and the car through this handler.
        slider->setRange(settings[k].low, settings[k].high);
        const Ref<Vekt_UI_CustomizationSlider> setting = slider->object()->add<Vekt_UI_CustomizationSlider>();
        setting->customizationClass = settings[k].kind;
        setting->sliderValue =
            text(tabs->customization, "Valor", box(970, y, 190, 70), "", 26, Color::white(), TextAlign::Right, true);
        // The new value is not passed on. OnSlider takes no argument, and its component sits on
        // the slider's own object.
        slider->changed.add(setting.get(), [setting](float) { setting->OnSlider(); });
    }

    // These two buttons belong to the card and not to a tab's page, so they stay in reach
    // whichever tab is open. They start at 660, below the pages' end at 640.
    const Ref<engine::Button> erase = ui::button(page, "Apagar", box(40, 660, 400, 72), "APAGAR", kRed);
    const Ref<Vekt_UI_DeleteCustomization> eraser = erase->object()->add<Vekt_UI_DeleteCustomization>();
    erase->clicked.add(eraser.get(), [eraser] { eraser->OnClick(); });
    ui::button(page, "Fechar", box(800, 660, 400, 72), "FECHAR", kButton,
               {&dash, [&dash] { dash.CloseCustomization(); }});
    // The tab pages are still off at this point, so without this call the card would first open
    // empty under its tabs. It comes after the sections, when the page has its content, and before
    // the card itself is switched off.
    tabs->OpenCustomizationPanel(tabs->paints);
    page->object()->setActive(false);
    return page;
}

} // namespace

void TestCarScreens::onCreate() {
    // The search goes up through the parents and counts inactive ones too, so a car that is
    // switched off while it is being put together is still found.
    const Ref<Vekt_CarController> car = getInParent<Vekt_CarController>(Inactive::Include);
    const Ref<Vekt_Customizer> customizer = car ? car->Customizer() : nullptr;
    // Without a car or its customizer no canvas is made at all. buildCustomization takes the
    // customizer by reference and could not do without it.
    if (!car || !customizer) return;
    // Scaled as the touch controls are, so that on a screen narrower than 16:9 the cluster stays between them.
    const Ref<Canvas> canvas =
        ui::overlay("Vekt_Canvas", kSortOrder, CanvasScaling::expand(ui::kReferenceSize), object().get());
    // The builders' handlers capture these two by reference. That holds because the components
    // live on the same canvas as the widgets that call them.
    Vekt_UI_ModernDashboard& dash = *canvas->object()->add<Vekt_UI_ModernDashboard>();
    Vekt_UI_ThemeApplier& themes = *canvas->object()->add<Vekt_UI_ThemeApplier>();
    themes.themes.push_back(
        {"Neon", {{Resources::load<Sprite>("CarroPainel/arco"), Resources::load<Sprite>("CarroPainel/arco_neon")}}});

    const Ref<SceneObject> buttons = buildButtons(dash, canvas.get());
    // The cluster must stay first: the photo mode's list and the shift for the lab below both
    // reach it as hudRoots[0].
    dash.hudRoots = {buildCluster(dash, canvas.get()), buttons};
    const Ref<SceneObject> banner = buildInformer(canvas.get());
    // Built before the settings, whose TELEMETRIA button captures this card.
    const Ref<Picture> telemetry = buildTelemetry(canvas.get());
    dash.settings = buildSettings(dash, canvas.get(), telemetry, themes)->object();
    dash.customization = buildCustomization(dash, canvas.get(), *customizer)->object();
    // This comes after the other builders because the list copies the references as they are now.
    // A field filled in later would be missing from what photo mode hides.
    buildPhotoMode(canvas.get(), buttons->get<UiRect>(),
                   {dash.hudRoots[0], buttons, dash.gearUpButton, dash.gearDownButton, dash.dnrpSelector, banner,
                    dash.settings, dash.customization, telemetry->object()});
    // The lab's vehicle bar sits on the foot of the screen; the cluster and its taps stand above it, so that the
    // fuel and damage gauges stay readable there.
    if (Find::first<Vekt_FeatureLabUI>())
        for (const Ref<SceneObject>& part :
             {dash.hudRoots[0], buttons, dash.gearUpButton, dash.gearDownButton, dash.dnrpSelector})
            if (const Ref<UiRect> rect = part ? part->get<UiRect>() : nullptr)
                rect->setPosition(rect->position() + Vec2{0, kLabBarClearance});
    canvas->object()->add<Vekt_UI_ButtonTransition>();
    // Called last, since it works on what the builders have filled in, such as the style roots and
    // the dropdown.
    dash.ApplyGaugeStyle();
}

} // namespace content
