#pragma once

#include "engine/Prelude.h"

namespace engine {
class Texture;
}

namespace KelsaVadarez {

/// The workshop's generated finishes, and the gains that tint a texture to a wanted colour.
class TexturasDaVadarez : public Behaviour {
public:
    static Vec4 GanhoPara(Color cor, const Asset<Texture>& textura, float teto);
};

} // namespace KelsaVadarez
