/*
 * Checks the ETC2 encoder by decoding its blocks again and measuring how far the colours have
 * moved, and pins the sizes that come with 4 by 4 texel blocks of 8 bytes, half a byte a texel.
 * Pictures are built so that the right answer is known beforehand: gradients, flat colours and
 * hard edges. The rest covers what is refused, as sizes that do not divide into blocks or data of
 * the wrong length, and how a chain of smaller levels is laid out in one run of bytes.
 */
#include "support/EngineTest.h"

#include "engine/render/TextureCompression.h"

namespace {

using namespace engine;

class TextureCompressionTest : public EngineTest {};

/// The mean and the largest difference of any channel between two pictures of one size.
std::pair<double, int> Difference(const Image& a, const Image& b) {
    // Both pictures need the same number of pixels, and at least one. Alpha is not compared.
    double total = 0;
    int largest = 0;
    for (size_t i = 0; i < a.pixels().size(); ++i) {
        const Color32 p = a.pixels()[i], q = b.pixels()[i];
        // Channels are widened to int before subtracting, so a difference may be negative; the
        // absolute value is taken below.
        for (const int d : {p.r - q.r, p.g - q.g, p.b - q.b}) {
            total += std::abs(d);
            largest = std::max(largest, std::abs(d));
        }
    }
    return {total / (3.0 * a.pixels().size()), largest};
}

TEST_F(TextureCompressionTest, BlocksDecodeCloseToThePictureTheyCameFrom) {
    Image picture(64, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) picture.at(x, y) = Color32(x * 4, y * 8, 40 + x * 2 + y * 3, 255);
    // A flat patch and a hard edge, as clothes have.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) picture.at(x, y) = Color32(x < 6 ? 30 : 220, 60, 90, 255);

    const std::vector<uint8_t> blocks = TextureCompression::encodeEtc2Rgb(picture);
    // 64 * 32 texels make 128 blocks of 8 bytes, 1024 in all.
    ASSERT_EQ(blocks.size(), 64u * 32 / 2);
    const Image back = TextureCompression::decodeEtc2Rgb(blocks, 64, 32);
    ASSERT_EQ(back.width(), 64);
    const auto [mean, largest] = Difference(picture, back);
    EXPECT_LT(mean, 3) << "largest " << largest;
    EXPECT_LE(std::abs(back.at(2, 2).r - 30), 8) << "each half of a block keeps its own colour";
    EXPECT_LE(std::abs(back.at(12, 2).r - 220), 8);
    EXPECT_EQ(back.at(12, 2).a, 255);

    // Even one flat colour is not exact, since a block stores its base colour in fewer bits than 8
    // a channel.
    Image flat(8, 8, Color32(123, 45, 210, 255));
    const Image flatBack = TextureCompression::decodeEtc2Rgb(TextureCompression::encodeEtc2Rgb(flat), 8, 8);
    EXPECT_LE(Difference(flat, flatBack).second, 6);
}

TEST_F(TextureCompressionTest, OnlyWholeBlocksAreCompressed) {
    EXPECT_TRUE(TextureCompression::fits(1024, 1024));
    EXPECT_FALSE(TextureCompression::fits(1023, 1024));
    EXPECT_FALSE(TextureCompression::compress(Image(1023, 1024)));
    EXPECT_TRUE(TextureCompression::encodeEtc2Rgb(Image(6, 8)).empty());
    // 8 by 8 needs four blocks, 32 bytes, and gets 8.
    EXPECT_TRUE(TextureCompression::decodeEtc2Rgb(std::vector<uint8_t>(8), 8, 8).empty()) << "too few blocks";

    const Asset<Texture> texture = TextureCompression::compress(Image(16, 8, Color32(10, 20, 30, 255)));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->format(), TextureFormat::Etc2Rgb);
    EXPECT_EQ(texture->bytes().size(), 16u * 8 / 2);
    EXPECT_FALSE(texture->options().mipmaps);
    // 16 by 8 needs 64 bytes. Here a wrong length throws, where the encoder and decoder return
    // something empty.
    EXPECT_THROW(Texture::createBlocks(16, 8, TextureFormat::Etc2Rgb, std::vector<uint8_t>(10)), std::invalid_argument);
}

TEST_F(TextureCompressionTest, LevelsRunDownToOneTexelEachTheMeanOfTheOneAbove) {
    // Levels under 4 texels a side fill whole blocks, as the chip reads them: 8 by 2 takes two, 4 by 1 one.
    EXPECT_EQ(TextureCompression::bytesWithLevels(32, 8), size_t(32 * 8 / 2 + 16 * 4 / 2 + 16 + 8 + 8 + 8));
    Image picture(32, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 32; ++x) picture.at(x, y) = x < 16 ? Color32(200, 40, 40, 255) : Color32(40, 40, 200, 255);
    const std::vector<uint8_t> blocks = TextureCompression::encodeEtc2RgbLevels(picture);
    ASSERT_EQ(blocks.size(), TextureCompression::bytesWithLevels(32, 8));
    // Levels lie one after another, finest first: bytes 0 to 127 are the picture, the next 32 the
    // level of 16 by 4.
    const Image top = TextureCompression::decodeEtc2Rgb(std::span(blocks).first(128), 32, 8);
    EXPECT_LT(Difference(picture, top).first, 3) << "the first level is the picture itself";
    const Image second = TextureCompression::decodeEtc2Rgb(std::span(blocks).subspan(128, 32), 16, 4);
    // The colours now meet at x = 8, a block's border, so both halves stay pure.
    EXPECT_LE(std::abs(second.at(2, 2).r - 200), 8);
    EXPECT_LE(std::abs(second.at(13, 2).b - 200), 8);
    // The last level, one texel in a block of its own, is the mean of both halves.
    const Image last = TextureCompression::decodeEtc2Rgb(std::span(blocks).last(8), 4, 4);
    // Only the first texel of the block means anything: (200 + 40) / 2 = 120, in red as in blue.
    EXPECT_LE(std::abs(last.at(0, 0).r - 120), 10);
    EXPECT_LE(std::abs(last.at(0, 0).b - 120), 10);

    const Asset<Texture> texture = TextureCompression::compressWithLevels(picture, {.mipmaps = false});
    ASSERT_TRUE(texture);
    EXPECT_TRUE(texture->options().mipmaps) << "it brings its levels whatever the options said";
    EXPECT_EQ(texture->bytes().size(), blocks.size());
    EXPECT_FALSE(TextureCompression::compressWithLevels(Image(30, 8)));
    // 128 bytes are the first level alone; the whole chain would take 200.
    EXPECT_FALSE(Texture::createBlocks(32, 8, TextureFormat::Etc2Rgb, std::vector<uint8_t>(128))->options().mipmaps)
        << "a single level has no others, even when mipmaps were asked for";
}

} // namespace
