/*
 * Lays out a settings page by fixed measures, with rows going down from below the title. Sliders,
 * choices and row buttons all start from addRow, which takes the next place and draws the label
 * and divider, and then put their control in the right-hand column. The title, the title's choice
 * and the footer have places of their own and take no row, so they can be added at any point.
 * Choices and buttons share stripedButton for their look, and the callers get back the pieces they
 * need to drive.
 */
#include "content/screens/SettingsRows.h"

#include "game/boot/pause/EstiloDoPause.h"

namespace content {
namespace {

using namespace KelsaUI::EstiloDoPause;
using KelsaUI::SeletorDeOpcao;

constexpr Color kTrack = Color::bytes(206, 208, 210);
constexpr Color kPale = Color::bytes(230, 231, 233);

constexpr float kMargin = 54;
constexpr float kTitleTop = 42;
constexpr float kFirstRowTop = 155;
constexpr float kRowWidth = 1492;
constexpr float kRowHeight = 72;
constexpr float kControlsWidth = 870;
constexpr float kControlsLeft = kRowWidth - kControlsWidth;
constexpr float kGap = 17;
constexpr float kStripe = 8;
constexpr float kTextSize = 44;
constexpr float kSmallestText = 28;
constexpr float kValueWidth = 130;
constexpr float kKnob = 46;
constexpr float kTrackHeight = 14;
constexpr float kFooterTop = 772;
constexpr float kFooterHeight = 90;

Ref<Slider> thinSlider(const UiRect& row, std::string name, Color accent) {
    // The track is inset by half a knob at both ends, so the knob stays within its column: it runs
    // from 645 to 1339, and at full value the knob's edge reaches 1362, exactly where the value's
    // text begins.
    const Placement place = Placement::topLeft(kControlsLeft + kKnob / 2, (kRowHeight - kTrackHeight) / 2,
                                               kControlsWidth - kValueWidth - kKnob, kTrackHeight);
    const Ref<Slider> slider = ui::node(&row, std::move(name), place)->add<Slider>();
    ui::panel(slider, "Trilho", Placement::fill(), kTrack, kTrackHeight / 2);
    slider->setFill(ui::panel(slider, "Preenchimento", Placement::fill(), accent, kTrackHeight / 2)->uiRect());

    const Placement knob = Placement::centered({}, {kKnob, kKnob - kTrackHeight});
    const Ref<Picture> handle = ui::picture(slider, "Pegador", knob, Sprite::circle(), k_Escuro);
    handle->setTouchable(true);
    slider->setHandle(handle->uiRect());
    slider->setTarget(handle);
    slider->setRange(0, 100);
    slider->setWholeNumbers(true);
    return slider;
}

} // namespace

SeletorDeOpcao::Opcao stripedButton(const SceneEntity* parent, std::string name, const Placement& placement,
                                    std::string_view text, Color face, Color stripe) {
    // The stripe and the text are placed from these numbers, so the placement has to carry a real
    // size; one stretched by anchors would not do.
    const auto [width, height] = placement.size;
    const Ref<Picture> background = ui::panel(parent, std::move(name), placement, face);
    const Ref<Picture> band =
        ui::panel(background, "Faixa", Placement::topLeft(0, height - kStripe, width, kStripe), stripe);
    // The text box stops half a stripe short of the bottom, which lifts the text by 2. Its colour
    // follows the face: white on k_Escuro exactly, dark on any other.
    const Ref<Label> label = Texto(background, "Texto", Placement::topLeft(0, 0, width, height - kStripe / 2), text,
                                   kTextSize, face == k_Escuro ? k_Branco : k_Escuro, TextAlign::Center);
    label->setMargins({kGap, 0, kGap, 0});
    label->setAutoSize(kSmallestText, kTextSize);
    return {ui::makeButton(background), background, band, label};
}

void SettingsRows::addTitle(std::string_view title) const {
    Texto(m_page, "Titulo da secao", Placement::topLeft(kMargin, 26, 560, 90), title, 78);
    ui::panel(m_page, "Sublinhado", Placement::topLeft(kMargin, 116, 190, 12), m_accent);
}

KelsaUI::LinhaDePorcento SettingsRows::addSlider(std::string_view label) {
    const Ref<UiRect> row = addRow(label);
    const Placement value = Placement::topLeft(kRowWidth - kValueWidth, 0, kValueWidth, kRowHeight);
    return {thinSlider(*row, fmt::format("Slider {}", label), m_accent),
            Texto(row, "Valor", value, "", 50, k_Escuro, TextAlign::Right)};
}

// The options start at kControlsLeft because the row begins at the page's margin; addTitleChoice
// passes 0, since its node already starts at the controls.
Ref<SeletorDeOpcao> SettingsRows::addChoice(std::string_view label, std::initializer_list<std::string_view> options) {
    return addOptions(addRow(label), kControlsLeft, options);
}

Ref<Button> SettingsRows::addButton(std::string_view label, std::string_view text) {
    const Ref<UiRect> row = addRow(label);
    // addRow always draws a divider, which a button row does without. It is found by name, so the
    // name here and in addRow must stay the same.
    destroyNow(row->transform()->find("Divisor")->object());
    const Placement place = Placement::topLeft(kControlsLeft, 0, kControlsWidth, kRowHeight);
    return stripedButton(row, fmt::format("Botao {}", text), place, text, k_Escuro, m_accent).Botao;
}

Ref<SeletorDeOpcao> SettingsRows::addTitleChoice(std::initializer_list<std::string_view> options) const {
    const Placement place = Placement::topLeft(kMargin + kControlsLeft, kTitleTop, kControlsWidth, kRowHeight);
    return addOptions(ui::node(m_page, "Paginas", place), 0, options);
}

KelsaUI::BotoesDaPagina SettingsRows::addFooter() const {
    constexpr float left = kMargin + kControlsLeft;
    // Two buttons and one gap fill the controls' width: (870 - 17) / 2 = 426.5 each, the second
    // ending at 1546, level with the rows.
    constexpr float width = (kControlsWidth - kGap) / 2;
    const auto place = [](float x) { return Placement::topLeft(x, kFooterTop, width, kFooterHeight); };
    return {stripedButton(m_page, "Restaurar", place(left), "RESTAURAR", kPale, kTrack).Botao,
            stripedButton(m_page, "Aplicar", place(left + width + kGap), "APLICAR", k_Escuro, k_Verde).Botao};
}

Ref<UiRect> SettingsRows::addRow(std::string_view label) {
    // Rows are spaced by kStep, never by m_step. The sixth ends at 155 + 5 * 97 + 72 = 712, above
    // the footer at 772; a seventh would end at 809 and overlap it.
    const float top = kFirstRowTop + kStep * float(m_rows++);
    const Ref<UiRect> row =
        ui::node(m_page, fmt::format("Linha {}", label), Placement::topLeft(kMargin, top, kRowWidth, kRowHeight));
    Texto(row, "Rotulo", Placement::topLeft(0, 0, kControlsLeft - kGap, kRowHeight), label, 48)
        ->setAutoSize(kSmallestText, 48);
    // Centres the line in the gap before the next row: with a step of 97 the gap runs from 72 to
    // 97 and the line's middle falls at 84.5.
    ui::panel(row, "Divisor", Placement::topLeft(0, (kRowHeight + m_step) / 2 - 1, kRowWidth, 2), kPale);
    return row;
}

Ref<SeletorDeOpcao> SettingsRows::addOptions(Ref<UiRect> row, float left,
                                             std::initializer_list<std::string_view> options) const {
    // The extra gap in the sum cancels the one after the last button. Three options give a pitch
    // of about 295.7 and a width of 278.7, and the last ends at 870 exactly.
    const float pitch = (kControlsWidth + kGap) / float(options.size());
    std::vector<SeletorDeOpcao::Opcao> buttons;
    for (const std::string_view option : options) {
        // buttons.size() is the index of the button being made, so the place has to be worked out
        // before the push.
        const Placement place = Placement::topLeft(left + pitch * float(buttons.size()), 0, pitch - kGap, kRowHeight);
        buttons.push_back(stripedButton(row, fmt::format("Fundo {}", option), place, option, kPale, m_accent));
    }
    const Ref<SeletorDeOpcao> selector = row->add<SeletorDeOpcao>();
    selector->Preencher(std::move(buttons));
    return selector;
}

} // namespace content
