#pragma once

#include "engine/Prelude.h"

namespace KelsaLavaRapido {

/// Marks a car-wash customer's vehicle, which the player may wash but not take.
class VeiculoDoCliente : public Behaviour {
public:
    static bool Bloqueia(Ref<SceneObject> veiculo, std::string& motivo);
};

} // namespace KelsaLavaRapido
