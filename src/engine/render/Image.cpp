/*
 * Holds the work on pixels that needs no file format: sampling, copying, resizing, squeezing and
 * colouring clear pixels. resized() averages points taken by sample(), and cropped() is a paste()
 * into a fresh picture. Averages weigh colour by alpha through PaintAverage, both for resizing and
 * for the halved copies that bleedIntoClearPixels() recurses into.
 */
#include "engine/render/Image.h"

#include "engine/core/Deflate.h"

#include <algorithm>
#include <stdexcept>

namespace engine {
namespace {

size_t pixelCount(int width, int height) {
    if (width < 0 || height < 0) throw std::invalid_argument("a picture cannot have a negative size");
    // Widened before multiplying, so that the product is not worked out in int.
    return static_cast<size_t>(width) * height;
}

/// Averages colours by their alpha, so that clear pixels lend no colour.
class PaintAverage {
public:
    void add(Color color) {
        m_sum = m_sum + color.scaledRgb(color.a);
        ++m_count;
    }
    // Dividing by the summed alpha undoes the weighting, while the alpha itself is a mean over
    // every colour added. One opaque red and three clear pixels give pure red with alpha 0.25.
    Color result() const { return m_sum.a > 0 ? m_sum.scaledRgb(1 / m_sum.a).withAlpha(m_sum.a / m_count) : Color(); }

private:
    Color m_sum;
    int m_count = 0;
};

/// Halves a picture; a pixel is opaque when any paint lies under it.
Image halvedPaint(const Image& image) {
    // Rounds up so that an odd last column or row keeps a place: 5 pixels become 3, and the clamp
    // below reads pixel 4 twice for the last of them.
    Image half((image.width() + 1) / 2, (image.height() + 1) / 2);
    for (int y = 0; y < half.height(); ++y) {
        for (int x = 0; x < half.width(); ++x) {
            PaintAverage average;
            for (int corner = 0; corner < 4; ++corner) {
                const Color32 pixel = image.at(std::min(2 * x + corner % 2, image.width() - 1),
                                               std::min(2 * y + corner / 2, image.height() - 1));
                if (pixel.a > 0) average.add(pixel);
            }
            const Color paint = average.result();
            // A block without paint stays clear, which tells the next halving that it still needs
            // a colour.
            if (paint.a > 0) half.at(x, y) = paint.withAlpha(1);
        }
    }
    return half;
}

} // namespace

Image::Image(int width, int height, Color32 fill)
    : m_width(width), m_height(height), m_pixels(pixelCount(width, height), fill) {}

Image::Image(int width, int height, std::vector<Color32> pixels)
    : m_width(width), m_height(height), m_pixels(std::move(pixels)) {
    if (m_pixels.size() != pixelCount(width, height))
        throw std::invalid_argument("the pixels do not match the picture's size");
}

Color Image::sample(float u, float v, bool repeat) const {
    if (empty()) return {};
    // The index is at least -1 and at most the size, so adding the size once is enough to wrap it:
    // -1 in a row of 4 becomes 3.
    const auto fit = [repeat](int index, int size) {
        return repeat ? (index + size) % size : std::clamp(index, 0, size - 1);
    };
    const auto within = [repeat](float place) {
        if (!std::isfinite(place)) return 0.0f;
        return repeat ? math::repeat(place, 1) : math::clamp01(place);
    };
    // Pixel centres lie at half steps. In a row of 4, u = 0.5 gives x = 1.5, an even blend of
    // pixels 1 and 2; u = 0 gives -0.5, which blends pixel 0 with itself, or with pixel 3 when
    // repeating.
    const float x = within(u) * m_width - 0.5f;
    const float y = within(v) * m_height - 0.5f;
    const int left = math::floorToInt(x);
    const int bottom = math::floorToInt(y);
    const auto row = [&](int index) {
        const int line = fit(index, m_height);
        return lerp(Color(at(fit(left, m_width), line)), Color(at(fit(left + 1, m_width), line)), x - left);
    };
    return lerp(row(bottom), row(bottom + 1), y - bottom);
}

void Image::paste(const Image& other, int x, int y) {
    const int left = std::max(x, 0);
    const int right = std::min(x + other.m_width, m_width);
    if (left >= right) return;
    for (int row = std::max(y, 0); row < std::min(y + other.m_height, m_height); ++row)
        std::copy_n(&other.m_pixels[pixelCount(other.m_width, row - y) + left - x], right - left, &at(left, row));
}

Image Image::cropped(int x, int y, int width, int height) const {
    Image part(width, height);
    // The shift brings x, y to the new corner; what lies beyond this picture stays clear.
    part.paste(*this, -x, -y);
    return part;
}

Image::Squeezed Image::squeeze() const {
    // The fastest level: painted pictures are mostly runs of one colour, which it finds as well as any.
    const std::span<const Color32> pixels = this->pixels();
    return {m_width, m_height,
            Deflate::squeeze({reinterpret_cast<const std::uint8_t*>(pixels.data()), pixels.size_bytes()})};
}

Result<Image> Image::unsqueeze(const Squeezed& squeezed) {
    return unsqueeze(squeezed.width, squeezed.height, squeezed.bytes);
}

// The bytes do not carry the size, so it has to be the one they were squeezed with.
Result<Image> Image::unsqueeze(int width, int height, std::span<const uint8_t> squeezed) {
    Image image(width, height);
    const std::span<Color32> pixels = image.pixels();
    if (!Deflate::unsqueeze(squeezed, {reinterpret_cast<std::uint8_t*>(pixels.data()), pixels.size_bytes()}))
        return Failure{"its squeezed pixels are damaged"};
    return image;
}

Image Image::resized(int width, int height) const {
    Image result(width, height);
    // Also keeps a width or height of zero from the divisions below.
    if (result.empty()) return result;
    // Enough samples that shrinking skips no pixel.
    const int across = std::max(1, (m_width + width - 1) / width);
    const int up = std::max(1, (m_height + height - 1) / height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            PaintAverage average;
            for (int i = 0; i < across * up; ++i)
                average.add(
                    sample((x + (i % across + 0.5f) / across) / width, (y + (i / across + 0.5f) / up) / height));
            result.at(x, y) = average.result();
        }
    }
    return result;
}

// Works from coarse to fine: the halved copy is filled first, by the same method, and each clear
// pixel then takes the colour of the block over it. The recursion ends at a picture without clear
// pixels or of a single pixel, as in 5, 3, 2, 1.
void Image::bleedIntoClearPixels() {
    const bool anyClear = std::ranges::any_of(m_pixels, [](Color32 pixel) { return pixel.a == 0; });
    if (!anyClear || m_pixels.size() == 1) return;
    Image coarse = halvedPaint(*this);
    coarse.bleedIntoClearPixels();
    for (int y = 0; y < m_height; ++y) {
        for (int x = 0; x < m_width; ++x) {
            const Color32 nearby = coarse.at(x / 2, y / 2);
            // Alpha stays 0, so the picture looks the same until it is filtered.
            if (at(x, y).a == 0) at(x, y) = Color32(nearby.r, nearby.g, nearby.b, 0);
        }
    }
}

} // namespace engine
