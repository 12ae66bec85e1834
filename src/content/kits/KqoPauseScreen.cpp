// The on-foot kit's pause: a card over the dimmed yard with the camera's controls, opened by Escape, the pad's Start
// or, on a phone, a pause button in the corner.
#include "content/kits/KqoActions.h"
#include "engine/Prelude.h"
#include "engine/platform/Device.h"
#include "engine/ui/Label.h"
#include "engine/ui/Picture.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/Ui.h"
#include "game/kits/kqo/ui/KqoPauseMenu.h"
#include "game/kits/kqo/ui/Kqo_UISettings.h"

namespace content::kqo {
namespace {

using namespace KqoTPS;

constexpr Color kCard = Color::hex(0x15191d);
constexpr Color kInk = Color::hex(0xf4f4f0);
constexpr Color kMuted = Color::hex(0xa9b0b5);
constexpr Color kAmber = Color::hex(0xf2b632);

constexpr float kCardWidth = 1040;
constexpr float kRowLeft = 70;
constexpr float kRowWidth = kCardWidth - 2 * kRowLeft;
constexpr float kRowHeight = 84;
constexpr float kControlsWidth = 430;

/// A row of the card: its name at the left, on a faint band, and room for its control at the right.
Ref<UiRect> row(const UiRect& card, const char* name, std::string_view text, float top) {
    const Ref<Picture> band =
        ui::panel(&card, name, Placement::topLeft(kRowLeft, top, kRowWidth, kRowHeight), Color(1, 1, 1, 0.05f), 10);
    const Ref<Label> label = ui::label(band.get(), "Nome", Placement::fill({28, 0, kControlsWidth + 40, 0}), text, 30,
                                       kInk, TextAlign::Left);
    label->setAutoSize(20, 30);
    return band->uiRect();
}

Ref<Toggle> toggleIn(const UiRect& band, const char* name) {
    const Ref<Toggle> toggle = ui::toggle(&band, name, Placement::at({1, 0.5f}, {1, 0.5f}, {-28, 0}, {62, 46}), kAmber);
    return toggle;
}

} // namespace

void addPauseScreen() {
    const Ref<Canvas> canvas = ui::overlay("Pausa do Kqo", 60);
    const Ref<UiRect> screen = ui::node(canvas.get(), "Tela");
    const Ref<UI::KqoPauseMenu> menu = canvas->object()->add<UI::KqoPauseMenu>();
    // A phone has no Escape: a pause button at the top left, clear of the stick and the look field's buttons.
    if (Device::current().isMobile()) {
        const Ref<Picture> pause =
            ui::panel(screen.get(), "Botao de pausa", Placement::at({0, 1}, {0, 1}, {40, -36}, {88, 88}),
                      Color(0.08f, 0.09f, 0.1f, 0.55f), 44);
        for (const float x : {-13.f, 13.f})
            ui::panel(pause.get(), "Barra", Placement::centered({x, 0}, {12, 38}), kInk, 3);
        ui::makeButton(pause, {menu.get(), &UI::KqoPauseMenu::Open});
    }
    const Ref<SceneObject> page = ui::node(screen.get(), "Configuracoes do Kqo")->object();
    // The dim stops taps from reaching the yard's controls underneath.
    ui::panel(page.get(), "Escurecer", Placement::fill(), Color(0.02f, 0.03f, 0.04f, 0.62f))->setTouchable(true);
    const Ref<UiRect> card = ui::node(page.get(), "Cartao", Placement::centered({}, {kCardWidth, 680}));
    ui::panel(card.get(), "Sombra", Placement::fill({-6, -6, -6, -6}), Color(0, 0, 0, 0.3f), 30);
    ui::panel(card.get(), "Fundo", Placement::fill(), kCard.withAlpha(0.96f), 26);
    const Ref<Label> title =
        ui::label(card.get(), "Titulo", Placement::topLeft(kRowLeft, 44, 600, 80), "PAUSA", 64, kInk, TextAlign::Left);
    title->setBold(true);
    ui::panel(card.get(), "Sublinhado", Placement::topLeft(kRowLeft, 128, 150, 8), kAmber, 4);
    ui::label(card.get(), "Secao", Placement::topLeft(kRowLeft, 160, 600, 44), "CONTROLES", 28, kMuted,
              TextAlign::Left);

    const Ref<UI::Kqo_UISettings> settings = page->add<UI::Kqo_UISettings>();
    const Ref<UiRect> sensitivity = row(*card, "Sensibilidade", "SENSIBILIDADE DA CÂMERA", 220);
    settings->Controls.RotationSensitive =
        ui::slider(sensitivity.get(), "Sensibilidade da camera",
                   Placement::at({1, 0.5f}, {1, 0.5f}, {-120, 0}, {kControlsWidth - 110, 50}), kAmber);
    settings->Controls.RotationSensitiveValue =
        ui::label(sensitivity.get(), "Valor", Placement::at({1, 0.5f}, {1, 0.5f}, {-24, 0}, {90, 50}), "", 30, kAmber,
                  TextAlign::Right);
    settings->Controls.RotationSensitiveValue->setBold(true);
    settings->Controls.InvertVertical =
        toggleIn(*row(*card, "Inverter vertical", "INVERTER EIXO VERTICAL", 220 + kRowHeight + 16), "Chave vertical");
    settings->Controls.InvertHorizontal =
        toggleIn(*row(*card, "Inverter horizontal", "INVERTER EIXO HORIZONTAL", 220 + 2 * (kRowHeight + 16)),
                 "Chave horizontal");

    menu->Settings = settings;
    ui::button(card.get(), "Continuar", Placement::at({0.5f, 0}, {0.5f, 0}, {0, 44}, {420, 84}), "CONTINUAR", kAmber,
               {settings.get(), &UI::Kqo_UISettings::Close});
    page->setActive(false);
}

} // namespace content::kqo
