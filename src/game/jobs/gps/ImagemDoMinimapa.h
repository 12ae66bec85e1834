#pragma once

#include "engine/Prelude.h"

namespace engine {
class Picture;
}

namespace minimap {
struct HmkMapProfile;
}

/// For what the game draws on the minimap.
namespace KelsaMapa::ImagemDoMinimapa {

/// Null unless the minimap is on, has its canvas, and has a picture to show.
const minimap::HmkMapProfile* Perfil();
/// The widget that shows the profile's picture, once the minimap has made it.
Ref<Picture> Achar(const minimap::HmkMapProfile& perfil);
/// The world scale of one widget over another's; 1 when either is scaled to nothing.
float EscalaRelativa(const SceneEntity& de, const SceneEntity& sobre);

} // namespace KelsaMapa::ImagemDoMinimapa
