#pragma once

namespace KelsaHud {

/// Registers the start-up hooks of the HUD's art, layout, editor and speedometer.
void install();

} // namespace KelsaHud
