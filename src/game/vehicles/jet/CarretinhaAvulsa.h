#pragma once

#include "engine/Prelude.h"

class Vekt_CarController;

namespace engine {
class RigidBody;
}

namespace KelsaJet {

/// A trailer that a car can tow.
class CarretinhaAvulsa : public Behaviour {
public:
    static const std::vector<Ref<CarretinhaAvulsa>>& Todas();
    Ref<Transform> Raiz() const;
    Ref<RigidBody> Corpo() const;
    bool Engatada() const;
    Ref<Vekt_CarController> CarroQuePuxa() const;
    /// As the log names it.
    std::string Nome() const;
    Vec3 PontoDoEngate() const;
};

} // namespace KelsaJet
