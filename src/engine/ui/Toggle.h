#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Control.h"

namespace engine {

/// On or off, flipped by a click.
class Toggle : public Control, public ClickListener {
public:
    Event<bool> changed;

    bool isOn() const { return m_on; }
    void setOn(bool on);
    void setOnSilently(bool on);

    /// The graphic that shows only while it is on.
    Ref<Graphic> mark() const { return m_mark; }
    void setMark(Ref<Graphic> mark);

    void onClick(PointerEvent& event) override;

private:
    Ref<Graphic> m_mark;
    bool m_on = false;
};

} // namespace engine
