#pragma once

#include "engine/render/Texture.h"
#include "engine/render/detail/Gl.h"

#include <memory>

namespace engine::gl {

/// A texture's twin on the graphics chip.
class TextureObject {
public:
    /// Brought up to date with the texture's pixels.
    static TextureObject& of(const Texture& texture);
    /// Null until the texture is first drawn.
    static TextureObject* existing(const Texture& texture) { return texture.m_object.get(); }

    TextureObject() = default;
    TextureObject(const TextureObject&) = delete;
    ~TextureObject();

    GLuint name() { return m_texture.name(); }
    /// Whether it sent a binding: false when the unit held it already.
    bool bind(int unit, int mipLimit = 0);
    /// For drawing into it. A depth texture is its own depth buffer.
    Target asTarget(bool withDepth);
    /// For standing in for the screen: the overlay ignores depth but masks with the stencil, and a camera that draws
    /// straight into it needs depth too.
    Target asScreen(bool withDepth);
    /// Its smaller levels are made again before it is next read.
    void notePainted() { m_mipsStale = true; }

    /// The finest of a streamed texture's levels on the chip; 0 for others.
    int top() const { return m_top; }
    /// Whether the chip holds the levels that the texture streams from now: not after `setImage`, until its next draw.
    bool streamsFrom(const std::shared_ptr<StreamedLevels>& levels) const {
        return !m_streamedFrom.owner_before(levels) && !levels.owner_before(m_streamedFrom);
    }
    /// Moves a streamed texture to the levels from `top`: `finer` holds the chip's bytes of those it lacks, from
    /// `top` on, and those it has are copied on the chip.
    void restream(const Texture& texture, int top, std::span<const std::vector<uint8_t>> finer);

private:
    void allocate(const Texture& texture);
    void upload(const Texture& texture);
    /// What a `Single` texture was given after its pixels were let go.
    void uploadBlocks(const Texture& texture);
    void uploadNarrowed(const Texture& texture);
    void applySampling(int mipLimit, bool blendsLevels);
    /// A streamed texture's first levels, from what the streamer chose.
    void uploadStreamed(const Texture& texture);
    void noteBytes(const Texture& texture, int64_t bytes);

    Object<ObjectKind::Texture> m_texture;
    Framebuffer m_framebuffer;
    Renderbuffer m_depth;
    bool m_screenDepth = false;
    int64_t m_bytes = 0;
    int m_width = 0;
    int m_height = 0;
    TextureFormat m_format = TextureFormat::Rgba;
    TextureOptions m_options;
    bool m_mipsStale = false;
    bool m_fixed = false; ///< A picture that does not stream.
    int m_top = 0;
    /// The levels it was uploaded from; weak, so that levels made later never share its address.
    std::weak_ptr<const StreamedLevels> m_streamedFrom;
    int m_appliedMipLimit = -1; ///< -1 while the options have not been applied.
    bool m_appliedBlending = true;
};

} // namespace engine::gl
