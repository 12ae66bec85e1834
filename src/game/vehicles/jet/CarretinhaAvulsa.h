#pragma once

#include "engine/Prelude.h"

namespace KelsaJet {

/// A trailer that a car can tow.
class CarretinhaAvulsa : public Behaviour {
public:
    static const std::vector<Ref<CarretinhaAvulsa>>& Todas();
};

} // namespace KelsaJet
