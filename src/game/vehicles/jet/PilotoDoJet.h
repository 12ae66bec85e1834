#pragma once

#include "engine/Prelude.h"

namespace KelsaJet {

class JetSki;

/// The player on the jet ski.
class PilotoDoJet : public Behaviour {
public:
    static bool Pilotando();
    static Ref<PilotoDoJet> Atual();
    /// None when he may board now; an empty text when boarding is silently impossible.
    static std::optional<std::string> PorQueNaoSobe(Ref<JetSki> jet);
    static bool Subir(Ref<JetSki> jet);
    void TrocarCamera();
};

} // namespace KelsaJet
