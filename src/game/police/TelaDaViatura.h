#pragma once

#include "engine/Prelude.h"

namespace ZavivuvAzuv {

/// The screen on which a police vehicle is taken.
class TelaDaViatura : public Behaviour {
public:
    bool Aberta() const;
};

} // namespace ZavivuvAzuv
