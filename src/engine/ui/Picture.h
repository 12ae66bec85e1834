#pragma once

#include "engine/ui/Fill.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/Sprite.h"

namespace engine {

namespace ui {
struct Patch;
}

/// An image: a sprite, or without one a plain rectangle, times a colour.
class Picture : public Graphic, public LayoutSource {
public:
    enum class Mode {
        Simple,
        Sliced, ///< The sprite's borders keep their size.
        Filled  ///< Only `fillAmount` of it shows.
    };

    const Asset<Sprite>& sprite() const { return m_sprite; }
    void setSprite(Asset<Sprite> sprite) { change(m_sprite, sprite); }
    Mode mode() const { return m_mode; }
    void setMode(Mode mode) { change(m_mode, mode); }

    /// Fits the sprite inside the rectangle, about its pivot. Not when sliced.
    bool keepsAspect() const { return m_keepsAspect; }
    void setKeepsAspect(bool keeps) { change(m_keepsAspect, keeps); }

    /// Sets the sprite, the sliced mode and the border density.
    void setSliced(Asset<Sprite> sprite, float borderDensity = 1);
    /// Multiplies the sprite's pixels per unit: 2 draws its borders half as wide.
    float borderDensity() const { return m_borderDensity; }
    void setBorderDensity(float density);
    void setDrawsCenter(bool draws) { change(m_drawsCenter, draws); }
    /// Makes it a rounded rectangle.
    void setCornerRadius(float radius);

    Fill fill() const { return m_fill; }
    /// Also sets the filled mode.
    void setFill(Fill fill);
    float fillAmount() const { return m_fillAmount; }
    void setFillAmount(float amount);

    /// The sprite's size in canvas units.
    Vec2 naturalSize() const;
    /// What it covers when whole.
    ui::Patch patch() const;

    Asset<Texture> texture() const override;
    LayoutSize layoutSize(int axis) override;

protected:
    void buildMesh(UiMesh& mesh) override;

private:
    float unitsPerPixel() const;

    Asset<Sprite> m_sprite;
    Mode m_mode = Mode::Simple;
    Fill m_fill;
    float m_fillAmount = 1;
    float m_borderDensity = 1;
    bool m_keepsAspect = false;
    bool m_drawsCenter = true;
};

} // namespace engine
