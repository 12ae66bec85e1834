#pragma once

#include "engine/Prelude.h"

namespace KelsaVeiculos {
class VeiculoDaGaragem;
}

namespace ZavivuvAzuv {

/// The arrest sequence.
class Captura : public Behaviour {
public:
    /// As an arrest begins.
    static inline Static<Event<>> AoPrender;

    static bool Prendendo();
    /// The nearest ground without a body, on a ray from 3 m above the point.
    static std::optional<Vec3> ChaoEstatico(Vec3 ponto);
    /// The garage vehicle to bring along, and why: the one ridden, a downed bike, one just left, or the nearest.
    static Ref<KelsaVeiculos::VeiculoDaGaragem> VeiculoParaResgate(Vec3 ponto, float usoRecente, float raioDaCaida,
                                                                   float raioDoMaisPerto, std::string& motivo);
    static bool NoPreto();
};

} // namespace ZavivuvAzuv
