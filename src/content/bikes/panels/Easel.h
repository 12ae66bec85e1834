#pragma once

#include "engine/render/Image.h"
#include "game/hud/panels/kit/MeshXre.h"

namespace content {

/// Paints a rectangle of an image in units of its own, measured from that rectangle's centre.
class Easel {
public:
    Easel(Image& image, Rect pixels, Vec2 units);

    Vec2 size() const { return m_units; }
    /// A part of it, in the same units.
    Easel part(Vec2 centre, Vec2 size) const;

    /// Everything that `draw` adds, in one colour and with smooth edges.
    void shapes(Color color, const std::function<void(const KelsaPainel::Caneta&)>& draw) const;
    void shade(const std::function<Color(Vec2)>& colorAt) const;
    void box(Rect area, Color color, float radius = 0) const;
    void disc(Vec2 centre, float radius, Color color) const;
    void line(Vec2 from, Vec2 to, float weight, Color color) const;
    /// Centred, with its ink that high.
    void text(std::string_view words, Vec2 centre, float height, Color color, const char* font = "RobotoMedium") const;
    /// With its ink inside the area, as tall as it and no wider than its own shape asks.
    void fitText(std::string_view words, Rect area, Color color, const char* font) const;
    /// The warning lamp of that name, filling the easel.
    void lamp(std::string_view name, Color color) const;

private:
    Vec2 toPixels(Vec2 point) const { return m_pixels.center() + point * m_pixels.size() / m_units; }
    /// Lays paint over the pixels under an area, as thickly as `paintAt` says for each pixel's centre.
    void cover(Rect pixels, const std::function<Color(Vec2)>& paintAt) const;

    Image& m_image;
    Rect m_pixels;
    Vec2 m_units;
};

} // namespace content
