#pragma once

#include "engine/core/Result.h"
#include "engine/math/Color.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// Pixels in memory, as painted (sRGB, straight alpha). Row 0 is the bottom one. Any thread may use its own.
class Image {
public:
    /// Pictures beyond these are refused when decoding, before anything is allocated for them.
    static constexpr int kLongestSide = 16384;
    static constexpr int64_t kMostPixels = 8192 * 8192;

    Image() = default;
    Image(int width, int height, Color32 fill = Color32(0, 0, 0, 0));
    /// Throws unless there are width x height pixels.
    Image(int width, int height, std::vector<Color32> pixels);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool empty() const { return m_pixels.empty(); }

    Color32& at(int x, int y) { return m_pixels[static_cast<size_t>(y) * m_width + x]; }
    Color32 at(int x, int y) const { return m_pixels[static_cast<size_t>(y) * m_width + x]; }
    std::span<Color32> pixels() { return m_pixels; }
    std::span<const Color32> pixels() const { return m_pixels; }

    /// Bilinear, with 0..1 across the picture; outside that it repeats or keeps the edge.
    Color sample(float u, float v, bool repeat = false) const;
    /// Copies `other` with its bottom left corner at x, y; what falls outside is dropped.
    void paste(const Image& other, int x, int y);
    Image cropped(int x, int y, int width, int height) const;
    Image resized(int width, int height) const;
    /// Gives clear pixels the colour of the paint near them, so that filtering leaves no dark fringe.
    void bleedIntoClearPixels();

    /// Pixels squeezed by DEFLATE: painted pictures, mostly runs of one colour, shrink to a small part of their size.
    struct Squeezed {
        int width = 0;
        int height = 0;
        std::vector<uint8_t> bytes;
    };
    Squeezed squeeze() const;
    static Result<Image> unsqueeze(const Squeezed& squeezed);
    static Result<Image> unsqueeze(int width, int height, std::span<const uint8_t> squeezed);

    /// PNG or JPEG, told apart by content.
    static Result<Image> decode(std::span<const uint8_t> bytes);
    /// Whether decode() refused the picture for being beyond the limits above.
    static bool refusedAsTooLarge(std::string_view failure);
    /// The width and height of a PNG, from its header alone.
    static Result<std::pair<int, int>> measure(std::span<const uint8_t> bytes);
    static Result<Image> load(const std::string& file);
    /// load() and bleedIntoClearPixels(), as a picture to be drawn is read. It takes what loadBledAhead or
    /// squeezeBledAhead made of the file, if one was asked, waiting for it if need be.
    static Result<Image> loadBled(const std::string& file);
    /// Starts reading a file for loadBled on a worker, so that a picture wanted soon costs the main thread nothing.
    static void loadBledAhead(std::string file);
    /// The same, but the worker squeezes what it read, for a picture that may wait long for its first draw.
    static void squeezeBledAhead(std::string file);
    /// What squeezeBledAhead made of the file, waiting for it if need be; nothing when it was not asked for.
    static std::optional<Result<Squeezed>> takeSqueezedAhead(const std::string& file);
    /// Whether either was asked for the file and nothing has taken it yet.
    static bool isReadAhead(const std::string& file);
    Result<std::vector<uint8_t>> encodePng() const;
    Result<std::vector<uint8_t>> encodeJpeg(int quality = 75) const;
    /// JPEG when the name ends in .jpg or .jpeg, else PNG.
    Status save(const std::string& file) const;

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<Color32> m_pixels;
};

} // namespace engine
