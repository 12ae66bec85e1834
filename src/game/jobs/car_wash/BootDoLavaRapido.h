#pragma once

namespace KelsaLavaRapido {

/// Brings the car wash into each city it enters, while its flag is on.
class BootDoLavaRapido {
public:
    /// Registers `Criar` as a city boot.
    static void NoBoot();
    static void Criar();
};

} // namespace KelsaLavaRapido
