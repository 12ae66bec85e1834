#pragma once

#include "engine/Prelude.h"

namespace KelsaXJ6 {

/// Marks a bike of the theft mission, the one waiting to be stolen or one on the chop-shop bench, and keeps the
/// player off it while it is locked.
class MotoDaMissaoXJ6 : public Behaviour {
public:
    /// The T broke its lock.
    bool Liberada = false;
    /// It stands on the chop-shop bench.
    bool EmDesmanche = false;

    /// On the bench always; else until the T opened it, unless the player owns it.
    bool Travada() const;

    /// Whether the object belongs to a mission bike that is locked.
    static bool Bloqueia(Ref<SceneObject> objeto);
    /// Why he may not get on.
    static std::string Motivo(Ref<SceneObject> objeto);
};

} // namespace KelsaXJ6
