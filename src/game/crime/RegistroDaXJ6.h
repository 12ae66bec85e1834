#pragma once

#include "engine/Prelude.h"

namespace KelsaXJ6 {

/// The stolen bikes: which ids are theirs, and which of them the player has.
class RegistroDaXJ6 {
public:
    static bool Eh(std::string_view id) { return id == k_Id || id.starts_with(k_Prefixo); }
    /// The vehicle it is a copy of; any other id is its own base.
    static std::string Base(std::string_view id) {
        if (id == k_Id) return "ZJ6";
        return std::string(Eh(id) ? id.substr(k_Prefixo.size()) : id);
    }
    /// He has got away with it.
    static bool Tem(std::string_view id);
    /// It still counts as stolen.
    static bool Furtada(std::string_view id);
    /// The police would seize it as stolen.
    static bool RoubadaParaAPolicia(std::string_view id);
    /// The police seize a stolen bike he has: it is no longer his, with its fine and licence entry.
    static void Apreender(std::string_view id);
    /// Parts taken off the chop-shop batch, 0..8.
    static int Pecas();
    static void GuardarPecas(int pecas);

private:
    static constexpr std::string_view k_Id = "XJ6Roubada";
    static constexpr std::string_view k_Prefixo = "Roubada_";
};

} // namespace KelsaXJ6
