#include "game/phone/photo/CameraDrone.h"
#include "game/phone/photo/SelfieDoCelular.h"

namespace KelsaCelular {

bool CameraDrone::Aberta() {
    return false;
}

bool SelfieDoCelular::Ativa() {
    return false;
}

} // namespace KelsaCelular
