#pragma once

#include "engine/Prelude.h"

namespace KelsaMenu {
class KelsaMenuController;
}

namespace content {

/// Builds the main menu's canvas, with its beta notice and its loading screen.
Ref<KelsaMenu::KelsaMenuController> addMenuScreen();

} // namespace content
