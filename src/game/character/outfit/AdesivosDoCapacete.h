#pragma once

#include "engine/Prelude.h"

#include "game/character/outfit/ModeloDeCapacete.h"

namespace KelsaPersonagem {

class PecasDoCapacete;

class AdesivosDoCapacete {
public:
    /// The stickers the owner stored for that model.
    static void Instalar(PecasDoCapacete& pecas, DonoDoCapacete dono);
};

} // namespace KelsaPersonagem
