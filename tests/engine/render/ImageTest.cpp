/*
 * Tests pictures on their way to and from files: encoding and decoding, refusal of cut, oversized
 * or damaged data, colour spread into clear pixels, and reading ahead on background jobs. Nearly
 * all start from the small two-coloured flag, whose halves show which way up a picture is. The
 * read-ahead test replaces a file on disk once its job is done, so the pixels returned reveal
 * whether they came from memory or from the file.
 */
#include "engine/render/Image.h"
#include "engine/core/Jobs.h"
#include "engine/platform/Files.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace engine;
using Bytes = std::vector<uint8_t>;

/// Red at the bottom, half-clear blue on top.
Image flag() {
    Image image(32, 32, Color::red());
    image.paste(Image(32, 16, Color32(0, 0, 255, 128)), 0, 16);
    return image;
}

void writeBigEndian(Bytes& bytes, size_t at, uint32_t value, int size) {
    // Puts the highest byte first, over bytes that must already exist: 60'000 is 0xEA60, so with
    // size 2 it writes 0xEA, then 0x60.
    for (int i = 0; i < size; ++i) bytes[at + i] = static_cast<uint8_t>(value >> 8 * (size - 1 - i));
}

TEST(Image, SurvivesBothFormatsTheRightWayUp) {
    const Image png = *Image::decode(*flag().encodePng());
    EXPECT_TRUE(std::ranges::equal(png.pixels(), flag().pixels()));

    const Image jpeg = *Image::decode(*flag().encodeJpeg(95));
    // JPEG loses detail and has no alpha, so only the strong channel of each half is checked. Row
    // 2 is in the red lower half and row 29 in the blue upper one; a picture read upside down
    // would swap them.
    EXPECT_GT(jpeg.at(5, 2).r, 240);
    EXPECT_GT(jpeg.at(5, 29).b, 240);
    EXPECT_FALSE(Image().encodePng());
}

TEST(Image, RefusesTruncatedFiles) {
    constexpr size_t kPngTrailer = 16; // the last checksum and the end mark, which come after every pixel
    for (const auto& [file, spare] : {std::pair(*flag().encodePng(), kPngTrailer), {*flag().encodeJpeg(), 0}})
        for (size_t length = 0; length < file.size() - spare; ++length)
            EXPECT_FALSE(Image::decode(std::span(file).first(length))) << length << " of " << file.size();
}

TEST(Image, RefusesHugeSizesBeforeAllocating) {
    Bytes png = *flag().encodePng();
    // A PNG has 8 bytes of signature, then 4 of length and 4 of type, so the width is at 16 and
    // the height at 20. Without a matching checksum at 29 the file could be refused for that
    // instead of its size.
    writeBigEndian(png, 16, 16'000, 4);
    writeBigEndian(png, 20, 16'000, 4);
    writeBigEndian(png, 29, 0x417EDFDE, 4); // the header's checksum, to match
    EXPECT_THAT(Image::decode(png).error(), testing::HasSubstr("too large"));

    Bytes jpeg = *flag().encodeJpeg();
    const size_t frameHeader = std::ranges::search(jpeg, Bytes{0xFF, 0xC0}).begin() - jpeg.begin();
    // After the two marker bytes come two of length and one of precision, so the height is at 5.
    // Only it grows: 32 by 60'000 must be refused too.
    writeBigEndian(jpeg, frameHeader + 5, 60'000, 2);
    EXPECT_THAT(Image::decode(jpeg).error(), testing::HasSubstr("too large"));
}

TEST(Image, AnyDamagedByteGivesAPictureOrAReason) {
    for (const Bytes& file : {*flag().encodePng(), *flag().encodeJpeg()}) {
        for (size_t at = 0; at < file.size(); ++at) {
            Bytes damaged = file;
            damaged[at] ^= 0xFF;
            const Result<Image> result = Image::decode(damaged);
            // A flipped byte may still decode, so success is allowed, but not with an empty
            // picture, nor a failure without a message.
            EXPECT_TRUE(result ? !result->empty() : !result.error().empty()) << at;
        }
    }
}

TEST(Image, ClearPixelsLendNoDarkness) {
    Image leaf(9, 7);
    leaf.at(1, 1) = Color::green();
    leaf.bleedIntoClearPixels();
    // The colour reaches the farthest corner while alpha stays 0, so nothing clear becomes
    // visible. Shrinking to one pixel then averages green with green, not with black.
    EXPECT_EQ(leaf.at(8, 6), Color32(0, 255, 0, 0));
    EXPECT_EQ(leaf.resized(1, 1).at(0, 0).g, 255);
}

TEST(Image, APictureReadAheadIsTheOneLoadedAndIsTakenOnce) {
    const std::string folder = *Files::createTemporaryFolder();
    const std::string file = folder + "/leaf.png";
    Image leaf(9, 7);
    leaf.at(1, 1) = Color::green();
    ASSERT_TRUE(leaf.save(file));
    Image::loadBledAhead(file);
    // The job must have read the leaf before the flag replaces it on disk.
    Jobs::waitForAll();
    EXPECT_TRUE(Image::isReadAhead(file));
    ASSERT_TRUE(flag().save(file));

    Image bled = leaf;
    bled.bleedIntoClearPixels();
    const Result<Image> ahead = Image::loadBled(file);
    ASSERT_TRUE(ahead);
    EXPECT_TRUE(std::ranges::equal(ahead->pixels(), bled.pixels()));
    EXPECT_FALSE(Image::isReadAhead(file));
    const Result<Image> again = Image::loadBled(file);
    ASSERT_TRUE(again);
    // Nothing is left ahead, so this reads the file itself: the flag is 32 wide, the leaf 9.
    EXPECT_EQ(again->width(), 32);
    Image::loadBledAhead(folder + "/missing.png");
    EXPECT_FALSE(Image::loadBled(folder + "/missing.png"));

    // Read ahead squeezed: the same pixels, from whichever of the two takes them first, once.
    ASSERT_TRUE(leaf.save(file));
    Image::squeezeBledAhead(file);
    Image::loadBledAhead(file);
    Jobs::waitForAll();
    EXPECT_TRUE(Image::isReadAhead(file));
    ASSERT_TRUE(flag().save(file));
    // The outer optional says whether anything was ahead, the inner result whether squeezing it
    // worked.
    const std::optional<Result<Image::Squeezed>> squeezed = Image::takeSqueezedAhead(file);
    ASSERT_TRUE(squeezed && *squeezed);
    EXPECT_LT((*squeezed)->bytes.size(), bled.pixels().size_bytes());
    const Result<Image> unsqueezed = Image::unsqueeze(**squeezed);
    ASSERT_TRUE(unsqueezed);
    EXPECT_TRUE(std::ranges::equal(unsqueezed->pixels(), bled.pixels()));
    EXPECT_FALSE(Image::isReadAhead(file) || Image::takeSqueezedAhead(file));
    ASSERT_TRUE(leaf.save(file));
    Image::squeezeBledAhead(file);
    Jobs::waitForAll();
    ASSERT_TRUE(flag().save(file));
    // An ordinary load also takes what was squeezed ahead and gives back the full pixels.
    const Result<Image> taken = Image::loadBled(file);
    ASSERT_TRUE(taken);
    EXPECT_TRUE(std::ranges::equal(taken->pixels(), bled.pixels()));
    EXPECT_FALSE(Image::isReadAhead(file));
    Image::squeezeBledAhead(folder + "/missing.png");
    EXPECT_FALSE(Image::loadBled(folder + "/missing.png"));
    Image::Squeezed damaged = **squeezed;
    damaged.bytes.resize(damaged.bytes.size() / 2);
    // Half the bytes must give a failure, not a partly filled picture.
    EXPECT_FALSE(Image::unsqueeze(damaged));
    Files::removeFolder(folder);
}

TEST(Image, APngIsMeasuredWithoutDecoding) {
    const std::vector<uint8_t> png = *flag().encodePng();
    const Result<std::pair<int, int>> size = Image::measure(png);
    ASSERT_TRUE(size);
    EXPECT_EQ(*size, std::pair(flag().width(), flag().height()));
    // The first 12 bytes end before the width at 16, so there is no size to report.
    EXPECT_FALSE(Image::measure(std::span(png).first(12)));
    EXPECT_FALSE(Image::measure(*flag().encodeJpeg()));
}

} // namespace
