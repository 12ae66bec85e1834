#pragma once

#include "engine/Prelude.h"

namespace KelsaPersonagem {

/// The wardrobe: a screen over the game where the player dresses the base character. Others hold back while it is
/// open, and the characters screen hears when it closes.
class TelaDoGuardaRoupa : public Behaviour {
public:
    static bool Aberta();
    static Ref<TelaDoGuardaRoupa> Instancia();
    /// After every close, not when the screen is destroyed while open.
    static Static<Event<>> Fechou;
    /// The save's message while `Fechou` is raised after a save; empty at every other time.
    static const std::string& UltimoAviso();
    static void Zerar();

    /// Makes the one screen when there is none, then opens it.
    static void Abrir();

protected:
    static void MarcarAberta(bool aberta);
    static void DefinirInstancia(Ref<TelaDoGuardaRoupa> tela);
    static void DefinirUltimoAviso(std::string aviso);
};

} // namespace KelsaPersonagem
