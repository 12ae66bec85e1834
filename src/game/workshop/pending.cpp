#include "game/workshop/AdesivosDaMoto.h"

namespace KelsaVadarez {

bool AdesivosDaMoto::EhAdesivo(const Renderer& renderer) {
    return false;
}

} // namespace KelsaVadarez
