#pragma once

#include "engine/Prelude.h"

namespace KelsaBikeIntegration {

/// Tips the bike over when it loses its balance.
class TomboDaMoto : public Behaviour {
public:
    void Cancelar();
};

} // namespace KelsaBikeIntegration
