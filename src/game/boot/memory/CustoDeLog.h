#pragma once

namespace KelsaBoot {

/// Keeps the many information and warning lines of start-up and loading cheap, while errors say where they came from.
class CustoDeLog {
public:
    static void Configurar();
};

} // namespace KelsaBoot
