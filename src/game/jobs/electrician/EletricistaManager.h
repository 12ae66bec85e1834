#pragma once

#include "engine/Prelude.h"

namespace KelsaEletricista {

/// The electrician's job.
class EletricistaManager : public Behaviour {
public:
    static Ref<EletricistaManager> Instancia();
    /// At the power company; null until it is found.
    Ref<Transform> Ponto() const;
};

} // namespace KelsaEletricista
