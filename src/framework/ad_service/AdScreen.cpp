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
constexpr float kMargin = 60;
// The game's own cards: white, a title in the display face over a yellow rule, the answer it expects in yellow.
constexpr Color kBackdrop = Color::hex(0x0B0C10, 0.97f);
constexpr Color kCard = Color::white();
constexpr Color kInk = Color::grey(0.149f);
constexpr Color kBodyText = Color::grey(0.3f);
constexpr Color kAccent = Color::hex(0xC25E00);
constexpr Color kMainButton{1, 0.78f, 0};
constexpr Color kPlainButton{0.86f, 0.86f, 0.87f};

} // namespace

Ref<AdScreen> AdScreen::open(std::string_view title, std::string_view message) {
    const Ref<Canvas> canvas = ui::overlay("Tela de Anuncio", kSortOrder);
    canvas->object()->keepAcrossScenes();
    ui::panel(canvas, "Fundo", Placement::fill(), kBackdrop)->setTouchable(true);

    const Ref<AdScreen> screen = canvas->add<AdScreen>();
    const Ref<Picture> card = screen->m_card = ui::panel(canvas, "Cartao", Placement::centered({}, kCardSize), kCard);
    const float width = kCardSize.x - 2 * kMargin;
    ui::label(card, "Titulo", Placement::topLeft(kMargin, 30, width, 120), title, 80, kInk, TextAlign::TopLeft,
              Font::display());
    ui::panel(card, "Filete", Placement::topLeft(kMargin, 150, width, 8), kMainButton);
    ui::label(card, "Texto", Placement::topLeft(kMargin, 190, width, 190), message, 40, kBodyText, TextAlign::TopLeft)
        ->setWrap(true);
    screen->m_status = ui::label(card, "Estado", Placement::centered({0, -95}, {1080, 70}), "", 50, kAccent,
                                 TextAlign::Center, Font::display());
    return screen;
}

void AdScreen::addButton(std::string name, std::string_view text, std::function<void()> chosen) {
    m_defaultChoice = chosen;
    const Ref<Picture> face = ui::panel(m_card, std::move(name), Placement::centered({}, kButtonSize), kPlainButton);
    ui::label(face, "Rotulo", Placement::fill(), text, 50, kInk, TextAlign::Center, Font::display());
    ui::makeButton(face, {this, [this, chosen] { close(chosen); }});
    m_buttons.push_back(face);

    // Enter presses the last one, so it is the one drawn as the expected answer.
    const float pitch = kButtonSize.x + kButtonGap;
    float x = -pitch * float(m_buttons.size() - 1) / 2;
    for (const Ref<Picture>& button : m_buttons) {
        button->get<UiRect>()->setPosition({x, kButtonRow});
        button->setColor(button == m_buttons.back() ? kMainButton : kPlainButton);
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
