#include "game/character/outfit/GestoDoCapacete.h"

namespace KelsaPersonagem {

// ---- A passenger's hands on his helmet: stands in until built; delete this section when it is, and the file with the
// last one.

void GestoDoCapacete::GuardarBase(const Ref<Animator>&, BaseDosBracos&) {}
void GestoDoCapacete::MaosNoCasco(const Ref<Animator>&, const Mat4&, float, float, float, BaseDosBracos&, float) {}

} // namespace KelsaPersonagem
