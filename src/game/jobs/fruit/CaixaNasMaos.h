#pragma once

#include "engine/Prelude.h"

namespace KelsaFrutas {

/// Holds a copy of a thing in front of the player on foot, in both hands. The copy goes when he starts to drive or
/// ride.
class CaixaNasMaos : public Behaviour {
public:
    /// The copy was dropped because he got on a vehicle.
    Event<> AoLargarSozinha;

    /// False without a template or a player; true, changing nothing, while it already holds one.
    bool Pegar(Ref<SceneObject> molde, bool deitada);
    void Largar();
    bool Segurando() const;
};

} // namespace KelsaFrutas
