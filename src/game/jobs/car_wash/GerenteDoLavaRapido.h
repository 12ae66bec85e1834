#pragma once

#include "engine/Prelude.h"

namespace KelsaLavaRapido {

/// The car-wash job.
class GerenteDoLavaRapido : public Behaviour {
public:
    Vec3 m_Vaga; ///< The wash bay.

    static Ref<GerenteDoLavaRapido> Instancia();
};

} // namespace KelsaLavaRapido
