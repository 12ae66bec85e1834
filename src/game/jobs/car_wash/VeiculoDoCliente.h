#pragma once

#include "engine/Prelude.h"

namespace KelsaLavaRapido {

/// Marks a car-wash customer's vehicle, which the player may wash but not take.
class VeiculoDoCliente : public Behaviour {
public:
    static constexpr std::string_view Motivo = "Esse veículo é do cliente. Aqui você só lava.";

    /// True, with the reason, when the object or any of its parents, hidden ones too, is a customer's vehicle.
    static bool Bloqueia(Ref<SceneObject> veiculo, std::string& motivo);
    /// The car wash is serving that customer now: the player walks round the vehicle to wash it, and the job's own
    /// hints have the banner.
    static bool EmServico(Ref<SceneObject> veiculo);
};

} // namespace KelsaLavaRapido
