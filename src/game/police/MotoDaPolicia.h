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

    static const std::vector<Ref<MotoDaPolicia>>& Todas();
    Ref<RigidBody> Corpo() const;
    Modo ModoAtual() const;
};

} // namespace ZavivuvAzuv
