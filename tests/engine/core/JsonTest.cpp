/*
 * Checks how records turn into JSON text and back. A record lists its members in one fields
 * method, which serves both directions, so key order and names come from a single place. The
 * sample records cover integers, enums, vectors, colours, nested lists and optionals, and the
 * tests compare exact text, partial input, malformed input and values that JSON cannot hold as
 * they are.
 */
#include "engine/core/Json.h"

#include "engine/math/Color.h"
#include "engine/math/Quat.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace engine {
namespace {

// Written as its number, so Chrome appears as 2 and reordering the names would change the meaning
// of stored text.
enum class Finish { Matte, Gloss, Chrome };

struct Sticker {
    std::string image = "none";
    float scale = 1;

    // Members are passed by reference because the same call reads them when writing and assigns
    // them when reading.
    void fields(JsonFields& field) {
        field("image", image);
        field("scale", scale);
    }
};

struct Paint {
    std::int64_t ticks = 0;
    int coats = 2;
    Finish finish = Finish::Matte;
    Vec3 offset;
    Quat turn = Quat::identity();
    Color colour{1, 0.5f, 0, 1};
    std::vector<Sticker> stickers;
    std::vector<bool> flags;
    std::array<int, 2> size{3, 4};
    std::optional<Sticker> badge;

    void fields(JsonFields& field) {
        field("ticks", ticks);
        field("coats", coats);
        field("finish", finish);
        field("offset", offset);
        field("turn", turn);
        field("colour", colour);
        field("stickers", stickers);
        field("flags", flags);
        field("size", size);
        field("badge", badge);
    }
};

TEST(Json, RecordsAreWrittenInOrderAndReadBackExactly) {
    Paint paint;
    // Beyond 2^53, where a double steps by 128 at this size, so the final 1 survives only if the
    // number stays an integer.
    paint.ticks = 638'000'000'000'000'001;
    paint.finish = Finish::Chrome;
    paint.offset = Vec3(0.1f, -2, 1e-7f);
    paint.stickers = {{"a\"ção\n", 0.3f}};
    paint.flags = {true, false};

    const std::string written = json::write(paint);
    EXPECT_EQ(written,
              R"({"ticks":638000000000000001,"coats":2,"finish":2,"offset":{"x":0.1,"y":-2.0,"z":1E-07},)"
              R"("turn":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},"colour":{"r":1.0,"g":0.5,"b":0.0,"a":1.0},)"
              R"("stickers":[{"image":"a\"ção\n","scale":0.3}],"flags":[true,false],"size":[3,4],"badge":null})");
    // Paint has no comparison of its own, so equality is shown by writing the value read and
    // comparing texts.
    EXPECT_EQ(json::write(*json::read<Paint>(written)), written);
    EXPECT_EQ(json::write(*json::read<Paint>(json::write(paint, JsonStyle::Pretty))), written);
}

TEST(Json, ReadingKeepsWhatTheTextLacksOrGetsWrong) {
    Paint paint;
    paint.stickers.resize(3);
    paint.offset = Vec3(1, 2, 3);
    // The number for coats does not fit an int and ticks is given a string, so both keep their
    // values; offset and size change only where the text has a part for them.
    ASSERT_TRUE(json::read(R"({"coats":99999999999,"ticks":"x","offset":{"y":5},"extra":[1],"size":[7],
                               "stickers":[{"scale":2}],"badge":{"image":"b"}})",
                           paint));
    EXPECT_EQ(paint.coats, 2);
    EXPECT_EQ(paint.ticks, 0);
    EXPECT_EQ(paint.offset, Vec3(1, 5, 3));
    EXPECT_EQ(paint.size, (std::array{7, 4}));
    // The list takes its length from the text, so three stickers become one, with the absent image
    // at its default.
    EXPECT_EQ(json::write(paint.stickers), R"([{"image":"none","scale":2.0}])");
    EXPECT_EQ(paint.badge->image, "b");
}

TEST(Json, BadTextIsAnErrorValueAndChangesNothing) {
    const std::string deep(1'000'000, '[');
    // The brackets balance here, so depth alone is the ground for refusal; coats comes before them
    // and must still not be assigned.
    const std::string deepButWhole =
        R"({"coats":5,"stickers":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}";
    for (const std::string& bad :
         std::vector<std::string>{"", "null", "[]", R"({"coats":5)", R"({"coats":5} x)", R"({"coats":1e999})",
                                  "{\"a\":\"\xFF\"}", deep, deepButWhole}) {
        Paint paint;
        const Status status = json::read(bad, paint);
        EXPECT_FALSE(status) << bad.substr(0, 20);
        EXPECT_FALSE(status.error().empty());
        EXPECT_EQ(paint.coats, 2);
    }
}

TEST(Json, WhateverIsWrittenCanBeRead) {
    // The lone 0xC3 starts a two-byte character that never ends, so it comes back as the
    // replacement character, and NaN survives although JSON has no number for it.
    const Result<Sticker> sticker = json::read<Sticker>(json::write(Sticker{"cut \xC3", NAN}));
    ASSERT_TRUE(sticker);
    EXPECT_EQ(sticker->image, "cut \uFFFD");
    EXPECT_TRUE(std::isnan(sticker->scale));
}

TEST(Json, ValuesAreBuiltAndWalkedWithoutChecks) {
    // Setting "a" a second time replaces the value but keeps its first place, ahead of "list".
    Json value = Json::object().set("a", 1).set("list", Json::array().push("x")).set("a", 2.5);
    EXPECT_EQ(value.write(JsonStyle::Pretty), "{\n    \"a\": 2.5,\n    \"list\": [\n        \"x\"\n    ]\n}");
    EXPECT_EQ(value["missing"][3]["deeper"].asInt(7), 7);
    // The new value is a part of the old one, so it must outlive the tree that the assignment
    // replaces.
    value = value["list"];
    EXPECT_EQ(value[0].asString(), "x");
}

} // namespace
} // namespace engine
