#pragma once

#include "engine/Prelude.h"

/// Puts its object on a layer once everything else has set itself up.
class Qzt_SetLayer : public Behaviour {
public:
    std::string layerName = "Default";

    Routine onStart() {
        co_await endOfFrame();
        object()->setLayer(Layers::find(layerName));
    }
};
