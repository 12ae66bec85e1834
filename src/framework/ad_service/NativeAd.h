#pragma once

#include "framework/ad_service/AdService.h"

namespace engine {
class UiRect;
}

namespace ad_service {

struct NativeTextStyle {
    Color background;
    Color text;
    float size = 0; ///< In dp; 0 is the template's own.
    bool bold = false;
};

struct NativeStyle {
    std::string templateName;
    Color background;
    NativeTextStyle primary, secondary, tertiary, callToAction;
};

/// A small advert drawn over a part of the game's screen. Positions are in dp from the top left.
class NativeAd {
public:
    using Handle = std::shared_ptr<NativeAd>;

    static void load(const std::string& unitId, std::function<void(Handle, const Error&)> loaded);

    /// Hidden until show(). See Conduct::nativeSizeInDp for the unit of size.
    void draw(const NativeStyle& style, Vec2i size, Vec2i position);
    void setPosition(Vec2i position);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    /// In pixels. Throws before draw().
    Vec2 drawnSize() const;
    void destroy();

private:
    void setVisible(bool visible);

    Ref<SceneObject> m_root;
    Ref<UiRect> m_frame;
    Vec2 m_size;
};

} // namespace ad_service
