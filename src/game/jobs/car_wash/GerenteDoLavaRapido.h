#pragma once

#include "engine/Prelude.h"

namespace KelsaLavaRapido {

class FerramentasDoLavador;
class MangueiraDaLavadora;
class MaquinaDaLavadora;

/// The car-wash job.
class GerenteDoLavaRapido : public Behaviour {
public:
    Vec3 m_Vaga; ///< The wash bay.

    static Ref<GerenteDoLavaRapido> Instancia();

    /// The washing station at the bay: the tools, the machine they hang on and its hose.
    Ref<FerramentasDoLavador> Ferramentas() const;
    Ref<MaquinaDaLavadora> Maquina() const;
    Ref<MangueiraDaLavadora> Mangueira() const;
};

} // namespace KelsaLavaRapido
