#pragma once

#include "engine/Prelude.h"

namespace KelsaVadarez {

/// A bike's list of workshop parts, on its root object.
class PecasDaMoto : public Behaviour {
public:
    bool SemCustomizacao() const;
    /// The key under which its customisation is saved.
    std::string Id() const;
};

} // namespace KelsaVadarez
