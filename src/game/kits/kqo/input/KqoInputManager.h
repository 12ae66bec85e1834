#pragma once

#include "engine/Prelude.h"

namespace KqoTPS::KqoInputSystem {

/// Which kind of device the player is using, so that prompts and aim helpers follow it.
class KqoInputManager : public Behaviour {
public:
    enum class InputTypes { KeyboardOrMouse = 0, Xbox = 1, Playstation = 2, Nintendo = 3, Touch = 4 };
    /// What a device is, for `GetInputType`.
    enum class DeviceKind { None, Keyboard, Mouse, Pen, TouchScreen, Gamepad, DualShockGamepad };

    static InputTypes CurrentInputType();
    static bool IsUsingGamepad();
    static bool IsGamepadInput(InputTypes type);
    static InputTypes GetInputType(DeviceKind device);
    static void CreateInstanceIfNull();
    /// Raised with the new type.
    static Event<InputTypes>& OnChangeInputType();

    /// An action started or was performed by a control of that device.
    static void OnActionChange(DeviceKind device);
    /// A device came or went; only while the manager's scene is loaded.
    static void OnDeviceChange(DeviceKind device, bool added);

    void onUpdate();
    void onDestroy();

private:
    inline static Static<float> _lastTouchPressTime{-1000.f};
    inline static Static<Ref<KqoInputManager>> _instance;
    inline static Static<InputTypes> _currentInputType{InputTypes::KeyboardOrMouse};
    int m_Gamepads = 0;
};

} // namespace KqoTPS::KqoInputSystem
