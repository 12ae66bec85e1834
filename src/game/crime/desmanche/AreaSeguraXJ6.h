#pragma once

#include "engine/Prelude.h"
#include "engine/ui/Widget.h"

namespace KelsaXJ6 {

/// Keeps its rectangle inside the device's safe area; its offsets are left as they are. No screen of the game carries
/// it: the shared `AreaSegura` does that work.
class AreaSeguraXJ6 : public Widget {
public:
    void onUpdate();

private:
    Rect m_Antiga;
    float m_W = 0;
    float m_H = 0;
};

} // namespace KelsaXJ6
