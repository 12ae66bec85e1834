#pragma once

#include "engine/Prelude.h"

namespace KelsaTrabalhos {

/// The single job waypoint, which the GPS routes to. Whoever points last owns it.
class Navegador {
public:
    /// The map picks the waypoint's icon by `dono` and `nome`.
    static void Apontar(std::string_view dono, Vec3 ponto, Color cor, std::string_view nome);
    /// The waypoint follows the object. Null is ignored.
    static void ApontarObjeto(std::string_view dono, Ref<Transform> alvo, Color cor, std::string_view nome);
    /// Leaves another owner's waypoint alone.
    static void Limpar(std::string_view dono);
    static void LimparTudo();

    static bool Apontando();
    /// Zero without a waypoint.
    static Vec3 Alvo();
    static const std::string& Dono();
    static const std::string& Nome();
    /// Grows when the waypoint is created or cleared, or changes owner or name; not when it moves.
    static int Versao();
};

} // namespace KelsaTrabalhos
