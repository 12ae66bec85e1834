#pragma once

#include "engine/Prelude.h"

namespace Brivo_Pro {
class BrivoBikeController;
}

namespace KelsaBikeIntegration {

class LqmBikeDriveSource;

/// Plays the rider's tricks.
class ManobrasDaMoto : public Behaviour {
public:
    /// 0..1: the weight of the trick that drags a hand on the road.
    static float PesoMaoNoAsfalto(Ref<Brivo_Pro::BrivoBikeController> moto);
    /// Tells it whether the rider asks for throttle. True while his hands are on their way back to the grips.
    static bool PrepararParaAcelerar(Ref<Brivo_Pro::BrivoBikeController> moto, bool pedindo);
    static float PesoMaoNoAsfalto(Ref<LqmBikeDriveSource> ponte);
    /// 0..1: the weight of whichever trick the rider is doing.
    static float PesoDaManobra(Ref<LqmBikeDriveSource> ponte);
    static bool PesNoBancoAtiva(Ref<LqmBikeDriveSource> ponte);
    static bool MaoNoAsfaltoAtiva(Ref<LqmBikeDriveSource> ponte);
    static bool PernaCruzadaAtiva(Ref<LqmBikeDriveSource> ponte);
    /// The handlebar's angle that the hand-on-the-road trick wants, and its share of the bars.
    static float GuidaoTotalDaMaoNoAsfalto(Ref<LqmBikeDriveSource> ponte);
    static float PesoDoGuidaoDaMao(Ref<LqmBikeDriveSource> ponte);
};

} // namespace KelsaBikeIntegration
