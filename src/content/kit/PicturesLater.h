#pragma once

#include "engine/Prelude.h"

#include <vector>

namespace engine {
class Texture;
}

namespace content {

/// Pictures that only draws read, packed until their first draw (`Texture::createPackedTogether`). Until the game
/// lets them be painted on the workers (`paintPicturesSoon`) each group waits for its first draw; from then on it is
/// painted as soon as it is made. Any thread may call these.
void paintWhenAllowed(std::vector<Asset<Texture>> together);
/// Paints those waiting on the workers, each group on one, and every group made from now on.
void paintPicturesSoon();
/// As a new game starts: nothing waits, and nothing is painted before it is allowed again.
void forgetPicturesLater();

} // namespace content
