/*
 * Answers that there is no phone: never switched on, no instance.
 */
#include "game/phone/Celular.h"

namespace KelsaCelular {

bool Celular::Ligado() const {
    return false;
}

Ref<Celular> Celular::Instancia() {
    return nullptr;
}

} // namespace KelsaCelular
