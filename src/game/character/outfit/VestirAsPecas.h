#pragma once

#include "engine/Prelude.h"

namespace KelsaPersonagem {

/// Puts the wardrobe's pieces on the base model.
class VestirAsPecas : public Behaviour {
public:
    /// The template of the top piece worn, while its object exists; empty while the top is painted on the body.
    std::string RecursoDeCima() const;
};

} // namespace KelsaPersonagem
