#pragma once

#include "engine/Prelude.h"

namespace KelsaJet {

class JetSki;

/// The jet ski's rooster tail, side jet and wake.
class SprayDoJet : public Behaviour {
public:
    static Ref<SprayDoJet> Criar(Ref<JetSki> jet, Vec3 bico, float proaZ);
    /// A landing, 0..1.
    void Baque(float forca);
};

} // namespace KelsaJet
