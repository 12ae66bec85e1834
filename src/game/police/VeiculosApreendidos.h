#pragma once

#include "engine/Prelude.h"

namespace KelsaCnh {

/// The player's vehicles in the impound yard, by catalogue id, in the order they were taken. Saved on every change. A
/// vehicle leaves when nothing is owed on it any more, when he gets on it again, or when a stolen bike becomes his.
class VeiculosApreendidos {
public:
    static constexpr std::string_view k_Chave = "KelsaCnh.Patio.v1";

    /// After every change of the list.
    static Static<Event<>> AoMudar;

    static bool NoPatio(std::string_view id);
    static const std::vector<std::string>& Todos();
    static void Marcar(std::string_view id);
    static void Soltar(std::string_view id);
    /// Lets go of every vehicle on which nothing is owed any more.
    static void Conferir();
    /// Stolen in the police's eyes, or late on an instalment.
    static bool AindaDeve(std::string_view id);

    static void Zerar();
    static void NoBoot();
};

} // namespace KelsaCnh
