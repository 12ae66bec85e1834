/*
 * Checks two pairs of calls: compress with inflate, which use a raw deflate stream, and squeeze
 * with unsqueeze, which use the zlib format. In both, the reader must be told the exact plain
 * size, and a stream that yields more or less is refused. zlib itself stands in as the other side,
 * writing a stream for inflate and reading one from squeeze.
 */
#include "engine/core/Deflate.h"

#include <gtest/gtest.h>

#include <zlib.h>

namespace engine {
namespace {

std::vector<std::uint8_t> bytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

TEST(Deflate, RoundTripsAndRefusesAStreamOfAnyOtherLength) {
    std::string text;
    // Each repeat is 30 bytes, 15000 in all, so the packed form must stay under 1500.
    for (int i = 0; i < 500; ++i) text += "{\"Id\":\"tanque\",\"Pintar\":true},";
    const std::vector<std::uint8_t> plain = bytesOf(text);
    const auto packed = Deflate::compress(plain);
    ASSERT_TRUE(packed);
    EXPECT_LT(packed->size(), plain.size() / 10);

    const auto back = Deflate::inflate(*packed, plain.size());
    ASSERT_TRUE(back) << back.error();
    EXPECT_EQ(*back, plain);
    EXPECT_FALSE(Deflate::inflate(*packed, plain.size() - 1)) << "the stream holds more than declared";
    EXPECT_FALSE(Deflate::inflate(*packed, plain.size() + 1)) << "the stream ends early";
    const std::vector<std::uint8_t> cut(packed->begin(), packed->begin() + packed->size() / 2);
    EXPECT_FALSE(Deflate::inflate(cut, plain.size()));
    // The text is 19 bytes long, the same as the declared size.
    EXPECT_FALSE(Deflate::inflate(bytesOf("not a stream at all"), 19));
}

TEST(Deflate, ReadsAStreamFromAnotherWriterAndAnEmptyOne) {
    // Another program's raw stream, at its fastest setting and stored blocks.
    const std::vector<std::uint8_t> plain = bytesOf("Kelsa Kelsa Kelsa Kelsa Kelsa");
    for (const int level : {0, 1}) {
        z_stream z{};
        // Negative window bits ask zlib for a raw stream, without its header and checksum. Level 0
        // stores the bytes and level 1 is the fastest compression.
        ASSERT_EQ(deflateInit2(&z, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
        std::vector<std::uint8_t> out(256);
        // zlib's input pointer is not const by default, though deflate does not write through it.
        z.next_in = const_cast<Bytef*>(plain.data());
        z.avail_in = static_cast<uInt>(plain.size());
        z.next_out = out.data();
        z.avail_out = static_cast<uInt>(out.size());
        // Finishing in one call needs room for the whole result; 256 bytes hold these 29 even when
        // stored.
        ASSERT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
        out.resize(z.total_out);
        deflateEnd(&z);
        const auto back = Deflate::inflate(out, plain.size());
        ASSERT_TRUE(back) << level;
        EXPECT_EQ(*back, plain);
    }
    const auto empty = Deflate::compress({});
    ASSERT_TRUE(empty);
    EXPECT_TRUE(Deflate::inflate(*empty, 0));
}

TEST(Deflate, SqueezesQuicklyAndFillsOnlyTheExactSize) {
    std::vector<std::uint8_t> plain;
    // Six bytes in seven are 3 and the seventh takes the low eight bits of i, so the data shrinks,
    // though less than plain repeats would.
    for (int i = 0; i < 100'000; ++i) plain.push_back(std::uint8_t(i % 7 == 0 ? i : 3));
    const std::vector<std::uint8_t> squeezed = Deflate::squeeze(plain);
    EXPECT_LT(squeezed.size(), plain.size() / 3);

    std::vector<std::uint8_t> back(plain.size());
    ASSERT_TRUE(Deflate::unsqueeze(squeezed, back));
    EXPECT_EQ(back, plain);
    std::vector<std::uint8_t> shorter(plain.size() - 1), longer(plain.size() + 1);
    EXPECT_FALSE(Deflate::unsqueeze(squeezed, shorter));
    EXPECT_FALSE(Deflate::unsqueeze(squeezed, longer));
    EXPECT_FALSE(Deflate::unsqueeze(std::span(squeezed).first(squeezed.size() / 2), back));

    // zlib's own reading takes it, as it did the squeezed bytes of before.
    uLongf length = static_cast<uLongf>(back.size());
    ASSERT_EQ(uncompress(back.data(), &length, squeezed.data(), static_cast<uLong>(squeezed.size())), Z_OK);
    EXPECT_EQ(back, plain);
    std::vector<std::uint8_t> none;
    EXPECT_TRUE(Deflate::unsqueeze(Deflate::squeeze({}), none));
}

} // namespace
} // namespace engine
