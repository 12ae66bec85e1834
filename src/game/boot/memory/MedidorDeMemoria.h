#pragma once

#include <string_view>

namespace KelsaBoot {

/// Marks the points worth a breakpoint when hunting for memory. It costs nothing.
class MedidorDeMemoria {
public:
    static void Marcar(std::string_view /*ponto*/) {}
};

} // namespace KelsaBoot
