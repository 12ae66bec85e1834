#pragma once

#include "engine/Prelude.h"

namespace KelsaAutoEscola {

/// Runs the driving school.
class AutoEscolaManager : public Behaviour {
public:
    static Ref<AutoEscolaManager> Instancia();
    bool UsandoOCarro() const;
};

} // namespace KelsaAutoEscola
