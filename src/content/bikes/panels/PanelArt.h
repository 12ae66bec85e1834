#pragma once

#include "engine/render/Image.h"

namespace content {

/// The pictures of the two displays that are not drawn from vectors.
void installPanelArt();

engine::Image paintAfricaSheet();
engine::Image paintTigerScreen();
engine::Image paintTigerSheet();

} // namespace content
