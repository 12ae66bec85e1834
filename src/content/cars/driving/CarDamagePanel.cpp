#include "content/cars/driving/CarDamage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Ui.h"
#include "engine/ui/UiGroup.h"
#include "game/car/damage/display/Vekt_SportyDamageUI.h"

namespace content {

namespace {

constexpr Color kBackdrop{0.06f, 0.07f, 0.09f, 0.72f};
constexpr Color kBody{0.78f, 0.8f, 0.84f, 1};
constexpr Color kGlass{0.3f, 0.36f, 0.44f, 1};
constexpr Color kTyre{0.16f, 0.17f, 0.19f, 1};
constexpr Color kFire{1, 0.42f, 0.05f, 1};

constexpr Color kTrack{0.2f, 0.21f, 0.24f, 1};
constexpr Color kYellow{1, 0.92156863f, 0.015686275f, 1};

/// A bar that fills from the left; it takes no touches.
Ref<Slider> gauge(const SceneEntity* parent, std::string name, const Placement& placement, Color color,
                  Ref<Picture>& fill) {
    const float radius = placement.size.y / 2;
    const Ref<Picture> track = ui::panel(parent, std::move(name), placement, kTrack, radius);
    fill = ui::panel(track, "Fill", Placement::fill(), color, radius);
    const Ref<Slider> slider = track->object()->add<Slider>();
    slider->setFill(fill->uiRect());
    return slider;
}

} // namespace

void addCarDamagePanel(const SceneEntity* parent) {
    const Ref<Canvas> canvas =
        ui::overlay("Painel de Dano do Carro", 0, CanvasScaling::blend(ui::kReferenceSize, 1), parent);
    const Ref<Vekt_SportyDamageUI> display = canvas->add<Vekt_SportyDamageUI>();
    // Right of the minimap, clear of the speed and the compass.
    const Ref<UiRect> panel = ui::node(canvas, "Painel", Placement::topLeft(610, 28, 200, 250));
    display->canvasGroup = panel->add<UiGroup>();
    // It only shows: touches go through to the controls below.
    display->canvasGroup->setInteractable(false);
    display->canvasGroup->setTouchable(false);
    ui::panel(panel, "Fundo", Placement::fill(), kBackdrop, 26);

    // The car seen from above, front up, with a glow on each side of it.
    const Vec2 centre{100, 108};
    const auto at = [&](Vec2 offset, Vec2 size) {
        return Placement::topLeft(centre.x + offset.x - size.x / 2, centre.y + offset.y - size.y / 2, size.x, size.y);
    };
    display->frontZoneGlow = ui::panel(panel, "Frente", at({0, -82}, {86, 22}), Color::white(), 11);
    display->rearZoneGlow = ui::panel(panel, "Traseira", at({0, 82}, {86, 22}), Color::white(), 11);
    display->leftZoneGlow = ui::panel(panel, "Esquerda", at({-52, 0}, {22, 130}), Color::white(), 11);
    display->rightZoneGlow = ui::panel(panel, "Direita", at({52, 0}, {22, 130}), Color::white(), 11);
    display->normalColor = Color::clear(); // a whole side shows no glow
    // Front left, front right, rear left, rear right, as the car numbers its wheels.
    const Vec2 wheels[] = {{-31, -46}, {31, -46}, {-31, 46}, {31, 46}};
    for (const Vec2 wheel : wheels) ui::panel(panel, "Pneu", at(wheel, {14, 30}), kTyre, 6);
    ui::panel(panel, "Carroceria", at({0, 0}, {50, 144}), kBody, 20);
    ui::panel(panel, "Para-brisa", at({0, -22}, {38, 22}), kGlass, 7);
    ui::panel(panel, "Vidro traseiro", at({0, 44}, {38, 14}), kGlass, 5);
    for (const Vec2 wheel : wheels)
        display->wheelFlatIcons.push_back(ui::panel(panel, "Pneu furado", at(wheel, {18, 34}), Color::white(), 8));
    for (const Ref<Picture>& icon : display->wheelFlatIcons) icon->object()->setActive(false);

    // The engine's heat along the foot, and a badge in the corner while it burns.
    Ref<Picture> heatFill;
    display->tempSlider = gauge(panel, "Temperatura", Placement::topLeft(24, 216, 152, 16), kYellow, heatFill);
    display->tempGaugeFill = heatFill;
    const Ref<Picture> fire = ui::panel(panel, "Fogo", Placement::topLeft(152, 12, 36, 36), kFire, 18);
    display->fireWarningBadge = fire->object();
    fire->object()->setActive(false);
    Ref<Picture> fireFill;
    display->fireIntensitySlider =
        gauge(panel, "Intensidade do fogo", Placement::topLeft(24, 196, 152, 10), kFire, fireFill);
    display->fireIntensitySlider->object()->setActive(false);
}

} // namespace content
