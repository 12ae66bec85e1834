#pragma once

#include "engine/core/Asset.h"
#include "engine/ui/Insets.h"

#include <span>

namespace engine {

class Texture;

/// A rectangle of a texture. The picture assets/art/PATH.svg is the sprite resource "PATH".
class Sprite : public Resource {
public:
    /// At this many pixels a unit, one texture pixel of a sliced border is one canvas unit.
    static constexpr float kStandardPixelsPerUnit = 100;

    Sprite(Asset<Texture> texture, Rect area, Insets border, float pixelsPerUnit);
    ~Sprite() override;

    /// `area` and `border` are in pixels; without an area it is the whole texture.
    static Asset<Sprite> create(Asset<Texture> texture, Insets border = {},
                                float pixelsPerUnit = kStandardPixelsPerUnit);
    static Asset<Sprite> create(Asset<Texture> texture, Rect area, Insets border,
                                float pixelsPerUnit = kStandardPixelsPerUnit);

    // White shapes, made once.
    static Asset<Sprite> white();
    static Asset<Sprite> circle();
    /// For slicing; its corners have a radius of `kRoundedRadius` canvas units.
    static Asset<Sprite> rounded();
    static constexpr float kRoundedRadius = 64;

    /// Starts reading the pictures below a folder on workers, for their first loads to take. For pictures that are
    /// certain to be wanted soon: what is read stays in memory until then.
    static void loadAhead(std::string_view folder);
    /// The same for the named pictures of a folder, where only some of them are certain to be wanted.
    static void loadAhead(std::string_view folder, std::span<const std::string_view> names);
    /// The same, but what is read waits squeezed, for pictures that may wait long for their first draw: their first
    /// draw unsqueezes them on the workers, which is much quicker than reading their files.
    static void squeezeAhead(std::string_view folder);
    static void squeezeAhead(std::string_view folder, std::span<const std::string_view> names);
    static void registerProvider();
    /// Makes the pictures below a folder parts of one texture, put together on the first load of any of them, so that
    /// a canvas draws them in one go where a draw holds one texture. Pictures with a side longer than `longestSide`
    /// are halved until they fit, as the graphics chip's smaller levels would draw them.
    static void gather(std::string_view folder, int longestSide);
    /// The same for the named pictures of a folder, each in a cell of its own picture's size, where pictures of many
    /// sizes would leave equal cells mostly empty. With `ahead`, for a set that the first frames show, they are put
    /// together on a worker from now, and the first load waits for that.
    static void gather(std::string_view folder, std::span<const std::string> names, int longestSide,
                       bool ahead = false);

    const Asset<Texture>& texture() const { return m_texture; }
    Rect area() const { return m_area; }
    Rect uv() const;
    /// The part that keeps its size when sliced.
    Insets border() const { return m_border; }
    Asset<Sprite> withBorder(Insets border) const;
    float pixelsPerUnit() const { return m_pixelsPerUnit; }

private:
    Asset<Texture> m_texture;
    Rect m_area;
    Insets m_border;
    float m_pixelsPerUnit;
};

} // namespace engine
