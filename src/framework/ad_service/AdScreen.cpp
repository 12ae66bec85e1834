#include "framework/ad_service/AdScreen.h"

#include "engine/input/Keyboard.h"
#include "engine/ui/Ui.h"

namespace ad_service {
namespace {

constexpr int kSortOrder = 32000;
constexpr Vec2 kCardSize{1280, 640};
constexpr Vec2 kButtonSize{440, 110};
constexpr float kButtonGap = 40;
constexpr float kButtonRow = -210;
constexpr Color kBackdrop = Color::hex(0x0B0C10, 0.97f);
constexpr Color kCard = Color::hex(0x1C1E26);
constexpr Color kAccent = Color::hex(0xF2851A);
constexpr Color kPlainButton = Color::hex(0x3A3D49);
constexpr Color kBodyText = Color::hex(0xCCCFD6);

} // namespace

Ref<AdScreen> AdScreen::open(std::string_view title, std::string_view message) {
    const Ref<Canvas> canvas = ui::overlay("Tela de Anuncio", kSortOrder);
    canvas->object()->keepAcrossScenes();
    ui::panel(canvas, "Fundo", Placement::fill(), kBackdrop)->setTouchable(true);

    const Ref<AdScreen> screen = canvas->add<AdScreen>();
    const Ref<Picture> card = screen->m_card =
        ui::panel(canvas, "Cartao", Placement::centered({}, kCardSize), kCard, 32);
    ui::label(card, "Titulo", Placement::centered({0, 210}, {1160, 100}), title, 68);
    ui::label(card, "Texto", Placement::centered({0, 50}, {1080, 190}), message, 40, kBodyText)->setWrap(true);
    screen->m_status = ui::label(card, "Estado", Placement::centered({0, -95}, {1080, 70}), "", 46, kAccent);
    return screen;
}

void AdScreen::addButton(std::string name, std::string_view text, std::function<void()> chosen) {
    m_defaultChoice = chosen;
    const Ref<Button> button = ui::button(m_card, std::move(name), Placement::centered({}, kButtonSize), text,
                                          kPlainButton, {this, [this, chosen] { close(chosen); }});
    m_buttons.push_back(button->get<Picture>());

    const float pitch = kButtonSize.x + kButtonGap;
    float x = -pitch * float(m_buttons.size() - 1) / 2;
    for (const Ref<Picture>& face : m_buttons) {
        face->get<UiRect>()->setPosition({x, kButtonRow});
        x += pitch;
    }
}

void AdScreen::countDown(float seconds, std::function<void()> finished) {
    m_countdownEnd = Time::real() + seconds;
    m_countdownFinished = std::move(finished);
    updateCountdown();
}

void AdScreen::onUpdate() {
    if (m_countdownFinished) updateCountdown();
    // The pointer may be locked to the camera when an advert appears.
    // Passed as itself, the field would be wrapped by copy, and a Transient's copy is empty.
    const std::function<void()>& choice = m_defaultChoice;
    if (choice && Keyboard::pressed(Key::Enter)) close(choice);
}

void AdScreen::updateCountdown() {
    const int left = math::ceilToInt(m_countdownEnd - Time::real());
    m_status->setText(left > 0 ? fmt::format("RECOMPENSA EM {}", left) : "RECOMPENSA LIBERADA");
    if (left <= 0) std::exchange<std::function<void()>>(m_countdownFinished, nullptr)();
}

void AdScreen::close(std::function<void()> chosen) {
    object()->setActive(false);
    destroy(object());
    chosen();
}

} // namespace ad_service
