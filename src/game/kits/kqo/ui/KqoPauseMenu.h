#pragma once

#include "engine/Prelude.h"

namespace KqoTPS::UI {

class Kqo_UISettings;

/// The kit's pause: Escape or the pad's Start opens its settings screen over a paused kit, with the pointer free to
/// work it, and again closes it; so does the screen's own close button, or the phone's pause button.
class KqoPauseMenu : public Behaviour {
public:
    Ref<Kqo_UISettings> Settings;

    bool IsOpen() const;
    void Open();
    void Toggle();

    void onStart();
    void onUpdate();
    void onDestroy();

private:
    void Closed();

    bool m_PointerWasLocked = false;
    bool m_Open = false;
    int m_ToggledFrame = -1;
};

} // namespace KqoTPS::UI
