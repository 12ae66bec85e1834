#pragma once

#include "engine/Prelude.h"

namespace engine {
class RigidBody;
}

namespace ZavivuvAzuv {

/// A police motorcycle.
class MotoDaPolicia : public Behaviour {
public:
    enum class Modo { Patrulha, Parada, Perseguicao };

    float VelocidadeMaximaKmh = 205;
    /// Side 0 of its pair carries the baton on the right.
    int LadoNaDupla = 0;
    float LadoDoCacetete() const { return LadoNaDupla == 0 ? 1.f : -1.f; }

    static const std::vector<Ref<MotoDaPolicia>>& Todas();
    Ref<RigidBody> Corpo() const;
    Modo ModoAtual() const;
};

} // namespace ZavivuvAzuv
