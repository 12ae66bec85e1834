#pragma once

namespace KelsaUI {

/// The device's vibration, as the controls settings allow it.
class Vibracao {
public:
    /// One short vibration, unless another has just been given.
    static void Tocar();
};

} // namespace KelsaUI
