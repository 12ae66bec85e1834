/*
 * Returns a constant -1 as the time of the last low-memory warning.
 */
#include "game/boot/memory/VigiaDeMemoria.h"

namespace KelsaBoot {

float VigiaDeMemoria::UltimoAvisoEm() {
    return -1;
}

} // namespace KelsaBoot
