/*
 * Keeps the chip's side of a texture: its OpenGL ES storage, its sampling state and the
 * framebuffer for drawing into it. Callers start with of(), which either unpacks a streamed
 * texture's levels or allocates storage and uploads the rows marked stale. Mip levels and sampling
 * parameters are brought up to date later, in bind(), once something has marked them as outdated.
 * Texture edits go through a texture unit kept for uploads, so the units that draws use keep their
 * bindings. Each change of storage is also booked in a global byte count.
 */
#include "engine/render/detail/TextureObject.h"

#include "engine/render/Quality.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TextureCompression.h"
#include "engine/render/TextureMemory.h"
#include "engine/render/detail/StreamedLevels.h"
#include "engine/render/detail/TexelPacking.h"
#include "engine/render/detail/TextureStreamer.h"
#include "engine/render/detail/WarnOnce.h"

#include <GLES2/gl2ext.h>

#include <atomic>
#include <bit>
#include <cstring>

namespace engine::gl {
namespace {

// The sum of m_bytes over the live objects: noteBytes() adds differences and the destructor takes
// the rest away.
std::atomic<int64_t> g_allocatedBytes = 0;

// Worked out from size and format, not asked of the driver. A 1024 x 1024 texture of four bytes a
// texel counts 4194304 bytes, or 5592405 with mipmaps.
int64_t bytesOf(const Texture& texture) {
    const TextureFormat format = texture.format();
    // Eight bytes a texel. OpaqueHdr falls under the default four bytes where the chip can draw
    // into packed floats.
    const bool wide =
        format == TextureFormat::Hdr || (format == TextureFormat::OpaqueHdr && !capabilities().packedFloatTargets);
    const bool twoBytes =
        format == TextureFormat::Pair || format == TextureFormat::Rgb565 || format == TextureFormat::Rgb5A1;
    if (format == TextureFormat::Etc2Rgb)
        return texture.options().mipmaps
                   ? static_cast<int64_t>(TextureCompression::bytesWithLevels(texture.width(), texture.height()))
                   : int64_t(texture.width()) * texture.height() / 2;
    const int perPixel = format == TextureFormat::Single                   ? 1
                         : twoBytes || format == TextureFormat::HalfSingle ? 2
                         : wide                                            ? 8
                                                                           : 4;
    const int64_t largestLevel = int64_t(texture.width()) * texture.height() * perPixel;
    // Each level has a quarter of the texels of the one before, and 1/4 + 1/16 + ... comes to a
    // third.
    return texture.options().mipmaps ? largestLevel * 4 / 3 : largestLevel;
}

// Sized formats, which glTexStorage2D demands. The two HDR formats depend on what the chip can
// draw into, so they are asked for at run time.
GLenum storageOf(TextureFormat format) {
    switch (format) {
    case TextureFormat::Single: return GL_R8;
    case TextureFormat::Pair: return GL_RG8;
    case TextureFormat::Rgb565: return GL_RGB565;
    case TextureFormat::Rgb5A1: return GL_RGB5_A1;
    case TextureFormat::Hdr: return capabilities().hdrFormat();
    case TextureFormat::OpaqueHdr: return capabilities().opaqueHdrFormat();
    case TextureFormat::Depth: return GL_DEPTH24_STENCIL8;
    case TextureFormat::Etc2Rgb: return GL_COMPRESSED_RGB8_ETC2;
    case TextureFormat::HalfSingle: return GL_R16F;
    default: return GL_RGBA8;
    }
}

struct PixelLayout {
    GLenum layout = GL_RGBA;
    GLenum type = GL_UNSIGNED_BYTE;
};

/// How texels of an image's format are handed to the chip.
PixelLayout layoutOf(TextureFormat format) {
    switch (format) {
    case TextureFormat::Single: return {GL_RED, GL_UNSIGNED_BYTE};
    case TextureFormat::Pair: return {GL_RG, GL_UNSIGNED_BYTE};
    case TextureFormat::Rgb565: return {GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    case TextureFormat::Rgb5A1: return {GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1};
    // The struct's defaults: four channels of one byte each.
    default: return {};
    }
}

bool isRenderTexture(const Texture& texture) {
    return dynamic_cast<const RenderTexture*>(&texture) != nullptr;
}

GLint wrapOf(TextureWrap wrap) {
    if (wrap == TextureWrap::Repeat) return GL_REPEAT;
    return wrap == TextureWrap::Clamp ? GL_CLAMP_TO_EDGE : GL_MIRRORED_REPEAT;
}

GLint shrinkFilterOf(const TextureOptions& options, bool blendsLevels) {
    if (options.filter == TextureFilter::Nearest) return options.mipmaps ? GL_NEAREST_MIPMAP_NEAREST : GL_NEAREST;
    if (!options.mipmaps) return GL_LINEAR;
    // Blending between two levels needs both the texture's wish and the quality setting; otherwise
    // the nearest level alone is read.
    const bool trilinear = options.filter == TextureFilter::Trilinear && blendsLevels;
    return trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST;
}

/// A level's bytes sampled, nearest texel, from the closest level in `bytes` (levels from `top`) that unpacked;
/// zeros when none did.
std::vector<uint8_t> standIn(const StreamedLevels& levels, int level, int top,
                             std::span<const std::vector<uint8_t>> bytes) {
    const auto texel = static_cast<size_t>(chipTexelBytes(levels.format()));
    const int width = levels.width(level), height = levels.height(level);
    // Starts as zeros, which is also the result when no level unpacked.
    std::vector<uint8_t> made(static_cast<size_t>(width) * height * texel);
    int from = -1;
    // The search runs from fine to coarse and a tie replaces the earlier find: for level 2 with 1
    // and 3 both sound, 1 is found first and 3 then takes its place.
    for (int other = top; other < levels.count(); ++other)
        // Of two as near, the coarser: spread over more texels it still shows the picture's colours.
        if (!bytes[static_cast<size_t>(other - top)].empty() &&
            (from < 0 || std::abs(other - level) <= std::abs(from - level)))
            from = other;
    if (from < 0) return made;
    const std::vector<uint8_t>& source = bytes[static_cast<size_t>(from - top)];
    const int sourceWidth = levels.width(from), sourceHeight = levels.height(from);
    for (int y = 0; y < height; ++y) {
        // Filling four rows from two reads rows 0, 0, 1, 1. The product is taken in 64 bits so
        // that it cannot overflow.
        const int sy = std::min(int(int64_t(y) * sourceHeight / height), sourceHeight - 1);
        for (int x = 0; x < width; ++x) {
            const int sx = std::min(int(int64_t(x) * sourceWidth / width), sourceWidth - 1);
            std::memcpy(&made[(size_t(y) * width + x) * texel], &source[(size_t(sy) * sourceWidth + sx) * texel],
                        texel);
        }
    }
    return made;
}

} // namespace

// Takes back what noteBytes() booked last, from the global count and, for a fixed texture, from
// the streamer's.
TextureObject::~TextureObject() {
    g_allocatedBytes -= m_bytes;
    if (m_fixed) TextureStreamer::noteFixed(-m_bytes);
}

// Makes the object on first use and brings it up to date. The order matters: allocate() marks the
// rows of a texture with pixels as stale, and the upload at the end then fills the new storage in
// the same call.
TextureObject& TextureObject::of(const Texture& texture) {
    texture.unpack();
    if (!texture.m_object) texture.m_object = std::make_shared<TextureObject>();
    TextureObject& object = *texture.m_object;
    const TextureOptions& options = texture.options();
    // Streamed textures leave here, before the stale rows are looked at: their texels come from
    // the squeezed levels, and restream() changes which of them the chip holds.
    if (texture.m_streamed) {
        if (!object.streamsFrom(texture.m_streamed)) object.uploadStreamed(texture);
        if (object.m_options.filter != options.filter || object.m_options.wrap != options.wrap) {
            object.m_options = options;
            // bind() never works out a limit below 0, so -1 differs from each and makes the next
            // bind() apply the sampling anew.
            object.m_appliedMipLimit = -1;
        }
        return object;
    }
    // Storage from glTexStorage2D cannot change its size, format or level count, so a change in
    // these needs a new texture. Filter and wrap are mere parameters and keep the storage.
    if (object.m_width != texture.width() || object.m_height != texture.height() ||
        object.m_format != texture.format() || object.m_options.mipmaps != options.mipmaps)
        object.allocate(texture);
    if (object.m_options.filter != options.filter || object.m_options.wrap != options.wrap) {
        object.m_options = options;
        object.m_appliedMipLimit = -1;
    }
    if (texture.m_staleFirst < texture.m_staleEnd) object.upload(texture);
    return object;
}

// Binds the texture for sampling, after catching up on what was put off: sampling parameters when
// the limit or the blending changed, and mip levels when the contents did.
bool TextureObject::bind(int unit, int mipLimit) {
    // A streamed texture's finest level on the chip already keeps to the limit.
    mipLimit = m_options.mipmaps ? std::max(0, mipLimit - m_top) : 0;
    const bool blendsLevels = Quality::current().blendsMipLevels;
    const bool resample = m_appliedMipLimit != mipLimit || m_appliedBlending != blendsLevels;
    // The flag is cleared even without mipmaps, where there is nothing to generate.
    const bool remip = std::exchange(m_mipsStale, false) && m_options.mipmaps;
    if (resample || remip) {
        // On the upload unit, so that what the draws left bound stays as it is.
        glActiveTexture(GL_TEXTURE0 + kUploadUnit);
        // Both calls below act on the texture bound to the active unit, so this has to come first.
        glBindTexture(GL_TEXTURE_2D, name());
        if (resample) applySampling(mipLimit, blendsLevels);
        if (remip) glGenerateMipmap(GL_TEXTURE_2D);
    }
    return bindTexture(unit, GL_TEXTURE_2D, name());
}

// The framebuffer is made on the first call and kept until the storage is replaced. A call that
// makes something leaves the framebuffer bound, so callers must bind the target they want
// afterwards.
Target TextureObject::asTarget(bool withDepth) {
    const bool isDepth = m_format == TextureFormat::Depth;
    if (!m_framebuffer.exists()) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer.name());
        glFramebufferTexture2D(GL_FRAMEBUFFER, isDepth ? GL_DEPTH_STENCIL_ATTACHMENT : GL_COLOR_ATTACHMENT0,
                               GL_TEXTURE_2D, name(), 0);
    }
    // Depth can join a framebuffer made earlier without it, and then stays attached for later
    // calls. A depth texture is its own depth buffer and gets none.
    if (withDepth && !isDepth && !m_depth.exists()) {
        glBindRenderbuffer(GL_RENDERBUFFER, m_depth.name());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, m_width, m_height);
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer.name());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depth.name());
    }
    // Handing out the target counts as a change of contents, since drawing is not seen here. The
    // next bind() renews the mip levels.
    m_mipsStale = true;
    return {m_framebuffer.name(), m_width, m_height};
}

// A target that has a stencil buffer in either case, and depth with it when asked. It starts
// without asTarget()'s depth buffer, because the kind of buffer is chosen below.
Target TextureObject::asScreen(bool withDepth) {
    const Target target = asTarget(false);
    if (m_depth.exists() && m_screenDepth != withDepth) {
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer.name());
        // Detaching at the combined point clears both depth and stencil. Otherwise the old buffer
        // would stay on the depth point when a stencil-only one follows.
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
        m_depth.reset();
    }
    if (!m_depth.exists()) {
        m_screenDepth = withDepth;
        glBindRenderbuffer(GL_RENDERBUFFER, m_depth.name());
        glRenderbufferStorage(GL_RENDERBUFFER, withDepth ? GL_DEPTH24_STENCIL8 : GL_STENCIL_INDEX8, m_width, m_height);
        glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer.name());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, withDepth ? GL_DEPTH_STENCIL_ATTACHMENT : GL_STENCIL_ATTACHMENT,
                                  GL_RENDERBUFFER, m_depth.name());
    }
    return target;
}

// Replaces the storage, and then either marks the rows for upload or clears the texture for
// drawing. The framebuffer and depth buffer go too, as they belong to the old texture and its
// size.
void TextureObject::allocate(const Texture& texture) {
    m_texture.reset();
    m_framebuffer.reset();
    m_depth.reset();
    noteBytes(texture, bytesOf(texture));
    m_width = texture.width();
    m_height = texture.height();
    m_format = texture.format();
    m_options = texture.options();
    m_appliedMipLimit = -1;

    const auto longestSide = static_cast<unsigned>(std::max(m_width, m_height));
    if (std::cmp_greater(longestSide, capabilities().longestTextureSide))
        warnOnce("The texture '" + texture.name() + "' is too large for this graphics chip");
    glActiveTexture(GL_TEXTURE0 + kUploadUnit);
    glBindTexture(GL_TEXTURE_2D, name());
    // A longest side of 256 gives nine levels, 256 down to 1.
    const int levels = m_options.mipmaps ? static_cast<int>(std::bit_width(longestSide)) : 1;
    glTexStorage2D(GL_TEXTURE_2D, levels, storageOf(m_format), m_width, m_height);
    // With green, blue and alpha read from red, a texel of 0.5 samples as 0.5 in all four
    // channels.
    if (m_format == TextureFormat::Single)
        for (GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A})
            glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);

    if (texture.m_pixelsReleased)
        return warnOnce("The texture '" + texture.name() + "' changed after its pixels were let go");
    if (!texture.image().empty() || !texture.bytes().empty()) {
        // The whole height is marked stale, and of() uploads it as soon as this returns.
        texture.m_staleFirst = 0;
        texture.m_staleEnd = m_height;
        return;
    }
    // A render texture starts clear. This may happen in the middle of a pass.
    GLint drawingInto = 0;
    // Read before asTarget(), which binds the framebuffer it makes, so that the interrupted pass
    // gets its own target back.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawingInto);
    glBindFramebuffer(GL_FRAMEBUFFER, asTarget(false).framebuffer);
    constexpr GLfloat kClear[4] = {};
    if (m_format != TextureFormat::Depth) glClearBufferfv(GL_COLOR, 0, kClear);
    glBindFramebuffer(GL_FRAMEBUFFER, drawingInto);
}

// Sends the stale rows to the chip by the path that fits the format and the data at hand.
void TextureObject::upload(const Texture& texture) {
    // The range is emptied before anything can fail, so a mismatch below is not tried again at
    // each use, only after new rows are marked.
    const int first = std::exchange(texture.m_staleFirst, 0);
    const int rows = std::exchange(texture.m_staleEnd, 0) - first;
    if (m_format == TextureFormat::Single && texture.m_pixelsReleased) return uploadBlocks(texture);
    if (m_format == TextureFormat::Etc2Rgb) {
        // Blocks hold four bits a texel. The size must match exactly, because the loop below walks
        // through the levels by offset alone.
        const size_t wanted = m_options.mipmaps ? TextureCompression::bytesWithLevels(m_width, m_height)
                                                : static_cast<size_t>(m_width) * m_height / 2;
        if (texture.bytes().size() != wanted)
            return warnOnce("The texture '" + texture.name() + "' lost its blocks before the chip had them");
        glActiveTexture(GL_TEXTURE0 + kUploadUnit);
        glBindTexture(GL_TEXTURE_2D, name());
        const int levels = m_options.mipmaps
                               ? static_cast<int>(std::bit_width(static_cast<unsigned>(std::max(m_width, m_height))))
                               : 1;
        size_t offset = 0;
        for (int level = 0; level < levels; ++level) {
            const int width = std::max(1, m_width >> level), height = std::max(1, m_height >> level);
            // Blocks cover 4 x 4 texels in 8 bytes, and a side is rounded up to whole blocks: a 10
            // x 6 level takes 3 * 2 * 8 = 48 bytes.
            const size_t size = static_cast<size_t>((width + 3) / 4) * ((height + 3) / 4) * 8;
            glCompressedTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, width, height, GL_COMPRESSED_RGB8_ETC2, GLsizei(size),
                                      texture.bytes().data() + offset);
            offset += size;
        }
        return texture.releasePixels();
    }
    // Two-byte texels that come already packed, with their smaller levels, need no conversion.
    if (m_format != TextureFormat::Single && !texture.bytes().empty()) return uploadNarrowed(texture);
    // In texels: row 10 of a 256 wide texture starts at 2560.
    const size_t start = static_cast<size_t>(first) * m_width;
    const bool single = m_format == TextureFormat::Single;
    const size_t pixelCount = single ? texture.bytes().size() : texture.image().pixels().size();
    // Guards the reads below: the upload takes rows by the stored size and would run past the end
    // of a smaller image.
    if (pixelCount != static_cast<size_t>(m_width) * m_height)
        return warnOnce("The texture '" + texture.name() + "' changed size without setImage");
    const void* pixels = single ? static_cast<const void*>(&texture.bytes()[start]) : &texture.image().pixels()[start];
    // Declared out here because the pixel pointer may point into it until the upload is done.
    std::vector<uint8_t> narrow;
    const auto [layout, type] = layoutOf(m_format);
    if (m_format == TextureFormat::Pair || m_format == TextureFormat::Rgb565 || m_format == TextureFormat::Rgb5A1) {
        narrow = chipTexels(texture.image().pixels().subspan(start, static_cast<size_t>(rows) * m_width), m_format);
        pixels = narrow.data();
    }
    glActiveTexture(GL_TEXTURE0 + kUploadUnit);
    glBindTexture(GL_TEXTURE_2D, name());
    // Rows lie without padding. At the default alignment of 4, a one-byte format three texels wide
    // would be read with a gap after each row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, first, m_width, rows, layout, type, pixels);
    const bool whole = first == 0 && rows == m_height;
    // Smaller levels are made from the full-colour image here, as generating them from the packed
    // texels would round twice. A partial change leaves them to bind().
    if (whole && m_options.mipmaps && (m_format == TextureFormat::Rgb565 || m_format == TextureFormat::Rgb5A1)) {
        Image level = halved(texture.image());
        // A 4 x 4 texture fills level 1 with 2 x 2 and level 2 with 1 x 1. The step after the last
        // level halves once more, and the result goes unused.
        for (int index = 1; index < levelCount(m_width, m_height); ++index, level = halved(level)) {
            narrow = chipTexels(level.pixels(), m_format);
            glTexSubImage2D(GL_TEXTURE_2D, index, 0, 0, level.width(), level.height(), layout, type, narrow.data());
        }
    } else {
        // Set even for a texture without mipmaps; bind() then drops the flag.
        m_mipsStale = true;
    }
    // Only when the chip has each row from this one call; after a partial upload the pixels are
    // kept.
    if (whole) texture.releasePixels();
}

// Takes the levels from one buffer, finest first, at two bytes a texel with no gaps. A 4 x 2
// texture with mipmaps needs 16 + 4 + 2 = 22 bytes.
void TextureObject::uploadNarrowed(const Texture& texture) {
    const int levels = m_options.mipmaps ? levelCount(m_width, m_height) : 1;
    size_t wanted = 0;
    for (int level = 0; level < levels; ++level)
        wanted += size_t(std::max(1, m_width >> level)) * size_t(std::max(1, m_height >> level)) * 2;
    // An exact match keeps the offsets below inside the buffer.
    if (texture.bytes().size() != wanted)
        return warnOnce("The texture '" + texture.name() + "' lost its texels before the chip had them");
    const auto [layout, type] = layoutOf(m_format);
    glActiveTexture(GL_TEXTURE0 + kUploadUnit);
    glBindTexture(GL_TEXTURE_2D, name());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    size_t offset = 0;
    for (int level = 0; level < levels; ++level) {
        const int width = std::max(1, m_width >> level), height = std::max(1, m_height >> level);
        glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, width, height, layout, type, texture.bytes().data() + offset);
        offset += size_t(width) * size_t(height) * 2;
    }
    texture.releasePixels();
}

// Writes separate rectangles into the finest level and leaves the other texels as they are. Where
// blocks overlap, the later one in the list wins.
void TextureObject::uploadBlocks(const Texture& texture) {
    glActiveTexture(GL_TEXTURE0 + kUploadUnit);
    glBindTexture(GL_TEXTURE_2D, name());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (const Texture::Block& block : texture.m_blocks)
        glTexSubImage2D(GL_TEXTURE_2D, 0, block.x, block.y, block.width, block.height, GL_RED, GL_UNSIGNED_BYTE,
                        block.bytes.data());
    texture.m_blocks.clear();
    m_mipsStale = true;
}

// Replaces this object's share in the byte counts. Going from 100 fixed bytes to 40 moves the
// global count by -60 and tells the streamer -100, then +40.
void TextureObject::noteBytes(const Texture& texture, int64_t bytes) {
    g_allocatedBytes += bytes - m_bytes;
    // Taken back under the old m_fixed, before the next line may change it: a texture that turns
    // streamed must leave the fixed count entirely.
    if (m_fixed) TextureStreamer::noteFixed(-m_bytes);
    m_fixed = !texture.m_streamed && !isRenderTexture(texture);
    if (m_fixed) TextureStreamer::noteFixed(bytes);
    m_bytes = bytes;
}

// Builds the storage anew from the squeezed copies, from the streamer's first top to the smallest
// level. On the chip these are numbered from 0, so level m_top of the chain becomes level 0.
void TextureObject::uploadStreamed(const Texture& texture) {
    StreamedLevels& levels = *texture.m_streamed;
    m_framebuffer.reset();
    m_depth.reset();
    m_texture.reset();
    m_width = texture.width();
    m_height = texture.height();
    m_format = texture.format();
    m_options = texture.options();
    m_appliedMipLimit = -1;
    m_streamedFrom = texture.m_streamed;
    // Chosen before the bytes are noted, since only the levels from here on take chip memory.
    m_top = TextureStreamer::firstTop(texture);
    noteBytes(texture, levels.chipBytesFrom(m_top));

    if (std::cmp_greater(std::max(m_width, m_height), capabilities().longestTextureSide))
        warnOnce("The texture '" + texture.name() + "' is too large for this graphics chip");
    std::vector<std::vector<uint8_t>> bytes(static_cast<size_t>(levels.count() - m_top));
    std::vector<int> damaged;
    for (int level = m_top; level < levels.count(); ++level) {
        // One damaged level must not cost the others. Its vector stays empty, which is how
        // standIn() tells that it did not unpack.
        try {
            bytes[static_cast<size_t>(level - m_top)] = levels.unsqueeze(level);
        } catch (const std::exception&) {
            damaged.push_back(level);
        }
    }
    if (!damaged.empty()) {
        // Stand-ins from a sound level, never what the chip's memory happened to hold; the texture stays as it is.
        levels.watch.damaged = true;
        levels.watch.desired = levels.watch.target = m_top;
        Log::error("The texture '{}' has {} damaged level(s) from level {}; it keeps what it could unpack",
                   texture.name(), damaged.size(), damaged.front());
        for (const int level : damaged)
            bytes[static_cast<size_t>(level - m_top)] = standIn(levels, level, m_top, bytes);
    }
    glActiveTexture(GL_TEXTURE0 + kUploadUnit);
    glBindTexture(GL_TEXTURE_2D, name());
    glTexStorage2D(GL_TEXTURE_2D, levels.count() - m_top, storageOf(m_format), levels.width(m_top),
                   levels.height(m_top));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const auto [layout, type] = layoutOf(m_format);
    for (int level = m_top; level < levels.count(); ++level)
        glTexSubImage2D(GL_TEXTURE_2D, level - m_top, 0, 0, levels.width(level), levels.height(level), layout, type,
                        bytes[static_cast<size_t>(level - m_top)].data());
}

// Moves a streamed texture to another top by filling a new texture and swapping it in, as the
// storage cannot gain or lose levels. When the top gets finer, `finer` must hold the levels from
// `top` up to the old top, in that order; otherwise it is not read.
void TextureObject::restream(const Texture& texture, int top, std::span<const std::vector<uint8_t>> finer) {
    StreamedLevels& levels = *texture.m_streamed;
    const int oldTop = std::exchange(m_top, top);
    Object<ObjectKind::Texture> fresh;
    glActiveTexture(GL_TEXTURE0 + kUploadUnit);
    glBindTexture(GL_TEXTURE_2D, fresh.name());
    glTexStorage2D(GL_TEXTURE_2D, levels.count() - top, storageOf(m_format), levels.width(top), levels.height(top));
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const auto [layout, type] = layoutOf(m_format);
    // From an old top of 3 to a new top of 1, levels 1 and 2 come from finer[0] and finer[1]. When
    // the top gets coarser, the loop does not run.
    for (int level = top; level < oldTop; ++level) {
        const std::vector<uint8_t>& bytes = finer[static_cast<size_t>(level - top)];
        glTexSubImage2D(GL_TEXTURE_2D, level - top, 0, 0, levels.width(level), levels.height(level), layout, type,
                        bytes.data());
    }

    // The levels it keeps are copied on the chip; those it lets go still have their squeezed copies.
    GLint drawing = 0, reading = 0;
    // The two bindings can differ, so both are read here and put back one by one.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawing);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &reading);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_framebuffer.name());
    // The old and new textures number the same level differently: going from top 1 to 3, level 3
    // is read from the old level 2 and written to the new level 0.
    for (int level = std::max(top, oldTop); level < levels.count(); ++level) {
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, m_texture.name(),
                               level - oldTop);
        // Copies into the texture bound to the active unit, so the new one must stay bound from
        // its creation to the end of this loop.
        glCopyTexSubImage2D(GL_TEXTURE_2D, level - top, 0, 0, 0, 0, levels.width(level), levels.height(level));
    }
    // Lets go of the old texture before it is replaced, so that the framebuffer keeps no hold on
    // it.
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, reading);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawing);

    // Only now, since the copies above still read from the old texture.
    m_texture.adopt(fresh);
    // The new texture starts with OpenGL's default sampling, so the next bind() has to set the
    // parameters again.
    m_appliedMipLimit = -1;
    noteBytes(texture, levels.chipBytesFrom(top));
}

// Sets the parameters of whichever texture is bound to the active unit, so bind() binds this one
// first. The values are remembered to spare later calls the work.
void TextureObject::applySampling(int mipLimit, bool blendsLevels) {
    m_appliedMipLimit = mipLimit;
    m_appliedBlending = blendsLevels;
    const bool nearest = m_options.filter == TextureFilter::Nearest;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, shrinkFilterOf(m_options, blendsLevels));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, nearest ? GL_NEAREST : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapOf(m_options.wrap));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapOf(m_options.wrap));
    // A limit of 2 keeps sampling off levels 0 and 1. OpenGL's default of -1000 means no limit,
    // and lifts one set earlier.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_LOD, mipLimit > 0 ? mipLimit : -1000);
    // Left out for nearest filtering, which is to show plain texels, and without mipmaps.
    if (m_options.mipmaps && !nearest && capabilities().anisotropy > 1)
        glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, capabilities().anisotropy);
}

} // namespace engine::gl

// May be read on any thread, as the count is atomic.
int64_t engine::textureMemory() {
    return gl::g_allocatedBytes;
}
