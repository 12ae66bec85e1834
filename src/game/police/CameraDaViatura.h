#pragma once

#include "engine/Prelude.h"

namespace engine {
class Camera;
}

namespace ZavivuvAzuv {

/// Films the player from the police car that chases him.
class CameraDaViatura : public Behaviour {
public:
    /// Null while it is not showing.
    static Ref<Camera> CameraNaTela();
    /// Takes over, if it can.
    static bool EntrarSegurando();
    /// Gives the view back; false when it was not showing.
    static bool Trocar();
    static bool Ativa();
    static void Sair(std::string_view motivo, bool devolverPrimeiraPessoa);
    static Ref<Camera> DaTela();
};

} // namespace ZavivuvAzuv
