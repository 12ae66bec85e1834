#pragma once

#include "engine/Prelude.h"

namespace KelsaVadarez {

/// The R1250's aftermarket dash.
class PainelVorniskDaR1250 : public Behaviour {
public:
    static bool TentarObter(Ref<SceneObject> moto, Ref<Transform>& painel);
};

} // namespace KelsaVadarez
