#pragma once

namespace KelsaBoot {

class VigiaDeMemoria {
public:
    /// Real time of the last low-memory warning; -1 before any.
    static float UltimoAvisoEm();
};

} // namespace KelsaBoot
