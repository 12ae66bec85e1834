#pragma once

#include "engine/core/Asset.h"
#include "engine/render/Image.h"

#include <functional>
#include <memory>
#include <span>
#include <vector>

namespace engine {

namespace gl {
class TextureObject;
}
class StreamedLevels;
class TextureStreamer;

enum class TextureFormat : uint8_t {
    Rgba,   ///< 8 bits a channel.
    Single, ///< One byte a pixel, which shaders read in all four channels: glyphs and masks.
    /// The red and green of an image, two bytes a pixel: masks of two channels. Shaders read blue 0 and alpha 1.
    Pair,
    /// Red, green and blue in 5, 6 and 5 bits, two bytes a pixel: pictures of flat colours. Shaders read alpha 1.
    Rgb565,
    /// Red, green and blue in 5 bits each and alpha in one, two bytes a pixel: where the alpha is a flag.
    Rgb5A1,
    Hdr, ///< Half floats; render textures only.
    /// Floats of 11, 11 and 10 bits and no alpha, half of what `Hdr` costs, where the chip can draw into them; else
    /// `Hdr`. Render textures only.
    OpaqueHdr,
    Depth, ///< Render textures only.
    /// Blocks of 4 x 4 texels in 8 bytes, red, green and blue, with no alpha and no mipmaps: an eighth of `Rgba`.
    /// Made by `TextureCompression`; sides are multiples of 4.
    Etc2Rgb,
    /// One channel of half floats; render textures only, where `Graphics::drawsInto` allows.
    HalfSingle,
};

enum class TextureFilter : uint8_t { Nearest, Bilinear, Trilinear };
enum class TextureWrap : uint8_t { Repeat, Clamp, Mirror };

struct TextureOptions {
    TextureFilter filter = TextureFilter::Trilinear;
    TextureWrap wrap = TextureWrap::Repeat;
    bool mipmaps = true;
    /// False for pictures that are never edited: once the graphics chip has them whole, the pixels are let go and
    /// `image()` reads empty, which halves what a loaded picture costs.
    bool keepPixels = true;
    /// Only the levels that its size on screen and the budget allow reach the chip; the others wait squeezed
    /// beside it (`TextureStreaming`). For pictures with mipmaps that are never edited: the pixels go at once, as
    /// `keepPixels` false lets them go after the upload.
    bool streamed = false;
    /// Texels along one unit of UV, for a shader that repeats the cells of an atlas; 0 for the longer side.
    float uvTexels = 0;
};

/// A picture for shaders, which read its bytes as they are. Row 0 is at the bottom. It may be built on any thread;
/// edits reach the graphics chip by themselves when it is next drawn. Pictures under assets/ load by path, without
/// the extension.
class Texture : public Resource {
public:
    /// `format` is one that an image fills: `Rgba`, `Pair`, `Rgb565` or `Rgb5A1`.
    explicit Texture(Image image, TextureOptions options = {}, TextureFormat format = TextureFormat::Rgba);
    /// Starts clear.
    Texture(int width, int height, TextureOptions options = {}, TextureFormat format = TextureFormat::Rgba);
    ~Texture() override;

    static Asset<Texture> create(Image image, TextureOptions options = {}, TextureFormat format = TextureFormat::Rgba);
    static Asset<Texture> create(int width, int height, TextureOptions options = {},
                                 TextureFormat format = TextureFormat::Rgba);

    /// Makes the pixels of a packed texture, once, on whichever thread asks first.
    using Unpack = std::function<Result<Image>()>;
    /// A texture of a known size whose pixels stay packed, as a file's bytes or squeezed, until they are
    /// first wanted: by the first draw, by `editImage`, or on a worker after `prepare`. For pictures that may wait
    /// long for their first draw, or never be drawn. `format` is one that an image fills, narrowed at the upload.
    /// With `options.streamed` (and mipmaps, and no pixels kept) its levels are made and squeezed where it unpacks.
    static Asset<Texture> createPacked(int width, int height, Unpack unpack, TextureOptions options = {},
                                       TextureFormat format = TextureFormat::Rgba);
    /// One of several packed textures whose pictures one piece of work makes together.
    struct Later {
        int width = 0;
        int height = 0;
        TextureOptions options;
        TextureFormat format = TextureFormat::Rgba;
    };
    /// Packed textures, one for each form, whose pictures `make` gives together in their order: the first of them to
    /// unpack runs it and the others take theirs. `prepareTogether` makes them on one worker.
    static std::vector<Asset<Texture>> createPackedTogether(std::span<const Later> forms,
                                                            std::function<std::vector<Image>()> make);
    /// Keeps the pixels squeezed by DEFLATE until they are first wanted: painted pictures, mostly runs of one colour,
    /// shrink to a small part of their size.
    static Asset<Texture> createSqueezed(const Image& image, TextureOptions options = {});
    static Asset<Texture> createSqueezed(Image::Squeezed squeezed, TextureOptions options = {},
                                         TextureFormat format = TextureFormat::Rgba);
    /// A texture of compressed blocks, as `TextureCompression` makes them; `bytes()` holds them until the upload. With
    /// `mipmaps` the blocks may hold every level in turn, and the texture keeps them; else it has none.
    static Asset<Texture> createBlocks(int width, int height, TextureFormat format, std::vector<uint8_t> blocks,
                                       TextureOptions options = {});
    /// The chip's own texels of a picture that nothing edits, in `Rgb565` or `Rgb5A1`, with every smaller level when
    /// `mipmaps` (each from the full bytes, as the upload makes them). Made on any thread, so that the first draw of a
    /// large picture copies it once, where narrowing it there held the picture, its narrowed copy and a level at once.
    struct Narrowed {
        int width = 0;
        int height = 0;
        TextureFormat format = TextureFormat::Rgb565;
        bool mipmaps = true;
        std::vector<uint8_t> texels; ///< Every level in turn, largest first.
    };
    static Narrowed narrow(const Image& image, TextureFormat format, bool mipmaps = true);
    /// Lets its texels go once the chip has them, whatever `keepPixels` says; `image()` reads empty throughout.
    explicit Texture(Narrowed narrowed, TextureOptions options = {});
    /// A narrowed texture of a known size whose texels are made only when first wanted: by the first draw, or on a
    /// worker after `prepare`. For a large picture that nothing reads but the draws, which may come late or never.
    /// `narrow` gives texels of that size and format, with levels as `options.mipmaps` says.
    using Narrow = std::function<Narrowed()>;
    static Asset<Texture> createNarrowedLater(int width, int height, TextureFormat format, Narrow narrow,
                                              TextureOptions options = {});

    /// Loads a resource; a missing one gives a warning, once, and a magenta chequer.
    static Asset<Texture> require(std::string_view path);
    static Asset<Texture> white();
    static Asset<Texture> black();

    int width() const { return m_width; }
    int height() const { return m_height; }
    TextureFormat format() const { return m_format; }

    const TextureOptions& options() const { return m_options; }
    void setOptions(TextureOptions options) { m_options = options; }
    void setFilter(TextureFilter filter) { m_options.filter = filter; }
    void setWrap(TextureWrap wrap) { m_options.wrap = wrap; }

    /// Starts unpacking a packed texture on a worker, for its first draw to find it done. Does nothing otherwise, or
    /// once it has begun.
    void prepare() const;
    /// Unpacks these in turn on one worker, for pictures that one piece of work makes together: the first to unpack
    /// makes them all, and the others take theirs.
    static void prepareTogether(std::span<const Asset<Texture>> textures);
    bool isPacked() const { return m_packed != nullptr; }
    bool isStreamed() const { return m_streamed != nullptr; }
    /// The renderer's: a streamed texture's levels and what the streamer knows of them.
    StreamedLevels& streamedLevels() const { return *m_streamed; }
    const std::shared_ptr<StreamedLevels>& sharedStreamedLevels() const { return m_streamed; }

    /// The pixels of a texture that an image fills; empty for other formats, for render textures, while packed and
    /// once let go.
    const Image& image() const { return m_image; }
    /// Unpacks a packed texture. Throws once the pixels have been let go.
    Image& editImage();
    /// May change the size. A texture that an image fills keeps its format.
    void setImage(Image image);
    void setPixel(int x, int y, Color32 color) { editImage().at(x, y) = color; }

    /// The pixels of a `Single` texture, the blocks of a compressed one or the texels of a narrowed one; empty once
    /// let go.
    std::span<const uint8_t> bytes() const { return m_bytes; }
    /// Writes a block of a `Single` texture, bottom row first. Only the rows touched are sent again; once the pixels
    /// are let go, only the block is, and it is kept just until then.
    void setBytes(int x, int y, int width, int height, std::span<const uint8_t> bytes);

protected:
    struct NoPixels {};
    Texture(NoPixels, int width, int height, TextureOptions options, TextureFormat format);

private:
    friend class gl::TextureObject;
    friend class TextureStreamer;
    struct Unpacking;

    /// Gives a packed texture its pixels, waiting for a worker that is at it.
    void unpack() const;
    void markRows(int first, int end);
    /// After a whole upload, unless the options keep them.
    void releasePixels() const;

    int m_width = 0;
    int m_height = 0;
    TextureFormat m_format = TextureFormat::Rgba;
    TextureOptions m_options;
    mutable Image m_image; ///< Let go by the upload, which sees only a const texture.
    mutable bool m_pixelsReleased = false;
    mutable std::vector<uint8_t> m_bytes; ///< Let go as `m_image` is.
    struct Block {
        int x, y, width, height;
        std::vector<uint8_t> bytes;
    };
    mutable std::vector<Block> m_blocks; ///< Written after `m_bytes` was let go, for the chip to take.
    mutable int m_staleFirst = 0;        ///< The rows that the chip has not seen.
    mutable int m_staleEnd = 0;
    mutable std::shared_ptr<gl::TextureObject> m_object;
    mutable std::shared_ptr<Unpacking> m_packed; ///< Shared with the worker that unpacks it.
    /// Shared with the workers that squeeze and unsqueeze levels; made by the unpacking of a packed one.
    mutable std::shared_ptr<StreamedLevels> m_streamed;
};

} // namespace engine
