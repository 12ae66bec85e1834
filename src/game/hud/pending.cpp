/*
 * Leaves VestirAgora empty and answers any sprite request with a circle.
 */
#include "engine/ui/Sprite.h"
#include "game/hud/HudNq2.h"

namespace KelsaHud {

void HudNq2::VestirAgora(Ref<Transform>) {}

Asset<Sprite> HudNq2::Sprite(std::string_view) {
    return Sprite::circle();
}

} // namespace KelsaHud
