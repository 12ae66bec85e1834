/*
 * Answers that no pause screen exists or shows; opening does nothing.
 */
#include "game/boot/pause/TelaDePause.h"

namespace KelsaUI {

bool TelaDePause::Existe() {
    return false;
}

bool TelaDePause::Aberta() {
    return false;
}

void TelaDePause::AbrirTela() {}

} // namespace KelsaUI
