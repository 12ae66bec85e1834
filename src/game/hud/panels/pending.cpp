/*
 * Gives this graphic an empty mesh builder, so it adds no geometry.
 */
#include "game/hud/panels/SimboloXre.h"

namespace KelsaHud {

void SimboloXre::buildMesh(UiMesh&) {}

} // namespace KelsaHud
