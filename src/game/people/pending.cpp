#include "game/people/GerenteDoUberMoto.h"

namespace KelsaUber {

bool GerenteDoUberMoto::TravaAMoto() {
    return false;
}

} // namespace KelsaUber
