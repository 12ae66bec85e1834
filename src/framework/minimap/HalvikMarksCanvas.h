#pragma once

#include "engine/Prelude.h"

namespace engine {
class Picture;
class UiRect;
} // namespace engine

namespace minimap {

class CompassBar;

/// The canvas that the minimap and the markers are drawn on. Whoever builds it fills in its parts.
class HalvikMarksCanvas : public Behaviour {
public:
    struct MinimapParts {
        Ref<UiRect> Panel;
        /// The window: it clips all that follows.
        Ref<Picture> MaskImage;
        /// At the window's centre. It holds the map's picture.
        Ref<UiRect> MapContainer;
        /// Fills the window, upright.
        Ref<UiRect> ElementContainer;
        Ref<UiRect> PlayerIndicator;
    };

    MinimapParts Minimap;
    Ref<CompassBar> Compass;
    /// The part of the screen that indicators keep to.
    Ref<UiRect> Indicators;

    static Ref<HalvikMarksCanvas> Instance() { return s_instance; }

    void onCreate() { s_instance = this; }

private:
    static inline Static<Ref<HalvikMarksCanvas>> s_instance;
};

} // namespace minimap
