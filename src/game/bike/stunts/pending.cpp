#include "game/bike/stunts/ManobrasDaMoto.h"
#include "game/bike/stunts/RLDaMoto.h"

namespace KelsaBikeIntegration {

bool RLDaMoto::DonoDoFreio() const {
    return false;
}

float ManobrasDaMoto::PesoMaoNoAsfalto(Ref<Brivo_Pro::BrivoBikeController>) {
    return 0;
}

bool ManobrasDaMoto::PrepararParaAcelerar(Ref<Brivo_Pro::BrivoBikeController>, bool) {
    return false;
}

} // namespace KelsaBikeIntegration
