#include "game/controls/ModoPC.h"
// ControlesDeToque does nothing yet: the interface sounds only look for it.
#include "game/controls/ControlesDeToque.h"

bool KelsaControles::ModoPC::NoAparelho() {
    return false;
}
