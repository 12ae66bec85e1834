#pragma once

#include "engine/Prelude.h"

namespace KelsaJet {

/// The jet ski's engine, water and winch sounds.
class SomDoJet : public Behaviour {
public:
    /// A landing, 0..1.
    void Baque(float forca);
    void Guincho(bool ligado);
};

} // namespace KelsaJet
