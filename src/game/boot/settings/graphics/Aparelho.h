#pragma once

namespace engine {
struct DeviceFacts;
}

namespace KelsaUI {

/// How much a device can draw.
struct Aparelho {
    int Nivel = 2;          ///< 0..2: the quality that it starts with.
    bool GpuVetada = false; ///< Its graphics chip is known to be too weak, whatever else it has.

    static Aparelho Medir(const engine::DeviceFacts& fatos);
};

} // namespace KelsaUI
