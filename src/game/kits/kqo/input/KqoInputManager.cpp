#include "game/kits/kqo/input/KqoInputManager.h"

#include "engine/input/Gamepad.h"
#include "engine/input/Input.h"

namespace KqoTPS::KqoInputSystem {

KqoInputManager::InputTypes KqoInputManager::CurrentInputType() {
    CreateInstanceIfNull();
    return *_currentInputType;
}

bool KqoInputManager::IsUsingGamepad() {
    CreateInstanceIfNull();
    return IsGamepadInput(*_currentInputType);
}

bool KqoInputManager::IsGamepadInput(InputTypes type) {
    return type == InputTypes::Xbox || type == InputTypes::Playstation || type == InputTypes::Nintendo;
}

KqoInputManager::InputTypes KqoInputManager::GetInputType(DeviceKind device) {
    switch (device) {
    case DeviceKind::None: return InputTypes::KeyboardOrMouse;
    case DeviceKind::DualShockGamepad: return InputTypes::Playstation;
    case DeviceKind::Gamepad: return InputTypes::Xbox;
    case DeviceKind::Mouse:
    case DeviceKind::Pen:
    case DeviceKind::TouchScreen: return InputTypes::Touch;
    case DeviceKind::Keyboard: return InputTypes::KeyboardOrMouse;
    }
    return InputTypes::KeyboardOrMouse;
}

Event<KqoInputManager::InputTypes>& KqoInputManager::OnChangeInputType() {
    static Static<Event<InputTypes>> changed;
    return *changed;
}

void KqoInputManager::CreateInstanceIfNull() {
    if (*_instance) return;
    // It lives with the kit's scene: nothing of the package is kept into another one.
    const Ref<SceneObject> holder = SceneObject::create("[ Input Manager ]");
    *_instance = holder->add<KqoInputManager>();
    DeviceKind first = DeviceKind::Keyboard;
    if (!Input::touches().empty())
        first = DeviceKind::TouchScreen;
    else if (Gamepad::connected())
        first = DeviceKind::Gamepad;
    (*_instance)->m_Gamepads = Gamepad::count();
    *_currentInputType = GetInputType(first);
}

void KqoInputManager::OnActionChange(DeviceKind device) {
    if (device == DeviceKind::None) return;
    const InputTypes kind = GetInputType(device);
    if (kind == InputTypes::Touch) *_lastTouchPressTime = Time::now();
    // The on-screen controls press keys and pad buttons themselves; for a second after a touch those do not count.
    if (kind != InputTypes::Touch && Time::now() - *_lastTouchPressTime < 1) return;
    if (kind == *_currentInputType) return;
    *_currentInputType = kind;
    OnChangeInputType().raise(kind);
}

void KqoInputManager::OnDeviceChange(DeviceKind device, bool added) {
    if (!*_instance) return;
    const InputTypes kind = GetInputType(device);
    if (added) {
        if (kind != *_currentInputType) {
            *_currentInputType = kind;
            OnChangeInputType().raise(kind);
        }
        return;
    }
    if (IsGamepadInput(kind)) {
        *_currentInputType = InputTypes::KeyboardOrMouse;
        OnChangeInputType().raise(InputTypes::KeyboardOrMouse);
    }
}

void KqoInputManager::onUpdate() {
    // The engine reports no plugging, so the pads are counted: one pulled out of two is a removal too.
    const int gamepads = Gamepad::count();
    if (gamepads != m_Gamepads) {
        OnDeviceChange(DeviceKind::Gamepad, gamepads > m_Gamepads);
        m_Gamepads = gamepads;
    }
    // A finger on the screen is a touch device's action, even where no action listens to it.
    for (const Touch& touch : Input::touches())
        if (touch.phase == TouchPhase::Began) {
            OnActionChange(DeviceKind::TouchScreen);
            break;
        }
}

void KqoInputManager::onDestroy() {
    if (*_instance == get<KqoInputManager>()) *_instance = nullptr;
}

} // namespace KqoTPS::KqoInputSystem
