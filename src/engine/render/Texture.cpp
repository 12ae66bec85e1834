/*
 * Holds a texture's pixels on the processor's side until the graphics chip takes them. They live
 * as a picture, as raw bytes or as streamed levels, and a packed texture starts with none of
 * these, just a function that makes them. That function runs once, on a worker or on the thread
 * that needs the pixels, and `unpack` then moves its result into the matching member. Edits widen
 * one range of stale rows, which tells the upload what to send. After the upload the pixels may be
 * let go, and a flag remembers that so that later edits are refused or queued as blocks.
 */
#include "engine/render/Texture.h"

#include "engine/core/Heap.h"
#include "engine/core/Jobs.h"
#include "engine/core/Log.h"
#include "engine/platform/SpillFile.h"
#include "engine/render/TextureCompression.h"

#include "engine/render/detail/StreamedLevels.h"
#include "engine/render/detail/TexelPacking.h"
#include "engine/render/detail/TextureStreamer.h"
#include "engine/render/detail/WarnOnce.h"
#include "engine/scene/Resources.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <variant>

namespace engine {
namespace {

// The formats whose texels can be made from an image's colours. The constructors and factories
// that take pictures refuse other formats, and `setImage` falls back to `Rgba`.
bool fromImage(TextureFormat format) {
    return format == TextureFormat::Rgba || format == TextureFormat::Pair || format == TextureFormat::Rgb565 ||
           format == TextureFormat::Rgb5A1;
}

Asset<Texture> chequer() {
    constexpr int kSquares = 8;
    Image image(kSquares, kSquares);
    for (int y = 0; y < kSquares; ++y)
        for (int x = 0; x < kSquares; ++x) image.at(x, y) = (x + y) % 2 == 0 ? Color::magenta() : Color::black();
    // Nearest filtering keeps the eight squares a side sharp however far they are stretched.
    return Texture::create(std::move(image), {.filter = TextureFilter::Nearest, .mipmaps = false});
}

} // namespace

/// Made once: by the first to ask, the worker that `prepare` started or the thread that draws. Holds a picture, the
/// chip's texels of a narrowed one, or a streamed one's levels.
struct Texture::Unpacking {
    using Made = std::variant<Image, Narrowed, std::shared_ptr<StreamedLevels>>;
    using Make = std::function<Result<Made>()>;

    explicit Unpacking(Make unpack) : unpack(std::move(unpack)) {}

    /// On a worker: does nothing once another thread has begun.
    void run() {
        {
            const std::scoped_lock lock(mutex);
            if (started) return;
            started = true;
        }
        // Made outside the lock, so a thread that calls `take` meanwhile gets to its wait on
        // `finished` instead of being stuck at the mutex.
        Result<Made> made = make();
        const std::scoped_lock lock(mutex);
        result = std::move(made);
        finished.notify_all();
    }

    // Whoever sets `started` first does the work. If no worker has begun, the caller makes the
    // pixels itself rather than wait for a queued job; otherwise it sleeps until the worker has
    // stored its result. The result is moved out, so this may be called once for each object,
    // which `unpack` ensures by giving up its pointer first.
    Result<Made> take() {
        std::unique_lock lock(mutex);
        if (!std::exchange(started, true)) {
            // With `started` set, a worker that arrives from now on returns at once, so the lock
            // need not be held through the work.
            lock.unlock();
            return make();
        }
        finished.wait(lock, [&] { return result.has_value(); });
        return *std::move(result);
    }

    // Turns an exception into a failure. Without this, a throwing function on a worker would leave
    // `result` unset and a thread waiting in `take` would never wake.
    Result<Made> make() const {
        try {
            return unpack();
        } catch (const std::exception& error) {
            return Failure{error.what()};
        }
    }

    const Make unpack;
    std::atomic<bool> asked = false; ///< By `prepare`, which starts one worker.
    std::mutex mutex;
    std::condition_variable finished;
    bool started = false;
    std::optional<Result<Made>> result;
};

Texture::Texture(Image image, TextureOptions options, TextureFormat format) : m_options(options) {
    // Checked before `setImage`, which would quietly change such a format to `Rgba` instead of
    // refusing it.
    if (!fromImage(format)) throw std::invalid_argument("an image cannot fill a texture of that format");
    m_format = format;
    setImage(std::move(image));
}

Texture::Narrowed Texture::narrow(const Image& image, TextureFormat format, bool mipmaps) {
    if (format != TextureFormat::Rgb565 && format != TextureFormat::Rgb5A1)
        throw std::invalid_argument("only five- and six-bit texels are narrowed ahead");
    if (image.empty()) throw std::invalid_argument("a texture needs at least one pixel");
    Narrowed narrowed{image.width(), image.height(), format, mipmaps, chipTexels(image.pixels(), format)};
    const int levels = mipmaps ? levelCount(image.width(), image.height()) : 1;
    Image level;
    for (int index = 1; index < levels; ++index) {
        // The next level is halved from the full colours of the one before, not from its narrowed
        // texels, so the loss of narrowing does not add up from level to level.
        level = halved(index == 1 ? image : level);
        const std::vector<uint8_t> texels = chipTexels(level.pixels(), format);
        narrowed.texels.insert(narrowed.texels.end(), texels.begin(), texels.end());
    }
    return narrowed;
}

// The size and format are read here before the texels are moved out below. The levels are already
// made, so `mipmaps` follows the narrowed data and not the caller's options, and there is no
// picture left to keep or stream.
Texture::Texture(Narrowed narrowed, TextureOptions options)
    : Texture(NoPixels{}, narrowed.width, narrowed.height, options, narrowed.format) {
    if (narrowed.format != TextureFormat::Rgb565 && narrowed.format != TextureFormat::Rgb5A1)
        throw std::invalid_argument("only five- and six-bit texels are narrowed ahead");
    m_options.mipmaps = narrowed.mipmaps;
    m_options.keepPixels = false;
    m_options.streamed = false;
    m_bytes = std::move(narrowed.texels);
    markRows(0, m_height);
}

Texture::Texture(int width, int height, TextureOptions options, TextureFormat format)
    : Texture(NoPixels{}, width, height, options, format) {
    // A `Single` texture lives in `m_bytes`, one byte a pixel; the others that start clear live in
    // `m_image`.
    if (format == TextureFormat::Single)
        m_bytes.resize(static_cast<size_t>(width) * height);
    else
        m_image = Image(width, height);
    markRows(0, height);
}

Texture::Texture(NoPixels, int width, int height, TextureOptions options, TextureFormat format)
    : m_width(width), m_height(height), m_format(format), m_options(options) {
    if (width <= 0 || height <= 0) throw std::invalid_argument("a texture needs at least one pixel");
}

// The streamer was told of this texture when its levels were made, so it must forget it before the
// object goes.
Texture::~Texture() {
    if (m_streamed) TextureStreamer::remove(*this);
}

Asset<Texture> Texture::create(Image image, TextureOptions options, TextureFormat format) {
    return makeAsset<Texture>(std::move(image), options, format);
}

Asset<Texture> Texture::create(int width, int height, TextureOptions options, TextureFormat format) {
    return makeAsset<Texture>(width, height, options, format);
}

Asset<Texture> Texture::createBlocks(int width, int height, TextureFormat format, std::vector<uint8_t> blocks,
                                     TextureOptions options) {
    if (format != TextureFormat::Etc2Rgb) throw std::invalid_argument("not a format of blocks");
    if (width % 4 != 0 || height % 4 != 0) throw std::invalid_argument("blocks need sides of multiples of 4");
    // The chip cannot make the levels of compressed blocks: they come with them, or there are none.
    const bool levels = options.mipmaps && blocks.size() == TextureCompression::bytesWithLevels(width, height);
    // Blocks take half a byte a texel. An 8 x 8 texture needs 32 bytes alone, or 32 + 8 + 8 + 8 =
    // 56 with its levels, since the 2 x 2 and 1 x 1 levels still fill a block each. With `mipmaps`
    // asked for but just 32 bytes given, it is accepted without levels.
    if (!levels && blocks.size() != static_cast<size_t>(width) * height / 2)
        throw std::invalid_argument("the blocks do not fill the texture");
    options.mipmaps = levels;
    options.streamed = false;
    const Asset<Texture> texture = new Texture(NoPixels{}, width, height, options, format);
    texture->m_bytes = std::move(blocks);
    texture->markRows(0, height);
    return texture;
}

Asset<Texture> Texture::createPacked(int width, int height, Unpack unpack, TextureOptions options,
                                     TextureFormat format) {
    if (!fromImage(format)) throw std::invalid_argument("an image cannot fill a texture of that format");
    const Asset<Texture> texture = new Texture(NoPixels{}, width, height, options, format);
    // Streaming needs levels to choose from and lets the pixels go, so it gives way when mipmaps
    // are off or the pixels are to be kept.
    const bool streamed = options.streamed && options.mipmaps && !options.keepPixels;
    texture->m_packed =
        std::make_shared<Unpacking>([unpack = std::move(unpack), streamed, format]() -> Result<Unpacking::Made> {
            Result<Image> image = unpack();
            if (!image) return Failure{image.error()};
            // An empty picture is passed on as it is, for `unpack` to find that its size does not
            // match, rather than used to build levels.
            if (!streamed || image->empty()) return Unpacking::Made(*std::move(image));
            auto levels = std::make_shared<StreamedLevels>(*image, format);
            Heap::noteFreed(int64_t(image->pixels().size_bytes()));
            return Unpacking::Made(std::move(levels));
        });
    texture->markRows(0, height);
    return texture;
}

std::vector<Asset<Texture>> Texture::createPackedTogether(std::span<const Later> forms,
                                                          std::function<std::vector<Image>()> make) {
    // Shared by the unpacking functions of all the textures, and so alive until the last of them
    // is gone.
    struct Together {
        std::mutex mutex;
        std::function<std::vector<Image>()> make;
        std::vector<std::optional<Image>> pictures;

        Result<Image> take(size_t index) {
            // Held while `make` runs: a second texture that asks meanwhile waits here and then
            // finds its picture ready.
            const std::scoped_lock lock(mutex);
            // `make` is emptied before it is called, so it runs once even if it throws. After a
            // throw the list stays empty and the other textures fail with the message below.
            if (make)
                for (Image& picture : std::exchange(make, nullptr)()) pictures.emplace_back(std::move(picture));
            if (index >= pictures.size() || !pictures[index]) return Failure{"its picture did not come out"};
            // Each picture is handed out once and its slot emptied, so its pixels do not linger
            // here after its texture has them. Fewer pictures than forms is a failure for the
            // textures left over, not for the rest.
            return *std::exchange(pictures[index], std::nullopt);
        }
    };
    const auto together = std::make_shared<Together>();
    together->make = std::move(make);
    std::vector<Asset<Texture>> textures;
    for (size_t index = 0; index < forms.size(); ++index) {
        const Later& form = forms[index];
        textures.push_back(createPacked(
            form.width, form.height, [together, index] { return together->take(index); }, form.options, form.format));
    }
    return textures;
}

// The size, format and levels are promised here and checked when the texels arrive; if `narrow`
// gives others, `unpack` puts a plain magenta picture in their place.
Asset<Texture> Texture::createNarrowedLater(int width, int height, TextureFormat format, Narrow narrow,
                                            TextureOptions options) {
    if (format != TextureFormat::Rgb565 && format != TextureFormat::Rgb5A1)
        throw std::invalid_argument("only five- and six-bit texels are narrowed ahead");
    options.keepPixels = false;
    options.streamed = false;
    const Asset<Texture> texture = new Texture(NoPixels{}, width, height, options, format);
    texture->m_packed = std::make_shared<Unpacking>(
        [narrow = std::move(narrow)]() -> Result<Unpacking::Made> { return Unpacking::Made(narrow()); });
    texture->markRows(0, height);
    return texture;
}

Asset<Texture> Texture::createSqueezed(const Image& image, TextureOptions options) {
    if (image.empty()) throw std::invalid_argument("a texture needs at least one pixel");
    return createSqueezed(image.squeeze(), options);
}

Asset<Texture> Texture::createSqueezed(Image::Squeezed squeezed, TextureOptions options, TextureFormat format) {
    if (squeezed.width <= 0 || squeezed.height <= 0) throw std::invalid_argument("a texture needs at least one pixel");
    const int width = squeezed.width;
    const int height = squeezed.height;
    // It may wait long for its first draw, or never have one: it waits in the spill file.
    auto waiting = std::make_shared<const SpilledBytes>(std::move(squeezed.bytes));
    // The spilled bytes are held by a shared pointer because a `std::function` must be copyable;
    // its copies then read the same bytes. A failed read becomes a failure that `unpack` reports.
    const auto unpack = [width, height, waiting]() -> Result<Image> {
        std::vector<uint8_t> spilled;
        const auto bytes = waiting->view(spilled);
        if (!bytes) return Failure{"its squeezed pixels could not be read back"};
        return Image::unsqueeze(width, height, *bytes);
    };
    return createPacked(width, height, unpack, options, format);
}

Asset<Texture> Texture::require(std::string_view path) {
    if (Asset<Texture> texture = Resources::load<Texture>(path)) return texture;
    warnOnce("Missing texture '" + std::string(path) + "'");
    // A new chequer is made for each failed call, so editing one does not change another.
    return chequer();
}

Asset<Texture> Texture::white() {
    // One texture shared by every caller: an edit or a change of options through one handle shows
    // wherever it is used.
    static const Asset<Texture> texture = create(Image(1, 1, Color::white()), {.mipmaps = false});
    return texture;
}

Asset<Texture> Texture::black() {
    static const Asset<Texture> texture = create(Image(1, 1, Color::black()), {.mipmaps = false});
    return texture;
}

void Texture::prepare() const {
    // The exchange lets just the first call start a job. The job holds its own share of the
    // unpacking, so the texture may be destroyed, given another image or unpacked elsewhere before
    // the job runs.
    if (!m_packed || m_packed->asked.exchange(true)) return;
    Jobs::run([packed = m_packed] { packed->run(); });
}

void Texture::prepareTogether(std::span<const Asset<Texture>> textures) {
    std::vector<std::shared_ptr<Unpacking>> packed;
    // Null handles, textures that are not packed and those already asked for are passed over.
    for (const Asset<Texture>& texture : textures)
        if (texture && texture->m_packed && !texture->m_packed->asked.exchange(true))
            packed.push_back(texture->m_packed);
    if (packed.empty()) return;
    // One job for the whole list: with a job each, the others would hold up workers while they
    // wait for the first to make all the pictures.
    Jobs::run([packed = std::move(packed)] {
        for (const std::shared_ptr<Unpacking>& each : packed) each->run();
    });
}

void Texture::unpack() const {
    if (!m_packed) return;
    // The pointer is given up before the work, so whatever comes of it the texture is no longer
    // packed and is not unpacked twice.
    const std::shared_ptr<Unpacking> packed = std::exchange(m_packed, nullptr);
    Result<Unpacking::Made> made = packed->take();
    // The size, and for narrowed texels the format and levels too, were fixed when the texture was
    // made, and callers may have relied on them. Pixels of another shape are refused rather than
    // let the texture change under them.
    const auto fits = [&](const Unpacking::Made& pixels) {
        if (const auto* levels = std::get_if<std::shared_ptr<StreamedLevels>>(&pixels))
            return (*levels)->width(0) == m_width && (*levels)->height(0) == m_height;
        if (const Narrowed* narrowed = std::get_if<Narrowed>(&pixels))
            return narrowed->width == m_width && narrowed->height == m_height && narrowed->format == m_format &&
                   narrowed->mipmaps == m_options.mipmaps;
        return std::get<Image>(pixels).width() == m_width && std::get<Image>(pixels).height() == m_height;
    };
    if (made && fits(*made)) {
        if (Narrowed* narrowed = std::get_if<Narrowed>(&*made)) {
            m_bytes = std::move(narrowed->texels);
        } else if (auto* levels = std::get_if<std::shared_ptr<StreamedLevels>>(&*made)) {
            m_streamed = std::move(*levels);
            // Streamed levels replace the picture, so `editImage` must throw from here on.
            m_pixelsReleased = true;
            TextureStreamer::add(*this);
        } else {
            m_image = std::get<Image>(*std::move(made));
        }
    } else {
        Log::error("The picture '{}' cannot be unpacked: {}", name(),
                   made ? "its size or form changed" : made.error().c_str());
        // A failure still leaves a texture of the promised size, in a magenta that stands out, so
        // drawing can go on.
        m_image = Image(m_width, m_height, Color32(255, 0, 255, 255));
    }
    // The chip has seen none of these pixels, so all the rows are due.
    m_staleFirst = 0;
    m_staleEnd = m_height;
}

Image& Texture::editImage() {
    unpack();
    if (m_format != TextureFormat::Single && !m_bytes.empty())
        throw std::logic_error("the texture '" + name() + "' holds only its chip's texels");
    if (m_pixelsReleased) throw std::logic_error("the pixels of the texture '" + name() + "' were let go");
    // The caller writes through the reference, where no one can see which rows change, so all of
    // them are marked. The mark is made once, now: a reference kept past the next upload can be
    // written without the chip hearing of it.
    markRows(0, m_height);
    return m_image;
}

void Texture::setImage(Image image) {
    if (image.empty()) throw std::invalid_argument("a texture needs at least one pixel");
    m_width = image.width();
    m_height = image.height();
    // A `Single` or compressed texture given a picture becomes `Rgba`, as an image cannot fill its
    // old format.
    if (!fromImage(m_format)) m_format = TextureFormat::Rgba;
    // Pixels still packed belong to the old picture; dropping the pointer discards them, even if a
    // worker is making them.
    m_packed.reset();
    m_bytes.clear();
    m_staleFirst = 0;
    m_staleEnd = m_height;
    if (m_options.streamed && m_options.mipmaps && !m_options.keepPixels) {
        // A texture joins the streamer once; a later image swaps the levels of one that is already
        // there.
        const bool wasStreamed = m_streamed != nullptr;
        m_streamed = std::make_shared<StreamedLevels>(image, m_format);
        Heap::noteFreed(int64_t(image.pixels().size_bytes()));
        m_image = Image();
        m_pixelsReleased = true;
        if (!wasStreamed) TextureStreamer::add(*this);
        return;
    }
    m_image = std::move(image);
    m_pixelsReleased = false;
}

// Works in two ways. While the bytes are here the block is copied into them; once a `Single`
// texture has let them go, the block itself is queued for the chip. A block outside the texture,
// or with too few bytes, throws before anything is changed.
void Texture::setBytes(int x, int y, int width, int height, std::span<const uint8_t> bytes) {
    const bool inside = x >= 0 && y >= 0 && width >= 0 && height >= 0 && x + width <= m_width && y + height <= m_height;
    const bool letGo = m_format == TextureFormat::Single && m_pixelsReleased;
    if ((m_bytes.empty() && !letGo) || !inside || bytes.size() < static_cast<size_t>(width) * height)
        throw std::invalid_argument("the block does not fit the texture '" + name() + "'");
    if (letGo) {
        // Copied, because the caller's span need not outlive this call; bytes beyond width x
        // height are left out.
        m_blocks.push_back({x, y, width, height, {bytes.begin(), bytes.begin() + ptrdiff_t(width) * height}});
        return markRows(y, y + height);
    }
    // The source rows are packed tightly, while the texture's rows are `m_width` apart: in a
    // texture 8 wide, a block at x 3, y 2 starts at byte 2 * 8 + 3 = 19.
    for (size_t row = 0; row < static_cast<size_t>(height); ++row)
        std::copy_n(bytes.begin() + row * width, width, m_bytes.begin() + (y + row) * m_width + x);
    markRows(y, y + height);
}

void Texture::releasePixels() const {
    const bool inBytes = m_format == TextureFormat::Single || !m_bytes.empty();
    if (inBytes && !m_options.keepPixels && !m_bytes.empty()) {
        Heap::noteFreed(int64_t(m_bytes.size()));
        // Swapping with an empty vector gives the memory back, where `clear` would keep the
        // capacity.
        std::vector<uint8_t>().swap(m_bytes);
        m_pixelsReleased = true;
        return;
    }
    if (m_options.keepPixels || !fromImage(m_format) || m_image.empty()) return;
    Heap::noteFreed(int64_t(m_image.pixels().size() * sizeof(Color32)));
    m_image = Image();
    m_pixelsReleased = true;
}

// There is one range, so rows between two edits are sent as well: 2 to 5 and then 10 to 12 become
// 2 to 12. The end is one past the last row, and an empty range is replaced by the new start.
void Texture::markRows(int first, int end) {
    m_staleFirst = m_staleFirst < m_staleEnd ? std::min(m_staleFirst, first) : first;
    m_staleEnd = std::max(m_staleEnd, end);
}

} // namespace engine
