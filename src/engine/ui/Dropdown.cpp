/*
 * Shows one chosen option in a caption and opens a temporary list to pick another. `open` builds a
 * canvas of its own that holds a large, clear blocker button and a scroll view with one button for
 * each option. A click on the blocker closes the list, while a click on a row closes it and then
 * sets the value. The popup object is the whole of the open state. Rows are built for the options
 * of the moment, so replacing the options closes the list first.
 */
#include "engine/ui/Dropdown.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Ui.h"

namespace engine {
namespace {

constexpr int kPopupSortOrder = 30000;
constexpr int kMostRowsShown = 6;
constexpr Color kFallbackBackground = Color::grey(0.2f);
/// How far the chosen row's background leans towards the text's colour.
constexpr float kChosenHighlight = 0.15f;

} // namespace

void Dropdown::setOptions(std::vector<std::string> options) {
    close();
    m_options = std::move(options);
    setValueSilently(m_value);
}

void Dropdown::setValue(int index) {
    const int before = m_value;
    setValueSilently(index);
    // Compared after clamping, so asking for 9 when the last of 4 options is already chosen raises
    // nothing.
    if (m_value != before) changed.raise(m_value);
}

void Dropdown::setValueSilently(int index) {
    // An index out of range goes to the nearest option: with 4 options, -1 becomes 0 and 9 becomes
    // 3.
    m_value = m_options.empty() ? 0 : std::clamp(index, 0, int(m_options.size()) - 1);
    if (m_caption) m_caption->setText(m_options.empty() ? std::string_view() : m_options[m_value]);
}

void Dropdown::setCaption(Ref<Label> caption) {
    m_caption = caption;
    // Without options the new caption keeps the text it came with, which `setValueSilently` would
    // blank.
    if (caption && !m_options.empty()) setValueSilently(m_value);
}

/// Below the control, or above it when there is more room there.
Placement Dropdown::listPlacement() const {
    // With rows 30 high, 4 options take 120 and 10 take 180; the rest are reached by scrolling.
    const float height = rect().height * float(std::min(int(m_options.size()), kMostRowsShown));
    const Rect screen = uiRect()->rootCanvas()->uiRect()->screenRect();
    // Both must hold: the list would pass the screen's lower edge, and the control's centre is in
    // the lower half.
    const bool upwards = uiRect()->toScreen({0, rect().y - height}).y < screen.y &&
                         uiRect()->screenRect().center().y < screen.center().y;
    const float edge = upwards ? 1 : 0;
    return {{0, edge}, {1, edge}, {0.5f, 1 - edge}, {}, {0, height}};
}

void Dropdown::open() {
    if (isOpen() || m_options.empty() || !m_caption || !uiRect()->canvas()) return;
    const auto popup = ui::node(this, "Dropdown list")->add<Canvas>();
    popup->setSortsItself(true);
    popup->setSortOrder(kPopupSortOrder);
    m_popup = popup->object();

    const Vec2 everywhere = uiRect()->rootCanvas()->rect().size() * 4;
    ui::makeButton(ui::panel(popup, "Blocker", Placement::centered({}, everywhere), Color::clear()),
                   {this, &Dropdown::close});

    const Color background = target() ? target()->color().withAlpha(1) : kFallbackBackground;
    const auto list = ui::scrollView(popup, "Options", listPlacement(), background);
    list->edges = ScrollView::Edges::Clamped;
    list->content()->setHeight(rect().height * float(m_options.size()));
    for (int index = 0; index < int(m_options.size()); ++index) addRow(*list->content(), index, background);
    // The fraction counts from the bottom: of 5 options the first gives 1, the third 0.5 and the
    // last 0.
    list->setVerticalFraction(1 - math::inverseLerp(0, float(m_options.size() - 1), float(m_value)));
}

void Dropdown::addRow(UiRect& list, int index, Color background) {
    const float height = rect().height;
    const Color color = index == m_value ? lerp(background, m_caption->color(), kChosenHighlight) : background;
    const auto row = ui::panel(&list, "Option " + std::to_string(index),
                               Placement::topLeft(0, height * float(index), rect().width, height), color);
    const auto text = clone(m_caption, row);
    text->setText(m_options[index]);
    ui::makeButton(row, {this, [this, index] {
                             // Closing first means that listeners of `changed` run with `isOpen`
                             // already false.
                             close();
                             setValue(index);
                         }});
}

void Dropdown::close() {
    if (!m_popup) return;
    m_popup->get<Canvas>()->setEnabled(false);
    // The field is emptied before `destroy` runs, so a nested `close` returns at once.
    destroy(std::exchange(m_popup, nullptr));
}

void Dropdown::onClick(PointerEvent& event) {
    if (event.primary() && usable()) open();
}

void Dropdown::onDisable() {
    close();
    Control::onDisable();
}

} // namespace engine
