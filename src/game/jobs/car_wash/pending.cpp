#include "game/jobs/car_wash/GerenteDoLavaRapido.h"

namespace KelsaLavaRapido {

Ref<GerenteDoLavaRapido> GerenteDoLavaRapido::Instancia() {
    return nullptr;
}

} // namespace KelsaLavaRapido
