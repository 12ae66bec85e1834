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
    /// The camera that draws the screen: this view while it shows, else the main camera. Police units are placed,
    /// recalled and respawned only where it does not see them.
    static Ref<Camera> DaTela();
    /// It shows and switched first person off, which it will not give back itself.
    static bool GuardaAPrimeiraPessoa();
};

} // namespace ZavivuvAzuv
