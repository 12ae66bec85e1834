#pragma once

#include "engine/Prelude.h"

namespace Brivo_Pro {
class BrivoBikeController;
}

namespace KelsaBikeIntegration {

/// Plays the rider's tricks.
class ManobrasDaMoto : public Behaviour {
public:
    /// 0..1: the weight of the trick that drags a hand on the road.
    static float PesoMaoNoAsfalto(Ref<Brivo_Pro::BrivoBikeController> moto);
    /// Tells it whether the rider asks for throttle. True while his hands are on their way back to the grips.
    static bool PrepararParaAcelerar(Ref<Brivo_Pro::BrivoBikeController> moto, bool pedindo);
};

} // namespace KelsaBikeIntegration
