#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Control.h"

#include <string>
#include <vector>

namespace engine {

class Label;

/// One choice out of a list that opens on a click. The list takes its look from the control's graphic and caption.
class Dropdown : public Control, public ClickListener {
public:
    Event<int> changed;

    const std::vector<std::string>& options() const { return m_options; }
    void setOptions(std::vector<std::string> options);

    int value() const { return m_value; }
    void setValue(int index);
    void setValueSilently(int index);

    /// The label that shows the chosen option.
    Ref<Label> caption() const { return m_caption; }
    void setCaption(Ref<Label> caption);

    bool isOpen() const { return bool(m_popup); }
    void open();
    void close();

    void onClick(PointerEvent& event) override;
    void onDisable();

private:
    Placement listPlacement() const;
    void addRow(UiRect& list, int index, Color background);

    std::vector<std::string> m_options;
    Ref<Label> m_caption;
    Ref<SceneObject> m_popup;
    int m_value = 0;
};

} // namespace engine
