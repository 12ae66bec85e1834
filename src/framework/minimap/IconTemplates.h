#pragma once

#include "engine/Prelude.h"

#include "engine/ui/Widget.h"

namespace engine {
class Label;
}

namespace minimap {

/// The resource folder of the default templates, and their names in it.
inline constexpr const char* kIconFolder = "HalvikMarks/Icons/";
inline constexpr const char* kDefaultMinimapIcon = "Minimap_Default";
inline constexpr const char* kDefaultIndicator = "Indicator_Default";
inline constexpr const char* kDefaultRadarIcon = "Radar_Default";

/// An element's icon on the minimap.
class HmkMinimapTemplate : public Widget {};

/// An element's icon on the compass bar.
class HmkRadarTemplate : public Widget {};

/// What points an element out on the screen.
class HmkIndicatorTemplate : public Widget {
public:
    Ref<UiRect> onScreenIcon;
    /// Drawn pointing up. It takes the icon's place while the element is out of view.
    Ref<UiRect> offScreenArrow;
    Ref<Label> distanceText;
};

} // namespace minimap
