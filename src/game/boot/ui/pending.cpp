/*
 * Defines a colour lookup that returns its argument unchanged.
 */
#include "game/boot/ui/TemaDaInterface.h"

namespace KelsaUI {

Color TemaDaInterface::Cor(Color original) {
    return original;
}

} // namespace KelsaUI
