/*
 * Turns a sprite and its display settings into one patch of canvas area, texture area and borders,
 * which `buildMesh` draws whole or filled in part. The setters go through `change`, and layout
 * asks the same sprite for its size. Without a sprite the patch is the bare rectangle and the
 * natural size is zero.
 */
#include "engine/ui/Picture.h"

#include "engine/ui/draw/PictureShapes.h"

namespace engine {
namespace {

constexpr float kLowestBorderDensity = 0.01f;

} // namespace

void Picture::setSliced(Asset<Sprite> sprite, float borderDensity) {
    setSprite(std::move(sprite));
    setMode(Mode::Sliced);
    setBorderDensity(borderDensity);
}

// The density divides border widths in `layoutSize` and `patch`, so it is kept above zero.
void Picture::setBorderDensity(float density) {
    change(m_borderDensity, std::max(kLowestBorderDensity, density));
}

// The drawn corner is the sprite's radius over the density, so a radius of half `kRoundedRadius`
// gives density 2.
void Picture::setCornerRadius(float radius) {
    if (radius > 0)
        setSliced(Sprite::rounded(), Sprite::kRoundedRadius / radius);
    else
        setSprite(nullptr);
}

void Picture::setFill(Fill fill) {
    change(m_fill, fill);
    setMode(Mode::Filled);
}

void Picture::setFillAmount(float amount) {
    change(m_fillAmount, amount > 0 ? std::min(amount, 1.0f) : 0.0f);
}

// Needs a sprite; callers check for one first.
float Picture::unitsPerPixel() const {
    return Sprite::kStandardPixelsPerUnit / m_sprite->pixelsPerUnit();
}

Vec2 Picture::naturalSize() const {
    return m_sprite ? m_sprite->area().size() * unitsPerPixel() : Vec2();
}

Asset<Texture> Picture::texture() const {
    return m_sprite ? m_sprite->texture() : nullptr;
}

LayoutSize Picture::layoutSize(int axis) {
    const bool sliced = m_sprite && m_mode == Mode::Sliced;
    return {0, sliced ? m_sprite->border().total()[axis] * unitsPerPixel() / m_borderDensity : naturalSize()[axis]};
}

ui::Patch Picture::patch() const {
    ui::Patch patch{rect()};
    if (!m_sprite) return patch;
    patch.uv = m_sprite->uv();
    const Vec2 room = patch.area.size();
    if (m_mode == Mode::Sliced) {
        patch.border = ui::fitBorder(m_sprite->border() * (Vec2::one() * unitsPerPixel() / m_borderDensity), room);
        patch.uvBorder = m_sprite->border() * (patch.uv.size() / m_sprite->area().size());
    } else if (m_keepsAspect) {
        // The smaller scale fits both axes: a 50 by 50 sprite in 200 by 100 has scales 4 and 2,
        // becomes 100 by 100, and a centred pivot leaves 50 free on each side.
        const Vec2 scale = room / m_sprite->area().size();
        const Vec2 size = m_sprite->area().size() * std::min(scale.x, scale.y);
        patch.area = {patch.area.min() + (room - size) * uiRect()->pivot(), size};
    }
    return patch;
}

void Picture::buildMesh(UiMesh& mesh) {
    if (m_mode == Mode::Filled)
        ui::addFilled(mesh, patch(), color(), m_fill, m_fillAmount);
    else
        ui::addPatch(mesh, patch(), color(), m_drawsCenter);
}

} // namespace engine
