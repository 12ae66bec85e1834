#pragma once

#include "engine/Prelude.h"

namespace KelsaPersonagem {

/// The first-person view.
class PrimeiraPessoa : public Behaviour {
public:
    /// It is on, with the player seated on a bike.
    static bool NaMotoAgora();
    /// Some outside camera shows the player's body all the same.
    static bool VendoOCorpoDeFora();
    static bool Ligada();
    static void Alternar();
    /// For whoever moved the player: gives him back the view that he had.
    static void AposTeleporte(bool estavaLigada);
};

} // namespace KelsaPersonagem
