#pragma once

#include "engine/Prelude.h"

namespace KelsaXJ6 {

/// A cash machine in the city that the player can blow open with a bomb.
class CaixaEletronico : public Behaviour {
public:
    /// Where the bomb goes, in the world.
    Vec3 AlvoDePlantio() const;
    /// The walk to the bomb spot from where he stands: one point when he is already before the machine, else three
    /// round its side ending there.
    std::vector<Vec3> RotaDePlantio(Ref<SceneObject> jogador) const;
    /// At the end of the walk: plants the bomb and starts its arming, or refuses.
    bool ConfirmarPlantio();
    /// Back to intact, the bomb hidden, and the mission's interaction ended.
    void CancelarPlantio();
};

} // namespace KelsaXJ6
