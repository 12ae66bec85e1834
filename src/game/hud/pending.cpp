#include "game/hud/HudNq2.h"

namespace KelsaHud {

void HudNq2::VestirAgora(Ref<Transform> raiz) {}

} // namespace KelsaHud
