#pragma once

#include "engine/core/Asset.h"

namespace engine {
class Texture;
}

namespace content::kqo {

/// The item panel's pictures of the kit's weapons, square and transparent round the drawing.
engine::Asset<engine::Texture> pistolIcon();
engine::Asset<engine::Texture> rifleIcon();
engine::Asset<engine::Texture> macheteIcon();

} // namespace content::kqo
