#include "game/character/TelaDoGuardaRoupa.h"

namespace KelsaPersonagem {

// The wardrobe's screen stands in until it is built: its point offers it, and nothing opens yet.
void TelaDoGuardaRoupa::Abrir() {}

} // namespace KelsaPersonagem
