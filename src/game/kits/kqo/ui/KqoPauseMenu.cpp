/*
 * Shows the settings screen over a paused kit and undoes the pause when that screen closes. Open
 * notes the pointer's lock, frees the pointer and pauses; Toggle closes only through the screen's
 * own Close, whose OnClose event leads to Closed, where the kit resumes and the lock returns.
 * m_Open marks a pause made here, so that it is resumed once.
 */
#include "game/kits/kqo/ui/KqoPauseMenu.h"

#include "engine/input/Gamepad.h"
#include "engine/input/Keyboard.h"
#include "engine/input/Mouse.h"
#include "game/kits/kqo/core/KqoPauseGame.h"
#include "game/kits/kqo/ui/Kqo_UISettings.h"

namespace KqoTPS::UI {

void KqoPauseMenu::onStart() {
    if (!Settings) Log::warning("[Kqo] The pause menu {} has no settings screen: Escape does nothing", name());
    if (Settings) Settings->OnClose.add(this, &KqoPauseMenu::Closed);
}

bool KqoPauseMenu::IsOpen() const {
    return Settings && Settings->object()->activeInHierarchy();
}

void KqoPauseMenu::Open() {
    if (!Settings || IsOpen()) return;
    m_ToggledFrame = Time::frameCount();
    m_PointerWasLocked = Mouse::locked();
    Mouse::setLocked(false);
    KqoPauseGame::Pause();
    m_Open = true;
    Settings->object()->setActive(true);
}

void KqoPauseMenu::Toggle() {
    // The key and a tap on the same frame count once.
    if (Time::frameCount() == m_ToggledFrame) return;
    if (IsOpen()) {
        m_ToggledFrame = Time::frameCount();
        Settings->Close();
    } else {
        Open();
    }
}

void KqoPauseMenu::onUpdate() {
    if (Keyboard::pressed(Key::Escape) || Gamepad::pressed(PadButton::Start)) Toggle();
}

void KqoPauseMenu::Closed() {
    // A screen that was shown without Open also raises OnClose; the pause and the pointer are then
    // left alone.
    if (!m_Open) return;
    m_Open = false;
    KqoPauseGame::Resume();
    Mouse::setLocked(m_PointerWasLocked);
}

void KqoPauseMenu::onDestroy() {
    // Leaving the scene frees the pointer by itself.
    if (m_Open) KqoPauseGame::Resume();
    m_Open = false;
}

} // namespace KqoTPS::UI
