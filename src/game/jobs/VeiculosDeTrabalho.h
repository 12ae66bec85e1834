#pragma once

#include "engine/Prelude.h"

namespace KelsaTrabalhos {

/// The vehicles that jobs lend.
class VeiculosDeTrabalho {
public:
    /// False, with the reason, for a vehicle of a job that the player is not doing.
    static bool PodeUsar(Ref<SceneObject> veiculo, std::string& motivo);
};

} // namespace KelsaTrabalhos
