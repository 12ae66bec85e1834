/*
 * Builds a small advert from UI panels on an overlay canvas of its own: a frame holding three text
 * strips and a close button. draw() comes first; it discards any earlier canvas and leaves the new
 * one hidden, so show() has to follow. Without a frame, moving and hiding do nothing, whereas
 * drawnSize() throws. Positions and text sizes are turned from dp into pixels, the frame's size
 * only when Conduct asks for it.
 */
#include "framework/ad_service/NativeAd.h"

#include "engine/platform/PlatformError.h"
#include "engine/ui/Ui.h"

namespace ad_service {
namespace {

constexpr int kSortOrder = 31000;
constexpr float kDefaultTextSize = 13;

float pixelsPerDp() {
    // A device that reports no resolution counts as one pixel per dp, which keeps text from
    // shrinking to nothing.
    return deviceScale() > 0 ? deviceScale() : 1;
}

/// area is a part of the frame, 0..1 from its top left.
Ref<Picture> addText(Ref<UiRect> frame, Vec2 frameSize, Rect area, std::string_view text,
                     const NativeTextStyle& style) {
    // In a frame of 400 by 200, the area {0.66, 0.25, 0.31, 0.5} starts at (264, 50) and measures
    // 124 by 100.
    const Vec2 corner = area.min() * frameSize, size = area.size() * frameSize;
    const Ref<Picture> strip =
        ui::panel(frame, "Faixa", Placement::topLeft(corner.x, corner.y, size.x, size.y), style.background);
    const float textSize = (style.size > 0 ? style.size : kDefaultTextSize) * pixelsPerDp();
    ui::label(strip, "Texto", Placement::fill(), text, textSize, style.text)->setBold(style.bold);
    return strip;
}

} // namespace

void NativeAd::load(const std::string& unitId, std::function<void(Handle, const Error&)> loaded) {
    answerLoad([loaded](const Error& error) { loaded(error ? nullptr : std::make_shared<NativeAd>(), error); });
}

void NativeAd::draw(const NativeStyle& style, Vec2i size, Vec2i position) {
    destroy();
    m_size = Vec2(size.x, size.y) * (conduct().nativeSizeInDp ? pixelsPerDp() : 1);
    m_root = ui::overlay("Anuncio Nativo", kSortOrder, CanvasScaling())->object();
    m_root->keepAcrossScenes();
    m_frame = ui::panel(m_root, style.templateName, Placement::fill(), style.background)->get<UiRect>();
    addText(m_frame, m_size, {0.03f, 0.05f, 0.6f, 0.34f}, "ANÚNCIO", style.primary);
    addText(m_frame, m_size, {0.03f, 0.39f, 0.6f, 0.28f}, "Espaço reservado", style.secondary);
    addText(m_frame, m_size, {0.03f, 0.67f, 0.6f, 0.28f}, "example.com", style.tertiary);
    // Closing switches off the root, while show() and hide() switch the frame inside it, so a
    // closed advert stays away until it is drawn again.
    ui::makeButton(addText(m_frame, m_size, {0.66f, 0.25f, 0.31f, 0.5f}, "FECHAR", style.callToAction),
                   [root = m_root] { root->setActive(false); });
    setPosition(position);
    hide();
}

void NativeAd::setPosition(Vec2i position) {
    const Vec2 corner = Vec2(position.x, position.y) * pixelsPerDp();
    if (m_frame) m_frame->place(Placement::topLeft(corner.x, corner.y, m_size.x, m_size.y));
}

Vec2 NativeAd::drawnSize() const {
    if (!m_frame) throw PlatformError("the native advert is not drawn");
    return m_size;
}

void NativeAd::setVisible(bool visible) {
    if (m_frame) m_frame->object()->setActive(visible);
}

void NativeAd::destroy() {
    destroyNow(m_root);
}

} // namespace ad_service
