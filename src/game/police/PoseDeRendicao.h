#pragma once

#include "engine/Prelude.h"

namespace ZavivuvAzuv {

/// Raises the hands of a character under arrest.
class PoseDeRendicao : public Behaviour {
public:
    bool Ativa() const;
};

} // namespace ZavivuvAzuv
