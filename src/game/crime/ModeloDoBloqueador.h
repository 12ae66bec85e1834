#pragma once

#include "engine/Prelude.h"

namespace KelsaBloqueador {

/// The hand-held signal jammer made in code, with its screen and LEDs.
class ModeloDoBloqueador : public Behaviour {
public:
    static Ref<ModeloDoBloqueador> Criar(const SceneEntity* pai = nullptr);
};

} // namespace KelsaBloqueador
