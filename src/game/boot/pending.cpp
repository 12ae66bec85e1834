/*
 * Answers that no return to the menu is under way.
 */
#include "game/boot/VoltarAoMenu.h"

namespace KelsaUI {

bool VoltarAoMenu::Voltando() {
    return false;
}

} // namespace KelsaUI
