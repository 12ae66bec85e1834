#include "game/crime/ControleDoDrone.h"
#include "game/crime/MissaoDaXJ6.h"

// Each block answers as the real class does when idle, until its owner's files replace it.

namespace KelsaDrone {

// The pilot's pose: until it is built the flight keeps the character as it is, so there is nothing to give back.
void ControleDoDrone::TravarPersonagem() {}
void ControleDoDrone::SegurarPersonagem() {}
void ControleDoDrone::SoltarPersonagem() {}

} // namespace KelsaDrone
