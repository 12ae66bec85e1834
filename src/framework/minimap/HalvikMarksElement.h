#pragma once

#include "framework/minimap/IconTemplates.h"

namespace minimap {

class HalvikMarksCanvas;
class HalvikMarksSystem;

struct ElementIcons {
    Ref<HmkMinimapTemplate> MinimapTemplate;
    Ref<HmkIndicatorTemplate> IndicatorTemplate;
    Ref<HmkRadarTemplate> RadarTemplate;
};

/// Shows its object on the minimap, on the compass bar and with an indicator on the screen, while it is enabled.
class HalvikMarksElement : public Behaviour {
public:
    static constexpr int kOrder = 32200; // The camera has had its last move.

    /// What its icons are copied from. A missing one is not shown.
    ElementIcons Templates;

    bool hideInMinimap = false;
    /// Stays on the minimap's edge however far it is.
    bool ignoreMinimapRadius = false;
    // Otherwise it shrinks and fades as it nears the radius.
    bool ignoreMinimapScaling = false;
    bool ignoreMinimapFading = false;

    bool ignoreRadarRadius = false;

    bool showIndicator = false;
    bool showOffscreenIndicator = false;
    bool ignoreIndicatorRadius = false;
    bool ignoreIndicatorHideDistance = false;
    bool useIndicatorDistanceText = false;
    bool showOffscreenIndicatorDistance = false;
    Vec3 indicatorOffset{0, 2.6f, 0};

    /// The copies, each made in the first frame that needs it.
    const ElementIcons& icons() const { return m_icons; }

    void onLateUpdate();
    void onDisable();

private:
    void drawOnMinimap(const HalvikMarksSystem& system, const HalvikMarksCanvas& canvas, float metres);
    void drawOnCompass(const HalvikMarksSystem& system, const HalvikMarksCanvas& canvas, float metres);
    void drawIndicator(const HalvikMarksSystem& system, const HalvikMarksCanvas& canvas, float metres);

    Transient<ElementIcons> m_icons;
    int m_shownMetres = -1;
};

} // namespace minimap
