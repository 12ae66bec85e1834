/*
 * Keeps an on or off state that a primary click flips while the control is usable, and shows it
 * through the mark's alpha.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::setOn(bool on) {
    if (on == m_on) return;
    setOnSilently(on);
    changed.raise(on);
}

void Toggle::setOnSilently(bool on) {
    m_on = on;
    if (m_mark) m_mark->setTint(Color::white().withAlpha(on ? 1 : 0));
}

void Toggle::setMark(Ref<Graphic> mark) {
    m_mark = mark;
    // Brings the new mark to the present state without raising changed.
    setOnSilently(m_on);
}

void Toggle::onClick(PointerEvent& event) {
    if (event.primary() && usable()) setOn(!m_on);
}

} // namespace engine
