#pragma once

#include "engine/Prelude.h"

namespace KelsaJet {

/// The player on the jet ski.
class PilotoDoJet : public Behaviour {
public:
    static bool Pilotando();
    static Ref<PilotoDoJet> Atual();
    void TrocarCamera();
};

} // namespace KelsaJet
