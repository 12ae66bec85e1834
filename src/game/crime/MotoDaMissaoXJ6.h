#pragma once

#include "engine/Prelude.h"

namespace KelsaXJ6 {

/// A bike to be stolen.
class MotoDaMissaoXJ6 : public Behaviour {
public:
    /// Whether the object belongs to one that is locked.
    static bool Bloqueia(Ref<SceneObject> objeto);
    static std::string Motivo(Ref<SceneObject> objeto);
};

} // namespace KelsaXJ6
