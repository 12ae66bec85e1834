/*
 * Turns pictures into ETC2 blocks of 4 x 4 texels in 8 bytes, and back into pictures. The encoder
 * splits a block into two halves both ways, gives each half a base colour near its average, tries
 * every modifier table on it and keeps the split with the smaller squared error. Blocks are
 * encoded a row at a time, and for a picture with levels the rows of all the levels are shared out
 * over the jobs together. The decoder reads the same bit layout, so a change to one side must be
 * made to the other.
 */
#include "engine/render/TextureCompression.h"

#include "engine/core/Jobs.h"
#include "engine/render/detail/TexelPacking.h"

#include <array>
#include <bit>
#include <limits>

namespace engine::TextureCompression {
namespace {

// The modifier tables that every decoder holds.
constexpr std::array<std::array<int, 2>, 8> kTables = {
    {{2, 8}, {5, 17}, {9, 29}, {13, 42}, {18, 60}, {24, 80}, {33, 106}, {47, 183}}};

int clampByte(int value) {
    return std::clamp(value, 0, 255);
}

/// A pixel's two index bits pick the small or large modifier, added or taken away.
int modifier(int table, int index) {
    // Bit 0 picks the size and bit 1 the sign: in table 1, index 1 gives 17 and index 3 gives -17.
    const int size = kTables[size_t(table)][index & 1];
    return index & 2 ? -size : size;
}

// What was chosen for one half of a block. `indices` follows the order of `halfOf`, not the
// block's own order, and `error` is the sum of squared differences over its eight texels.
struct Half {
    std::array<int, 3> base{};
    int table = 0;
    std::array<int, 8> indices{};
    int64_t error = 0;
};

using Texels = std::array<std::array<int, 3>, 16>; // in block order: index = x * 4 + y

/// The texels of one half: the left and right columns, or the lower and upper rows when flipped.
std::array<int, 8> halfOf(bool flip, int half) {
    // Unflipped, half 1 is texels 8 to 15; flipped, it is 2, 3, 6, 7, 10, 11, 14 and 15. Either
    // way there are eight, in rising order.
    std::array<int, 8> texels{};
    int n = 0;
    for (int x = 0; x < 4; ++x)
        for (int y = 0; y < 4; ++y)
            if ((flip ? y / 2 : x / 2) == half) texels[size_t(n++)] = x * 4 + y;
    return texels;
}

// Tries all eight tables and, for each texel, all four modifiers. `half.base` must be set before
// the call, to the colour as the decoder will expand it, or the error would be measured against a
// colour that is never shown. On a tie the earlier table or index stays.
void fitTable(const Texels& texels, const std::array<int, 8>& which, Half& half) {
    half.error = std::numeric_limits<int64_t>::max();
    for (int table = 0; table < 8; ++table) {
        int64_t total = 0;
        std::array<int, 8> indices{};
        for (size_t i = 0; i < 8; ++i) {
            const auto& texel = texels[size_t(which[i])];
            int64_t best = std::numeric_limits<int64_t>::max();
            for (int index = 0; index < 4; ++index) {
                const int shift = modifier(table, index);
                int64_t error = 0;
                for (int c = 0; c < 3; ++c) {
                    // Clamped as the decoder clamps, so a shift past 0 or 255 costs no more than
                    // the colour really shown.
                    const int difference = clampByte(half.base[size_t(c)] + shift) - texel[size_t(c)];
                    error += difference * difference;
                }
                if (error < best) {
                    best = error;
                    indices[i] = index;
                }
            }
            total += best;
        }
        if (total < half.error) {
            half.error = total;
            half.table = table;
            half.indices = indices;
        }
    }
}

std::array<int, 3> average(const Texels& texels, const std::array<int, 8>& which) {
    std::array<int, 3> sum{};
    for (const int texel : which)
        for (int c = 0; c < 3; ++c) sum[size_t(c)] += texels[size_t(texel)][size_t(c)];
    // Adding 4 rounds to the nearest: a sum of 20 over eight texels, 2.5 each, gives 3.
    for (int& channel : sum) channel = (channel + 4) / 8;
    return sum;
}

struct Block {
    uint64_t bits = 0;
    int64_t error = std::numeric_limits<int64_t>::max();
};

// The index bits lie in two planes: the sign bits in bits 16 to 31 and the size bits in bits 0 to
// 15, each at its texel's number. Index 2 at texel 5 sets bit 21 alone.
uint64_t packIndices(bool flip, const Half& first, const Half& second) {
    uint64_t low = 0, high = 0;
    for (int half = 0; half < 2; ++half) {
        const std::array<int, 8> which = halfOf(flip, half);
        const Half& fit = half == 0 ? first : second;
        for (size_t i = 0; i < 8; ++i) {
            const int texel = which[i];
            high |= uint64_t((fit.indices[i] >> 1) & 1) << texel;
            low |= uint64_t(fit.indices[i] & 1) << texel;
        }
    }
    return high << 16 | low;
}

/// Both halves' colours at 5 bits with a difference of -4..3, else each at 4 bits.
Block encodeWithFlip(const Texels& texels, bool flip) {
    Block block;
    const std::array<int, 8> halves[2] = {halfOf(flip, 0), halfOf(flip, 1)};
    const std::array<int, 3> averages[2] = {average(texels, halves[0]), average(texels, halves[1])};

    std::array<int, 3> five[2];
    bool near = true;
    // Scaled to 0..31 with rounding: 255 becomes 31 and 128 becomes 16.
    for (int h = 0; h < 2; ++h)
        for (int c = 0; c < 3; ++c) five[h][size_t(c)] = (averages[h][size_t(c)] * 31 + 127) / 255;
    // One channel out of range is enough to send the whole block to the 4-bit form, since the form
    // is chosen by a single bit.
    for (int c = 0; c < 3; ++c) {
        const int difference = five[1][size_t(c)] - five[0][size_t(c)];
        near = near && difference >= -4 && difference <= 3;
    }
    Half fits[2];
    uint64_t header = 0;
    if (near) {
        for (int h = 0; h < 2; ++h)
            for (int c = 0; c < 3; ++c) {
                const int v = five[h][size_t(c)];
                // Widened to 8 bits by repeating the top bits at the bottom, so that 31 gives 255
                // and 16 gives 132.
                fits[h].base[size_t(c)] = v << 3 | v >> 2;
            }
        for (int c = 0; c < 3; ++c) {
            const int difference = five[1][size_t(c)] - five[0][size_t(c)];
            // The difference is stored in three bits of two's complement: -3 becomes 5, which the
            // decoder turns back by taking away 8.
            header |= uint64_t(five[0][size_t(c)] << 3 | (difference & 7)) << (56 - 8 * c);
        }
        // Marks the form with a difference; the 4-bit form leaves this bit 0.
        header |= uint64_t(1) << 33;
    } else {
        for (int h = 0; h < 2; ++h)
            for (int c = 0; c < 3; ++c) {
                const int v = (averages[h][size_t(c)] * 15 + 127) / 255;
                // Multiplying by 17 repeats the four bits: 8 gives 136 and 15 gives 255.
                fits[h].base[size_t(c)] = v * 17;
                // Each channel has a byte of its own, with the first half in the upper four bits
                // and the second in the lower.
                header |= uint64_t(v) << (60 - 8 * c - 4 * h);
            }
    }
    // Both forms have set the bases by now, which the fit depends on.
    for (int h = 0; h < 2; ++h) fitTable(texels, halves[h], fits[h]);
    header |= uint64_t(fits[0].table) << 37 | uint64_t(fits[1].table) << 34 | uint64_t(flip) << 32;
    block.bits = header | packIndices(flip, fits[0], fits[1]);
    block.error = fits[0].error + fits[1].error;
    return block;
}

/// One row of blocks of a picture whose sides are whole blocks, into `out`.
void encodeRow(const Image& image, int by, uint8_t* out) {
    Texels texels;
    for (int bx = 0; bx < image.width() / 4; ++bx) {
        for (int x = 0; x < 4; ++x)
            for (int y = 0; y < 4; ++y) {
                const Color32 c = image.at(bx * 4 + x, by * 4 + y);
                texels[size_t(x * 4 + y)] = {c.r, c.g, c.b};
            }
        const Block side = encodeWithFlip(texels, false);
        const Block stacked = encodeWithFlip(texels, true);
        // Equal errors go to the halves side by side, so the output is the same from run to run.
        const uint64_t bits = stacked.error < side.error ? stacked.bits : side.bits;
        // Written highest byte first by shifting, so the order does not depend on the processor's
        // own.
        for (int i = 0; i < 8; ++i) out[bx * 8 + i] = uint8_t(bits >> (56 - 8 * i));
    }
}

// Sides are rounded up to whole blocks, so a level of 2 x 1 still takes 8 bytes.
size_t levelBytes(int width, int height) {
    return static_cast<size_t>((width + 3) / 4) * ((height + 3) / 4) * 8;
}

/// A small level grown to whole blocks by repeating its last column and row; the chip reads only its own texels.
Image padded(const Image& level) {
    Image whole((level.width() + 3) / 4 * 4, (level.height() + 3) / 4 * 4);
    for (int y = 0; y < whole.height(); ++y)
        for (int x = 0; x < whole.width(); ++x)
            whole.at(x, y) = level.at(std::min(x, level.width() - 1), std::min(y, level.height() - 1));
    return whole;
}

} // namespace

bool fits(int width, int height) {
    return width > 0 && height > 0 && width % 4 == 0 && height % 4 == 0;
}

std::vector<uint8_t> encodeEtc2Rgb(const Image& image) {
    if (!fits(image.width(), image.height())) return {};
    const int across = image.width() / 4, up = image.height() / 4;
    std::vector<uint8_t> blocks(static_cast<size_t>(across) * up * 8);
    // Each row of blocks has its own stretch of the output, so rows do not depend on one another.
    for (int by = 0; by < up; ++by) encodeRow(image, by, blocks.data() + static_cast<size_t>(by) * across * 8);
    return blocks;
}

size_t bytesWithLevels(int width, int height) {
    if (width <= 0 || height <= 0) return 0;
    size_t total = 0;
    // Levels run until the longer side is 1. For 16 x 4 that is five: 16 x 4, 8 x 2, 4 x 1, 2 x 1
    // and 1 x 1, of 32, 16, 8, 8 and 8 bytes, 72 in all. `createBlocks` compares with this sum to
    // tell whether blocks come with their levels.
    const int levels = static_cast<int>(std::bit_width(static_cast<unsigned>(std::max(width, height))));
    for (int level = 0; level < levels; ++level)
        total += levelBytes(std::max(1, width >> level), std::max(1, height >> level));
    return total;
}

std::vector<uint8_t> encodeEtc2RgbLevels(const Image& image) {
    if (!fits(image.width(), image.height())) return {};
    // Sized once at the start, because the rows below hold pointers into it.
    std::vector<uint8_t> blocks(bytesWithLevels(image.width(), image.height()));
    // Each level's rows of blocks, wherever they fall in the whole, so that all of them share the cores at once.
    struct Row {
        const Image* level;
        int row;
        uint8_t* out;
    };
    std::vector<Image> levels{image};
    while (levels.back().width() > 1 || levels.back().height() > 1) levels.push_back(halved(levels.back()));
    // Padding waits until all the levels are made. Padded earlier, the repeated texels would be
    // averaged into the smaller levels, and a side brought back to 4 would keep the halving from
    // ever reaching 1.
    for (Image& level : levels)
        if (!fits(level.width(), level.height())) level = padded(level);
    std::vector<Row> rows;
    size_t offset = 0;
    // The rows point at the images in `levels`, so that vector must not grow from here on.
    for (const Image& level : levels) {
        const int across = level.width() / 4;
        for (int by = 0; by < level.height() / 4; ++by)
            rows.push_back({&level, by, blocks.data() + offset + static_cast<size_t>(by) * across * 8});
        offset += static_cast<size_t>(across) * (level.height() / 4) * 8;
    }
    // The rows and images are reached by reference, so this relies on `parallelFor` returning
    // after all of them are done. The rows write to separate bytes and need no lock.
    Jobs::parallelFor(static_cast<int>(rows.size()),
                      [&](int i) { encodeRow(*rows[size_t(i)].level, rows[size_t(i)].row, rows[size_t(i)].out); });
    return blocks;
}

Image decodeEtc2Rgb(std::span<const uint8_t> blocks, int width, int height) {
    // Takes one level alone: blocks with their smaller levels are longer than this and give an
    // empty image.
    if (!fits(width, height) || blocks.size() != static_cast<size_t>(width) * height / 2) return {};
    Image image(width, height);
    const int across = width / 4;
    for (size_t b = 0; b < blocks.size() / 8; ++b) {
        uint64_t bits = 0;
        for (int i = 0; i < 8; ++i) bits = bits << 8 | blocks[b * 8 + size_t(i)];
        const bool differential = (bits >> 33) & 1, flip = (bits >> 32) & 1;
        std::array<int, 3> bases[2];
        for (int c = 0; c < 3; ++c) {
            const int shift = 56 - 8 * c;
            if (differential) {
                const int first = int(bits >> (shift + 3)) & 31;
                int difference = int(bits >> shift) & 7;
                if (difference >= 4) difference -= 8;
                // Blocks from `encodeWithFlip` stay within 0..31 here, as the second colour was
                // itself a 5-bit value before the difference was taken.
                const int second = std::clamp(first + difference, 0, 31);
                bases[0][size_t(c)] = first << 3 | first >> 2;
                bases[1][size_t(c)] = second << 3 | second >> 2;
            } else {
                bases[0][size_t(c)] = int(bits >> (shift + 4) & 15) * 17;
                bases[1][size_t(c)] = int(bits >> shift & 15) * 17;
            }
        }
        const int tables[2] = {int(bits >> 37) & 7, int(bits >> 34) & 7};
        const int bx = int(b) % across, by = int(b) / across;
        for (int x = 0; x < 4; ++x) {
            for (int y = 0; y < 4; ++y) {
                const int texel = x * 4 + y;
                // Joins the two planes again: the sign bit from the upper sixteen and the size bit
                // from the lower.
                const int index = int((bits >> (16 + texel)) & 1) << 1 | int((bits >> texel) & 1);
                const int half = flip ? y / 2 : x / 2;
                const int shift = modifier(tables[half], index);
                image.at(bx * 4 + x, by * 4 + y) =
                    Color32(uint8_t(clampByte(bases[half][0] + shift)), uint8_t(clampByte(bases[half][1] + shift)),
                            uint8_t(clampByte(bases[half][2] + shift)), 255);
            }
        }
    }
    return image;
}

Asset<Texture> compress(const Image& image, TextureOptions options) {
    if (!fits(image.width(), image.height())) return {};
    // There is one level of blocks here, so the options must not claim more.
    options.mipmaps = false;
    return Texture::createBlocks(image.width(), image.height(), TextureFormat::Etc2Rgb, encodeEtc2Rgb(image), options);
}

Asset<Texture> compressWithLevels(const Image& image, TextureOptions options) {
    if (!fits(image.width(), image.height())) return {};
    // Set whatever the caller asked, or `createBlocks` would expect the first level alone and
    // throw at the longer data.
    options.mipmaps = true;
    return Texture::createBlocks(image.width(), image.height(), TextureFormat::Etc2Rgb, encodeEtc2RgbLevels(image),
                                 options);
}

} // namespace engine::TextureCompression
