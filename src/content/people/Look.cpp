/*
 * Holds the fixed table of character looks, one row per skin with its build, face, clothes and
 * extras, and hands it out as a read-only view. The table is built from constants at compile time,
 * so there is no setup call to make and no state that changes. Callers walk the rows and pick one
 * by id, as baseLook() does for the outfit pieces: it copies the "base" row, and lookOf() then
 * replaces the id, top, bottom and shoes, so build and face carry over to each piece. Fields that
 * a row leaves out take the defaults of their types.
 */
#include "content/people/Look.h"

namespace content::people {
namespace {

// Must stay constexpr, because the constants and the table below are built from it at compile
// time. Red is the high byte: 0xf58a16 gives red 0xf5, green 0x8a and blue 0x16, an orange.
constexpr Color rgb(uint32_t value) {
    return Color::hex(value);
}

// Shared by clothes, shoes, hats and gloves of several skins, so a change here shows on all of
// them; hair has its own black below.
constexpr Color kBlack = rgb(0x26262b);
// Also the base skin's shirt and shoe trim, but a change does not reach the outfit pieces, since
// lookOf() overwrites both.
constexpr Color kWhite = rgb(0xefede8);
constexpr Color kOrange = rgb(0xf58a16);
constexpr Color kBlackHair = rgb(0x1f1814);
// Only the first row wears this shade; the other jeans give their own blue or grey in their rows.
constexpr Color kDenim = rgb(0x3b5a85);
// Goes in the second colour of the bottoms, for both jeans and dungarees.
constexpr Color kStitching = rgb(0xc9a15c);
// The values are positional, so they must follow the field order of Shoes. Two rows take this
// whole set; the electrician's boots have separate colours.
constexpr Shoes kWorkBoots{ShoeKind::Boots, rgb(0x7a4e2a), rgb(0x4a2e19), rgb(0x2b2622)};

// Hip heights and human scales are those that the mounting code expects of each skin.
// clang-format off
constexpr Look kLooks[] = {
    {.id = "kelsa", .build = {},
     .face = {rgb(0xb57a52), kBlackHair, Haircut::Fade, Beard::Goatee},
     .top = {TopCut::TShirt, TopPattern::Raglan, kOrange, kBlack, "KELSA", "60", kBlack},
     .bottom = {BottomCut::Jeans, kDenim, kStitching},
     .shoes = {ShoeKind::Trainers, kBlack, kOrange},
     .extras = {.hat = Hat::CapBackwards, .hatColor = kWhite, .hatTrim = kBlack, .watch = true}},
    {.id = "base", .build = {0.944f, 1.0684f},
     .face = {rgb(0xcf9a74), rgb(0x3b281b)},
     .top = {TopCut::TShirt, TopPattern::Plain, kWhite, rgb(0xd5d3cf)},
     .bottom = {BottomCut::Jeans, rgb(0x51749f), kStitching},
     .shoes = {ShoeKind::Trainers, rgb(0x8b9099), kWhite}},
    {.id = "drake", .build = {0.964f, 1.0675f},
     .face = {.skin = rgb(0x7d4f35), .hair = kBlackHair, .haircut = Haircut::Fade, .beard = Beard::Stubble,
              .noseWidth = 1.2f},
     .top = {TopCut::Hoodie, TopPattern::SleeveStripes, rgb(0x2d2f38), rgb(0xd9b04a)},
     .bottom = {BottomCut::TrackTrousers, rgb(0x2d2f38), rgb(0xd9b04a)},
     .shoes = {ShoeKind::Trainers, kWhite, rgb(0xd9b04a)},
     .extras = {.chain = true}},
    {.id = "mandraka", .build = {1.033f, 1.1293f},
     .face = {.skin = rgb(0xa86f4a), .hair = kBlackHair, .haircut = Haircut::Fade, .beard = Beard::Moustache,
              .jawWidth = 0.95f},
     .top = {TopCut::TShirt, TopPattern::Zigzag, rgb(0x1f57c9), rgb(0x39d5e0)},
     .bottom = {BottomCut::Shorts, kBlack, rgb(0x39d5e0)},
     .shoes = {ShoeKind::FlipFlops, rgb(0x1f57c9), kWhite},
     .extras = {.hat = Hat::Cap, .hatColor = rgb(0x1f57c9), .hatTrim = kWhite, .eyewear = Eyewear::Shades,
                .chain = true, .watch = true}},
    {.id = "skinframengo", .build = {0.976f, 1.0873f},
     .face = {.skin = rgb(0x8f5b3b), .hair = kBlackHair, .haircut = Haircut::Curls, .noseWidth = 1.15f},
     .top = {TopCut::TShirt, TopPattern::Hoops, rgb(0xc92a2a), kBlack, "CRAQUE", "10"},
     .bottom = {BottomCut::Shorts, kWhite, rgb(0xc92a2a)},
     .shoes = {ShoeKind::Trainers, rgb(0xc92a2a), kBlack}},
    {.id = "vozozurovo", .build = {0.945f, 1.0605f, 0.06f},
     .face = {.skin = rgb(0xd6a07e), .hair = rgb(0xcfcdc9), .haircut = Haircut::Balding, .beard = Beard::Moustache,
              .noseWidth = 1.25f, .jawWidth = 1.08f},
     .top = {TopCut::TShirt, TopPattern::Flowers, rgb(0x1c8f86), rgb(0xffe9a8)},
     .bottom = {BottomCut::Shorts, rgb(0xc4ab7c), rgb(0x9c8558)},
     .shoes = {ShoeKind::FlipFlops, rgb(0x2a8a4a), rgb(0xf2c924)},
     .extras = {.eyewear = Eyewear::Spectacles, .watch = true}},
    {.id = "Entregador", .build = {0.966f, 1.0691f},
     .face = {rgb(0xba835c), kBlackHair, Haircut::Short, Beard::Stubble},
     .top = {TopCut::Jacket, TopPattern::Reflective, rgb(0xd23a2c), kBlack, "ENTREGA"},
     .bottom = {BottomCut::Jeans, rgb(0x30343f), rgb(0x6b7080)},
     .shoes = {ShoeKind::Trainers, kBlack, rgb(0xd23a2c)},
     .extras = {.hat = Hat::Cap, .hatColor = rgb(0xd23a2c), .hatTrim = kBlack, .gloves = kBlack}},
    {.id = "eletricista", .build = {0.937f, 1.0308f, 0.015f},
     .face = {rgb(0xc48f69), rgb(0x2e2119), Haircut::Short, Beard::Moustache},
     .top = {TopCut::Jacket, TopPattern::Reflective, rgb(0x27497f), kOrange, "ENERGIA"},
     .bottom = {BottomCut::WorkTrousers, rgb(0x27497f), kOrange},
     .shoes = {ShoeKind::Boots, kBlack, rgb(0x45454c), rgb(0x1b1b1e)},
     .extras = {.hat = Hat::HardHat, .hatColor = rgb(0xf5c61b), .hatTrim = rgb(0xdba90f), .gloves = rgb(0xe3762a)}},
    {.id = "LenhadorFinal", .build = {0.929f, 1.0492f, 0.025f},
     .face = {.skin = rgb(0xdba583), .hair = rgb(0x6b3a1c), .beard = Beard::Full, .eyes = rgb(0x4d6b45),
              .jawWidth = 1.06f},
     .top = {TopCut::LongSleeves, TopPattern::Plaid, rgb(0xc2362b), rgb(0x241d1f)},
     .bottom = {BottomCut::Jeans, rgb(0x32465f), kStitching},
     .shoes = kWorkBoots,
     .extras = {.hat = Hat::Beanie, .hatColor = rgb(0x3d5238), .hatTrim = rgb(0x33452f), .gloves = rgb(0xb98f55)}},
    {.id = "FazendeiroEntregador", .build = {1.014f, 1.0855f},
     .face = {rgb(0xc2875c), rgb(0x4a3320), Haircut::Short, Beard::Stubble},
     .top = {TopCut::TShirt, TopPattern::Plaid, rgb(0xf0e6c8), rgb(0x4f8a4a)},
     .bottom = {BottomCut::Dungarees, rgb(0x44699b), kStitching},
     .shoes = kWorkBoots,
     .extras = {.hat = Hat::StrawHat, .hatColor = rgb(0xdcbc72), .hatTrim = rgb(0x8a3324)}},
};
// clang-format on

} // namespace

// The view points at static storage, so it stays valid for the whole run and callers need not copy
// it. Ids are matched with exact case, and a search that stops at the first match, like
// baseLook(), would never reach a second row with the same id. Removing or renaming "base" makes
// baseLook() throw.
std::span<const Look> allLooks() {
    // The length comes from the array type, so a new row is included without a count to update.
    return kLooks;
}

} // namespace content::people
