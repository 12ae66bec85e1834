/*
 * Paints the fronts of buildings, their windows and doors, and murals, signs and posters, by
 * layering flat shapes on a square painting. paintFacade and paintPicture pick a recipe by
 * surface. Recipes share helpers that write the colour layer and, for glass, frames and screens,
 * the mask as well. Later shapes cover or tint earlier ones, so the order of calls is part of
 * every picture: backing first, then contents, then bars and surrounds. Y grows upwards, and
 * random details come from fixed seeds, so a given surface gets the same layout each time.
 */
#include "content/town/look/Paintings.h"

namespace content::town {
namespace {

// Many shapes below use plain numbers, with 128 for the middle and 256 for the far edge. They fit
// a side of 256, so changing the side means reworking them too.
constexpr float kSide = Painting::kSide;
constexpr Color kFrame = Color::hex(0xf2f0ea);
constexpr Color kShadow{0, 0, 0, 0.3f};
constexpr Color kGlassMask{1, 1, 1};
constexpr Color kUntinted{0, 0, 1};
constexpr uint32_t kGoods[] = {0xe4483a, 0xf5c236, 0x3d8fd6, 0x54b45a, 0xf28a30, 0xf4efe4, 0xb45ab0};

// Writes colour and mask over the same rectangle. Anything laid over glass has to go through here,
// or the mask beneath it would still hold the glass value.
void untinted(Painting& painting, Vec2 min, Vec2 max, Color color) {
    painting.color.rect(min, max, color);
    painting.mask.rect(min, max, kUntinted);
}

/// A pane set back in the wall: the lintel and one jamb shade it.
void glass(Painting& painting, Vec2 min, Vec2 max) {
    painting.color.gradient(min, max, Color::hex(0x2c4352), Color::hex(0x587f98));
    // The two strips overlap in the top left corner, where the shadow is applied twice and comes
    // out darker.
    painting.color.rect({min.x, max.y - 9}, max, kShadow).rect(min, {min.x + 5, max.y}, kShadow);
    painting.mask.rect(min, max, kGlassMask);
}

// Counts panes, not bars: the loops include both ends, so 2 panes take 3 bars. From 52 to 204 with
// 2 across, the bars centre on 52, 128 and 204. Both counts must be above zero, since each is a
// divisor.
void mullions(Painting& painting, Vec2 min, Vec2 max, int across, int up, float thickness, Color color) {
    for (int i = 0; i <= across; ++i) {
        const float x = math::lerp(min.x, max.x, static_cast<float>(i) / static_cast<float>(across));
        untinted(painting, {x - thickness / 2, min.y}, {x + thickness / 2, max.y}, color);
    }
    for (int i = 0; i <= up; ++i) {
        const float y = math::lerp(min.y, max.y, static_cast<float>(i) / static_cast<float>(up));
        // Crossbars reach half a thickness past both sides to fill the corners of the frame. Outer
        // bars are centred on the edge, so the frame sticks out by that half: with a thickness of
        // 6, an opening from 52 is framed from 49.
        untinted(painting, {min.x - thickness / 2, y - thickness / 2}, {max.x + thickness / 2, y + thickness / 2},
                 color);
    }
}

void window(Painting& painting, Vec2 min, Vec2 max, int across, int up, float thickness) {
    glass(painting, min, max);
    // The left curtain takes a fifth of the width and the right one half of that. For an opening
    // 152 wide that is 30.4 and 15.2. They change colour alone, so the mask there stays glass, and
    // the bars go on last to cross them.
    const float curtain = (max.x - min.x) * 0.2f;
    painting.color.rect(min, {min.x + curtain, max.y}, Color::hex(0xe8dcc0, 0.5f));
    painting.color.rect({max.x - curtain / 2, min.y}, max, Color::hex(0xe8dcc0, 0.5f));
    mullions(painting, min, max, across, up, thickness, kFrame);
}

// Lays translucent bands that shade from light at the bottom to dark at the top, so the colour
// underneath shows through and has to be there first. The pitch must be above zero or the loop
// would not end.
void slats(Painter& painter, Vec2 min, Vec2 max, float pitch) {
    // Draws whole slats only. From 6 to 250 with a pitch of 20 there are 12, ending at 246, and
    // the last 4 pixels stay bare.
    for (float y = min.y; y + pitch <= max.y; y += pitch) {
        painter.gradient({min.x, y}, {max.x, y + pitch}, {1, 1, 1, 0.1f}, {0, 0, 0, 0.3f});
    }
}

void sunkenPanel(Painter& painter, Vec2 min, Vec2 max) {
    // The light inner face is set in by 7 on the left and 5 at the top, but by 4 and 2 on the
    // other sides. The wider dark edges put the shade on the same sides as in glass().
    painter.rect(min, max, {0, 0, 0, 0.28f}).rect(min + Vec2{7, 2}, max - Vec2{4, 5}, {1, 1, 1, 0.3f});
}

// Fills shelves from the bottom up. The shelf count also seeds the generator, so the same count
// gives the same goods, and a new count changes the whole arrangement as well as the spacing. It
// must be above zero because it divides the height.
void goods(Painter& painter, Vec2 min, Vec2 max, int shelves, float alpha) {
    Rng rng(shelves);
    const float pitch = (max.y - min.y) / static_cast<float>(shelves);
    // The pitch is added up in floats, so y may land a hair below the top after the last shelf.
    // The margin of 1 stops that from starting another row.
    for (float y = min.y; y < max.y - 1; y += pitch) {
        for (float x = min.x; x < max.x - 14;) {
            // At most three quarters of the pitch: with 5 shelves in 256 the pitch is 51.2, so
            // goods reach 42.4 above the shelf's base, counting the 4 of the board, and stay clear
            // of the next one.
            const Vec2 size{rng.range(9, 24), pitch * rng.range(0.4f, 0.75f)};
            // An item may start up to 14 short of the right edge yet be 24 wide, so its far corner
            // is cut back to the area's limit.
            painter.rect({x, y + 4}, minEach(Vec2{x, y + 4} + size, max),
                         Color::hex(kGoods[rng.next() % std::size(kGoods)], alpha), 2);
            x += size.x + 3;
        }
        painter.rect({min.x, y}, {max.x, y + 4}, kFrame.withAlpha(alpha));
    }
}

// A shop's inside, seen through the left pane of its front: the right pane is its door.
constexpr Vec2 kRoomMin{6, 28}, kRoomMax{166, 204};
constexpr float kSeen = 0.72f; ///< Of what stands inside, through the glass.

// Everything inside a shop is mixed with the glass already painted, which is what sets it behind
// the pane. Overlapping shapes therefore build up, and small bright things ask for a higher alpha
// to stand out.
Color seen(uint32_t rgb, float alpha = kSeen) {
    return Color::hex(rgb, alpha);
}

/// The back wall, the floor and the light from the ceiling.
void room(Painter& painter, uint32_t wall, uint32_t floor) {
    painter.rect(kRoomMin, kRoomMax, seen(wall, 0.5f));
    painter.rect(kRoomMin, {kRoomMax.x, kRoomMin.y + 22}, seen(floor, 0.6f));
    painter.rect({kRoomMin.x, kRoomMax.y - 6}, kRoomMax, seen(0xfffbe8, 0.55f));
}

/// A grocer's: tins, bottles and boxes, of many heights, on shelves and in crates.
void groceries(Painter& painter) {
    constexpr uint32_t kWrappers[] = {0xe4483a, 0xf5c236, 0x3d8fd6, 0x54b45a, 0xf28a30, 0xf4efe4, 0xb45ab0};
    room(painter, 0xe6e2d8, 0x9a9088);
    // A fixed seed keeps the shelves the same on every grocer's. The order of draws matters too:
    // wrapper first, then kind, then sizes, so an extra draw anywhere changes everything after it.
    Rng rng(7);
    // Shelves are 46 apart and their boards 4 thick, which leaves 42 clear. The tallest item is a
    // bottle of up to 36.
    for (const float shelf : {58.f, 104.f, 150.f}) {
        painter.rect({kRoomMin.x, shelf - 4}, {kRoomMax.x, shelf}, seen(0xd8d4cc));
        for (float x = kRoomMin.x + 3; x < kRoomMax.x - 12;) {
            const Color wrapper = seen(kWrappers[rng.next() % std::size(kWrappers)]);
            switch (rng.next() % 3) {
            case 0: { // a bottle
                const float height = rng.range(26, 36);
                // Body, then neck, then label, all scaled from one height. At 30 tall the body
                // stops at 21, the neck runs on to 30 and the label sits between 7.5 and 13.5.
                painter.rect({x, shelf}, {x + 8, shelf + height * 0.7f}, wrapper, 3);
                painter.rect({x + 2.5f, shelf}, {x + 5.5f, shelf + height}, wrapper, 1.5f);
                painter.rect({x, shelf + height * 0.25f}, {x + 8, shelf + height * 0.45f}, seen(0xfaf6ec));
                x += 11;
                break;
            }
            case 1: { // a row of tins
                // The loop moves x itself, 9 for each tin, and the 3 added afterwards is the gap.
                // A row takes up 30 in all.
                for (int tin = 0; tin < 3; ++tin, x += 9) {
                    painter.rect({x, shelf}, {x + 8, shelf + 12}, wrapper, 1.5f);
                    painter.rect({x, shelf + 4}, {x + 8, shelf + 8}, seen(0xfaf6ec));
                }
                x += 3;
                break;
            }
            default: { // a carton, wider than tall
                const Vec2 size{rng.range(18, 26), rng.range(18, 30)};
                painter.rect({x, shelf}, {x + size.x, shelf + size.y}, wrapper, 1);
                painter.circle({x + size.x / 2, shelf + size.y * 0.55f}, size.x * 0.22f, seen(0xfaf6ec, 0.6f));
                x += size.x + 3;
            }
            }
        }
    }
    // Crates of fruit on the floor, in front.
    for (int crate = 0; crate < 3; ++crate) {
        const float x = 14 + crate * 50.f;
        painter.rect({x, 30}, {x + 42, 46}, seen(0x9a6a3c));
        // Fruit centres lie 2 above the crate's top edge at 46 with a radius of 5, so the row
        // looks heaped rather than laid on a line.
        for (int fruit = 0; fruit < 5; ++fruit)
            painter.circle({x + 5 + fruit * 8.f, 48}, 5,
                           seen(crate == 0   ? 0xf08a24
                                : crate == 1 ? 0xd83a2c
                                             : 0xe8d040));
    }
}

/// A room tiled from the floor up, as shops that sell meat and fish must be.
void tiledRoom(Painter& painter, uint32_t wall, uint32_t floor, uint32_t grout) {
    // The room has to be down before the grout, which it would otherwise tint. Lines start at 50,
    // the top of the floor, and so leave the floor plain.
    room(painter, wall, floor);
    for (float y = kRoomMin.y + 22; y < kRoomMax.y; y += 14)
        painter.rect({kRoomMin.x, y}, {kRoomMax.x, y + 1.2f}, seen(grout, 0.5f));
    for (float x = kRoomMin.x; x < kRoomMax.x; x += 14)
        painter.rect({x, kRoomMin.y + 22}, {x + 1.2f, kRoomMax.y}, seen(grout, 0.5f));
}

/// A butcher's: white tiles, cuts hung on a rail, and a cold counter.
void butcher(Painter& painter) {
    tiledRoom(painter, 0xf4f6f4, 0xb8bcbc, 0xa8b4b4);
    painter.rect({kRoomMin.x, 178}, {kRoomMax.x, 182}, seen(0x8c9498));
    for (int cut = 0; cut < 5; ++cut) {
        // A ham or a side of beef on its hook: narrow at the bone, full below, with a rind of fat.
        const float x = 22 + cut * 30.f, top = 174, length = 46 + 8 * (cut % 2);
        painter.line({x, 180}, {x, top}, 1.5f, seen(0x5c6468));
        const Outline cutOutline{{x - 4, top - 2},
                                 {x + 4, top - 2},
                                 {x + 11, top - length * 0.5f},
                                 {x + 9, top - length * 0.9f},
                                 {x, top - length},
                                 {x - 9, top - length * 0.9f},
                                 {x - 11, top - length * 0.5f}};
        // The pale shape goes on first and the red one over it, leaving the pale colour showing
        // round the rim. Both come from one outline, so a change to the cut's shape carries over
        // to its fat.
        painter.polygon(cutOutline, seen(0xf0dcc8, 0.85f));
        painter.polygon(offsetOutline(cutOutline, -2.5f), seen(0xb02e28, 0.85f));
        painter.circle({x, top - 3}, 3, seen(0xf6efe4, 0.9f));
    }
    // The counter: trays of red meat under sloping glass, on a steel front.
    painter.rect({kRoomMin.x, 30}, {kRoomMax.x, 64}, seen(0xc0c6ca, 0.85f));
    painter.rect({kRoomMin.x, 64}, {kRoomMax.x, 90}, seen(0xe8f2f4, 0.6f));
    for (int tray = 0; tray < 6; ++tray) {
        const float x = 10 + tray * 26.f;
        painter.rect({x, 66}, {x + 22, 76}, seen(0xf8f8f4, 0.85f));
        // Trays 1 and 4 of the six get the paler meat.
        painter.rect({x + 2, 68}, {x + 20, 75}, seen(tray % 3 == 1 ? 0xe07868 : 0xa82a26, 0.85f), 2);
    }
    painter.rect({kRoomMin.x, 88}, {kRoomMax.x, 92}, seen(0x8c9498));
    painter.rect({118, 98}, {160, 116}, seen(0xc92f27, 0.8f), 3);
    // Placed at the middle of the red ticket, (118 + 160) / 2 = 139 and (98 + 116) / 2 = 107. Text
    // position and ticket do not depend on each other in code, so they have to be moved together.
    painter.text("OFERTA", {139, 107}, 8, Color::white(), 36);
}

/// A fish on its side, head to the left: a pale belly under a dark back, a forked tail and an eye.
void fish(Painter& painter, Vec2 centre, float length, float height, uint32_t back, uint32_t belly) {
    const float head = centre.x - length / 2, tail = centre.x + length / 2, waist = tail - length * 0.22f;
    const float half = height / 2;
    painter.polygon({{head, centre.y},
                     {head + length * 0.22f, centre.y + half},
                     {waist - length * 0.12f, centre.y + half * 0.8f},
                     {waist, centre.y + half * 0.2f},
                     {tail, centre.y + half * 1.1f},
                     {tail - length * 0.06f, centre.y},
                     {tail, centre.y - half * 1.1f},
                     {waist, centre.y - half * 0.2f},
                     {waist - length * 0.12f, centre.y - half * 0.8f},
                     {head + length * 0.22f, centre.y - half}},
                    seen(belly, 0.9f));
    // Shares three points with the upper edge of the body, so the dark back follows the outline
    // exactly. Change them in both polygons or a pale sliver appears.
    painter.polygon({{head + length * 0.08f, centre.y + half * 0.35f},
                     {head + length * 0.22f, centre.y + half},
                     {waist - length * 0.12f, centre.y + half * 0.8f},
                     {waist, centre.y + half * 0.2f}},
                    seen(back, 0.9f));
    painter.line({head + length * 0.2f, centre.y + half * 0.7f}, {head + length * 0.2f, centre.y - half * 0.7f}, 1,
                 seen(back, 0.6f));
    // The floor of 1.2 keeps the eye visible on small fish: a height of 5 would give 0.6, while a
    // height of 11 gives 1.32.
    painter.circle({head + length * 0.1f, centre.y + half * 0.2f}, std::max(1.2f, height * 0.12f), seen(0x1c2024));
}

/// A fishmonger's: blue and white tiles, and fish laid in rows on crushed ice behind the glass.
void fishmonger(Painter& painter) {
    tiledRoom(painter, 0xeaf4f8, 0xa8b4ba, 0x9cc0d4);
    painter.rect({kRoomMin.x, 126}, {kRoomMax.x, 136}, seen(0x2c8cc8, 0.8f));
    // The board over the counter, with the day's catch.
    painter.rect({26, 146}, {146, 178}, seen(0x1d56a8, 0.85f), 3);
    painter.text("PEIXE FRESCO", {86, 162}, 12, Color::white(), 108);
    // The counter: a bed of ice, sloping up to the glass, on a steel front.
    painter.rect({kRoomMin.x, 30}, {kRoomMax.x, 62}, seen(0xc0c6ca, 0.85f));
    painter.rect({kRoomMin.x, 62}, {kRoomMax.x, 112}, seen(0xf4fafc, 0.85f));
    // Seeded so that the ice is the same on every fishmonger's. The chips go on before the fish,
    // and those that poke past the top of the ice at 112 are partly covered by the rail drawn at
    // the end.
    Rng rng(11);
    for (int chip = 0; chip < 140; ++chip)
        painter.circle({rng.range(kRoomMin.x, kRoomMax.x), rng.range(63, 111)}, rng.range(1.2f, 2.6f),
                       seen(chip % 2 ? 0xd4e8f2 : 0xffffff, 0.8f));
    // Big fish at the back, sardines in front, and a tray of prawns and one of fillets.
    for (int big = 0; big < 4; ++big)
        fish(painter, {28 + big * 38.f, 98 + 3 * (big % 2)}, 34, 11, big % 2 ? 0xc0483a : 0x4c6478,
             big % 2 ? 0xf0a090 : 0xd8e0e6);
    // Sardines are 15 long and 16 apart, and the last one ends at 121.5, just short of the tray
    // that starts at 126.
    for (int small = 0; small < 7; ++small)
        fish(painter, {18 + small * 16.f, 78 + 2 * (small % 2)}, 15, 5, 0x3c5a78, 0xc8d4dc);
    painter.rect({126, 66}, {160, 88}, seen(0xf8f8f4, 0.9f), 2);
    // Six prawns in two rows of three: the remainder picks the column and the whole-number
    // division the row, so prawn 4 is at x 142, y 81.
    for (int prawn = 0; prawn < 6; ++prawn)
        painter.circle({132 + (prawn % 3) * 10.f, 72 + (prawn / 3) * 9.f}, 3.5f, seen(0xf07048, 0.9f));
    for (int tag = 0; tag < 3; ++tag) painter.rect({20 + tag * 50.f, 64}, {34 + tag * 50.f, 70}, seen(0xfcfcf8, 0.95f));
    painter.rect({kRoomMin.x, 110}, {kRoomMax.x, 114}, seen(0x8c9498));
}

/// A bakery, bar or snack bar: a counter with a glass case, bottles behind it, a menu and stools.
void cafe(Painter& painter) {
    room(painter, 0xf0dcb8, 0xa07850);
    painter.rect({16, 150}, {84, 196}, seen(0x2c3a34, 0.85f), 3);
    for (int line = 0; line < 4; ++line)
        painter.rect({24, 184 - line * 9.f}, {64 + 12 * (line % 2), 186 - line * 9.f}, seen(0xf4f0e0, 0.8f));
    for (const float shelf : {128.f, 154.f}) {
        painter.rect({96, shelf - 3}, {kRoomMax.x, shelf}, seen(0x7a5030));
        for (float x = 100; x < kRoomMax.x - 6; x += 9) {
            const uint32_t glass = static_cast<int>(x) % 3 == 0   ? 0x2f6a38
                                   : static_cast<int>(x) % 3 == 1 ? 0x7a3a1c
                                                                  : 0xd8b040;
            // A bottle is a wide body of 14 with a narrow neck up to 20. The shelves are 26 apart,
            // so a neck from the lower one ends at 148, under the upper board at 151.
            painter.rect({x, shelf}, {x + 6, shelf + 14}, seen(glass), 2);
            painter.rect({x + 2, shelf}, {x + 4, shelf + 20}, seen(glass), 1);
        }
    }
    painter.rect({kRoomMin.x, 40}, {kRoomMax.x, 96}, seen(0x8a4a26, 0.85f));
    painter.rect({kRoomMin.x, 96}, {kRoomMax.x, 101}, seen(0xd8c8a8, 0.9f));
    painter.rect({20, 101}, {120, 124}, seen(0xeaf4f6, 0.55f));
    for (int loaf = 0; loaf < 6; ++loaf) {
        const Vec2 centre{30 + loaf * 16.f, 108};
        painter.rect(centre - Vec2{7, 4}, centre + Vec2{7, 4}, seen(loaf % 2 ? 0xd89040 : 0xf0c8a0, 0.9f), 4);
    }
    painter.rect({130, 101}, {146, 122}, seen(0x9aa4aa, 0.9f), 2).circle({138, 116}, 3, seen(0x303438));
    // Stools go on after the counter because they stand in front of it; their seats at 52 to 57
    // overlap its face.
    for (int stool = 0; stool < 4; ++stool) {
        const float x = 24 + stool * 38.f;
        painter.rect({x - 1.5f, 28}, {x + 1.5f, 52}, seen(0x9aa0a4, 0.9f));
        painter.rect({x - 9, 52}, {x + 9, 57}, seen(0xc83228, 0.9f), 2);
    }
}

/// A clothes or shoe shop: a rail of clothes on hangers, a figure in a dress, shoes on low shelves.
void clothes(Painter& painter) {
    constexpr uint32_t kCloth[] = {0xe84a7a, 0x3a6ac8, 0xf2c84a, 0x48a878, 0xf4f0ea, 0x3a3a44, 0xe8783a};
    room(painter, 0xf4ecec, 0xc8b8a8);
    painter.rect({kRoomMin.x + 4, 168}, {110, 171}, seen(0x9aa0a4));
    for (int garment = 0; garment < 9; ++garment) {
        const float x = 16 + garment * 10.5f;
        // Nine garments share seven cloths, so the last two repeat the first two. The remainder
        // keeps the index inside the table if more are hung.
        const Color cloth = seen(kCloth[garment % std::size(kCloth)], 0.85f);
        painter.line({x + 4, 170}, {x + 4, 164}, 1.2f, seen(0x5c6468));
        painter.polygon(
            {{x - 2, 164}, {x + 10, 164}, {x + 12, 120 - 6 * (garment % 3)}, {x - 4, 120 - 6 * (garment % 3)}}, cloth);
    }
    // The figure: head, shoulders, a dress to the knee, on a stand.
    const float x = 138;
    painter.circle({x, 176}, 7, seen(0xe8dcd0, 0.9f));
    painter.rect({x - 1.5f, 164}, {x + 1.5f, 170}, seen(0xe8dcd0, 0.9f));
    painter.polygon({{x - 11, 164}, {x + 11, 164}, {x + 8, 140}, {x + 16, 96}, {x - 16, 96}, {x - 8, 140}},
                    seen(0xd8283c, 0.9f));
    painter.rect({x - 1.5f, 54}, {x + 1.5f, 96}, seen(0x9aa0a4, 0.9f)).rect({x - 12, 50}, {x + 12, 54}, seen(0x9aa0a4));
    for (const float shelf : {34.f, 60.f}) {
        painter.rect({kRoomMin.x, shelf - 3}, {112, shelf}, seen(0xe0d8d0, 0.9f));
        for (int pair = 0; pair < 6; ++pair) {
            const float at = 12 + pair * 16.5f;
            // Adding the shelf's height gives each shelf another starting colour: 34 starts at
            // entry 6 and 60 at entry 4. With six pairs and seven colours, no entry comes up twice
            // on one shelf.
            const Color leather = seen(kCloth[(pair + static_cast<int>(shelf)) % std::size(kCloth)], 0.9f);
            painter.rect({at, shelf}, {at + 12, shelf + 6}, leather, 2)
                .rect({at, shelf}, {at + 5, shelf + 11}, leather, 2);
        }
    }
}

/// A hairdresser's or a gym: mirrors along the back wall over a row of chairs.
void salon(Painter& painter) {
    room(painter, 0xf2e4ea, 0x6a5a5a);
    for (int place = 0; place < 3; ++place) {
        const float x = 12 + place * 52.f;
        painter.rect({x, 104}, {x + 42, 176}, seen(0xe8e0d0, 0.9f), 4);
        painter.gradient({x + 4, 108}, {x + 38, 172}, seen(0x8ab4c8, 0.85f), seen(0xd8ecf4, 0.85f));
        painter.line({x + 8, 120}, {x + 30, 160}, 3, seen(0xffffff, 0.35f));
        painter.rect({x + 2, 88}, {x + 40, 94}, seen(0xe8e0d0, 0.9f));
        // The chair: back, seat, arms and foot.
        painter.rect({x + 10, 62}, {x + 32, 96}, seen(0x2a2a30, 0.9f), 5);
        painter.rect({x + 6, 52}, {x + 36, 64}, seen(0x2a2a30, 0.9f), 3);
        painter.rect({x + 19, 32}, {x + 23, 52}, seen(0x9aa0a4, 0.9f)).rect({x + 10, 28}, {x + 32, 33}, seen(0x9aa0a4));
    }
}

/// A workshop or hardware shop: tyres stacked up, tools on a board, a bench.
void workshop(Painter& painter) {
    room(painter, 0xd8d4c8, 0x7c7870);
    painter.rect({70, 120}, {160, 194}, seen(0xb88c5a, 0.8f));
    for (float y = 126; y < 190; y += 8)
        for (float x = 76; x < 156; x += 8) painter.circle({x, y}, 1, seen(0x5a4028));
    for (int tool = 0; tool < 6; ++tool) {
        const float x = 82 + tool * 13.f;
        // Tools 0 and 3 are red, the rest grey. Handles start at 140 or 150 in turn, while the
        // heads drawn next line up at 172.
        painter.rect({x, 140 + (tool % 2) * 10.f}, {x + 4, 178}, seen(tool % 3 ? 0x8a9094 : 0xc83228, 0.9f), 1.5f);
        painter.rect({x - 2, 172}, {x + 6, 182}, seen(0x6a7074, 0.9f), 2);
    }
    for (int tyre = 0; tyre < 5; ++tyre) {
        const float y = 30 + tyre * 20.f;
        // Each tyre is 18 tall on a step of 20, so the gap of 2 keeps the stack from merging into
        // one dark block. The stack ends at x 62, clear of the bench that starts at 70.
        painter.rect({12, y}, {62, y + 18}, seen(0x1c1c1e, 0.92f), 7);
        painter.rect({22, y + 5}, {52, y + 13}, seen(0x4a4a4e, 0.92f), 3);
    }
    painter.rect({70, 66}, {kRoomMax.x, 72}, seen(0x6a4a2c, 0.9f));
    painter.rect({74, 30}, {78, 66}, seen(0x4a3a2a)).rect({152, 30}, {156, 66}, seen(0x4a3a2a));
    for (int can = 0; can < 4; ++can) {
        const float x = 84 + can * 17.f;
        painter.rect({x, 72}, {x + 13, 90}, seen(can % 2 ? 0x3a78c8 : 0xe8c038, 0.9f), 1.5f);
        painter.rect({x, 78}, {x + 13, 84}, seen(0xf4f0e4, 0.9f));
    }
}

/// An office, bank or agency: a counter with its screens, a notice board and chairs for those waiting.
void office(Painter& painter) {
    room(painter, 0xe8ecf0, 0x8a9098);
    painter.rect({20, 130}, {78, 180}, seen(0x4a6a9a, 0.6f), 2);
    for (int notice = 0; notice < 4; ++notice) {
        // A grid of two by two, column from the remainder and row from the division. The last
        // notice ends at 72, 174, inside the board's 78, 180.
        const Vec2 corner{26 + (notice % 2) * 26.f, 136 + (notice / 2) * 22.f};
        painter.rect(corner, corner + Vec2{20, 16}, seen(0xfaf6ec, 0.85f));
    }
    painter.rect({88, 150}, {158, 180}, seen(0x2c4a7c, 0.85f), 2);
    painter.text("ATENDIMENTO", {123, 165}, 9, Color::white(), 62);
    painter.rect({kRoomMin.x, 30}, {kRoomMax.x, 84}, seen(0xc8ccd0, 0.85f));
    painter.rect({kRoomMin.x, 84}, {kRoomMax.x, 89}, seen(0x6a7480, 0.9f));
    for (int desk = 0; desk < 3; ++desk) {
        const float x = 22 + desk * 50.f;
        painter.rect({x, 91}, {x + 26, 110}, seen(0x2a2e34, 0.9f), 2)
            .rect({x + 3, 94}, {x + 23, 108}, seen(0x5aa8d8, 0.8f));
        // The foot runs from the counter top at 89 to 92, one pixel into the screen's casing, so
        // no gap shows between them.
        painter.rect({x + 11, 89}, {x + 15, 92}, seen(0x2a2e34, 0.9f));
    }
}

/// A shop's front: its inside through a pane, the door beside it and the lights over both.
void shopWindow(Surface surface, Painting& painting) {
    // Lays colour and mask for all the panes at once, down to 24. The shop painters are handed the
    // colour layer alone, so whatever they draw keeps the glass mask.
    glass(painting, {0, 24}, {kSide, kSide});
    switch (surface) {
    case Surface::ButcherWindow: butcher(painting.color); break;
    case Surface::FishWindow: fishmonger(painting.color); break;
    case Surface::CafeWindow: cafe(painting.color); break;
    case Surface::ClothesWindow: clothes(painting.color); break;
    case Surface::SalonWindow: salon(painting.color); break;
    case Surface::WorkshopWindow: workshop(painting.color); break;
    case Surface::OfficeWindow: office(painting.color); break;
    // Any other surface that isShopWindow() accepts is shown as a grocer's, so a new kind of shop
    // needs its own case here.
    default: groceries(painting.color);
    }
    // Frames come last to cover the ragged edges of the inside and to replace the glass mask under
    // the bars. With 1 pane each way, the pane and the door get just a border; the door's goes
    // down to 0, while the lights above are split in three.
    mullions(painting, {0, 24}, {170, 206}, 1, 1, 6, Color::hex(0xc8ccd0));
    mullions(painting, {170, 0}, {kSide, 206}, 1, 1, 8, Color::hex(0xc8ccd0));
    mullions(painting, {0, 206}, {kSide, kSide}, 3, 1, 6, Color::hex(0xc8ccd0));
}

/// A white surround with a shallow arch, around an opening that is painted first.
void archedSurround(Painting& painting) {
    constexpr float kJamb = 24;
    for (float x = 0; x < kSide; ++x) {
        // Distance from the middle of the column, as a fraction of the half opening: 0 in the
        // centre and 1 where the jamb begins, 104 out on a side of 256.
        const float fromMiddle = std::abs(x + 0.5f - kSide / 2) / (kSide / 2 - kJamb);
        // The underside is a parabola: 242 in the middle and 216 beside the jambs. Past them it is
        // 0, so the surround fills the whole height. Near x = 52 it is about 228, which cuts the
        // upper corners off a window that reaches 236.
        const float top = fromMiddle >= 1 ? 0 : kSide - 14 - 26 * fromMiddle * fromMiddle;
        painting.color.rect({x, top - 5}, {x + 1, top}, kShadow);
        // Each strip is twice as wide as the step, so neighbours overlap by half a pixel on both
        // sides and no seam shows between columns.
        untinted(painting, {x - 0.5f, top}, {x + 1.5f, kSide}, kFrame);
    }
}

void door(Painter& painter, int across, int up) {
    painter.rect({}, {kSide, kSide}, Color::grey(0.88f));
    // Splits what is left after margins of 25 at the sides and 12 at top and bottom. Two by three
    // gives cells of 103 by about 77.3, and each panel is then set in by 12 and 6. Both counts are
    // divisors and must not be zero.
    const Vec2 panel = Vec2{kSide - 50, kSide - 24} / Vec2(across, up);
    for (int column = 0; column < across; ++column) {
        for (int row = 0; row < up; ++row) {
            const Vec2 corner = Vec2{25, 12} + panel * Vec2(column, row);
            sunkenPanel(painter, corner + Vec2{12, 6}, corner + panel - Vec2{12, 6});
        }
    }
    painter.rect({214, 116}, {240, 122}, Color::grey(0.2f), 2);
}

void paintTag(Painter& painter) {
    painter.rect({}, {kSide, kSide}, Color::hex(0x35286b)).circle({60, 170}, 80, Color::hex(0xe8468c));
    painter.circle({210, 70}, 75, Color::hex(0x22b8c8)).circle({190, 215}, 30, Color::hex(0xffd23c));
    // The dark lettering goes first, 4 to the right and 6 lower, so the bright copy on top leaves
    // it showing as a drop shadow.
    painter.text("GRAU", {132, 122}, 104, Color::hex(0x18141f), 214, 0.42f);
    painter.text("GRAU", {128, 128}, 104, Color::hex(0xfff06a), 204, 0.22f);
}

void paintSun(Painter& painter) {
    painter.gradient({}, {kSide, kSide}, Color::hex(0xffc43c), Color::hex(0xef5a4c));
    // Ten rays, one every 20 degrees from right to left. They are long enough to run off the
    // painting, and the disc drawn next hides the bright knot where they meet. The hills then
    // cover the foot of the disc.
    for (float angle = 0; angle <= 180; angle += 20) {
        painter.line({128, 60}, Vec2{128, 60} + Vec2{math::cosDeg(angle), math::sinDeg(angle)} * 240, 12,
                     {1, 1, 0.7f, 0.4f});
    }
    painter.circle({128, 70}, 62, Color::hex(0xfff2a0));
    painter.polygon({{0, 0}, {0, 90}, {45, 130}, {110, 40}, {170, 55}, {215, 110}, {256, 60}, {256, 0}},
                    Color::hex(0x1c8a5a));
    painter.text("PAZ", {128, 196}, 56, Color::white(), 150, 0.26f);
}

void paintWaves(Painter& painter) {
    painter.shade([](Vec2 uv, Color) {
        constexpr uint32_t kBands[] = {0x12508c, 0x1c86c8, 0x46c4dc, 0xf4f4ec, 0x2fa85a, 0xffd83c};
        // The sway of 0.45 stays under half a band, so neighbouring colours swap places without
        // skipping one. Halfway up, the value lies between 2.55 and 3.45 and picks band 2 or 3.
        // Over the full height it spans 0.05 to 5.95, and the clamp guards the table's ends.
        const float band = uv.y * 5 + 0.5f + 0.45f * std::sin(uv.x * 12 + uv.y * 4);
        return Color::hex(kBands[math::clamp(static_cast<int>(band), 0, 5)]);
    });
}

void paintPoster(Painting& painting, uint32_t top, uint32_t bottom, const char* name, const char* slogan) {
    // The gradient starts at the lower edge, so the colours are passed bottom first, the reverse
    // of the parameters.
    painting.color.gradient({}, {kSide, kSide}, Color::hex(bottom), Color::hex(top));
    painting.color.circle({222, 220}, 70, {1, 1, 1, 0.16f}).circle({20, 30}, 60, {1, 1, 1, 0.12f});
    painting.color.text(name, {128, 156}, 76, Color::white(), 220, 0.16f);
    painting.color.text(slogan, {128, 58}, 32, Color::hex(0xffe45c), 220, 0.14f);
    painting.mask.rect({}, {kSide, kSide}, {0, 0.5f, 0});
}

} // namespace

// Shop windows are handed on before the switch. A surface with no case here leaves the painting as
// it was. Several cases paint only part of the square, so whatever it held before shows in the
// rest.
void paintFacade(Surface surface, Painting& painting) {
    if (isShopWindow(surface)) return shopWindow(surface, painting);
    Painter& painter = painting.color;
    switch (surface) {
    case Surface::FlatsFacade:
        // Plaster writes every pixel of colour and would erase a window painted earlier.
        paintMaterial(Surface::Plaster, painting);
        painter.rect({0, 0}, {kSide, 10}, {0, 0, 0, 0.1f}).rect({52, 14}, {204, 84}, {0, 0, 0, 0.13f});
        window(painting, {52, 88}, {204, 206}, 2, 1, 6);
        break;
    case Surface::OfficeFacade:
        glass(painting, {0, 62}, {kSide, kSide});
        // A translucent tint over the finished glass. It touches colour alone, so the mask still
        // says glass, and the bars added next stay clear of the tint.
        painter.rect({0, 62}, {kSide, kSide}, Color::hex(0x4aa0b8, 0.3f));
        mullions(painting, {0, 62}, {kSide, kSide}, 3, 1, 5, Color::hex(0xaeb6bb));
        break;
    case Surface::BalconyFacade:
        paintMaterial(Surface::Plaster, painting);
        window(painting, {30, 16}, {226, 206}, 3, 1, 6);
        break;
    case Surface::DistantFacade:
        painter.rect({}, {kSide, kSide}, Color::grey(0.95f));
        glass(painting, {80, 92}, {176, 188});
        break;
    case Surface::Shutter:
        slats(painter, {0, 12}, {kSide, kSide}, 8);
        painter.rect({}, {kSide, 12}, Color::grey(0.5f)).rect({}, {4, kSide}, Color::grey(0.45f)).mottle(4, 0.06f);
        break;
    case Surface::Seats:
        painter.rect({}, {kSide, kSide}, Color::grey(0.6f));
        for (int seat = 0; seat < 40; ++seat) {
            // Eight columns from the remainder and five rows from the division. The last column
            // ends at 222, which leaves room for the plain strip from 228 on.
            const Vec2 corner = Vec2(seat % 8, seat / 8) * Vec2{28, 51} + Vec2{2, 8};
            painter.rect(corner, corner + Vec2{24, 34}, Color::white(), 6);
        }
        untinted(painting, {228, 0}, {kSide, kSide}, Color::hex(0xc9c5bb));
        break;
    case Surface::Shelves:
        painter.rect({}, {kSide, kSide}, Color::hex(0x4a4540));
        goods(painter, {4, 0}, {kSide - 4, kSide}, 5, 1);
        break;
    default: break;
    }
}

// Works like paintFacade(): one surface, one recipe, and no change for a surface without a case.
void paintPicture(Surface surface, Painting& painting) {
    Painter& painter = painting.color;
    switch (surface) {
    case Surface::SlidingWindow: window(painting, {6, 6}, {250, 250}, 2, 1, 13); break;
    case Surface::ShutteredWindow:
        window(painting, {66, 6}, {190, 250}, 2, 3, 8);
        slats(painter, {8, 10}, {56, 250}, 15);
        slats(painter, {200, 10}, {248, 250}, 15);
        break;
    case Surface::BarredWindow:
        glass(painting, {}, {kSide, kSide});
        mullions(painting, {5, 5}, {251, 251}, 7, 3, 8, Color::hex(0xd8d8d2));
        break;
    case Surface::ArchedWindow:
        window(painting, {52, 34}, {204, 236}, 2, 4, 7);
        // The sill runs the full width, and the surround must come after the window because it
        // trims the window's square top to the arch.
        untinted(painting, {}, {kSide, 16}, kFrame);
        archedSurround(painting);
        break;
    case Surface::ArchedDoor:
        door(painter, 2, 3);
        archedSurround(painting);
        break;
    case Surface::WoodenDoor: door(painter, 2, 3); break;
    case Surface::MetalDoor:
        slats(painter, {20, 10}, {236, 130}, 10);
        glass(painting, {30, 142}, {226, 240});
        mullions(painting, {30, 142}, {226, 240}, 3, 2, 6, Color::grey(0.75f));
        break;
    case Surface::GarageDoor:
        slats(painter, {6, 6}, {250, 250}, 20);
        painter.rect({126, 0}, {130, kSide}, kShadow);
        break;
    case Surface::Machine:
        untinted(painting, {30, 110}, {226, 226}, Color::hex(0x23272c));
        painter.rect({54, 168}, {202, 214}, Color::hex(0x7fd8e8), 4).rect({70, 70}, {186, 78}, Color::grey(0.12f));
        // Has to follow the untinted casing, which sets the mask over this same area and would
        // wipe the screen's value.
        painting.mask.rect({54, 168}, {202, 214}, {0, 1, 1});
        mullions(painting, {80, 120}, {176, 156}, 3, 3, 5, Color::grey(0.7f));
        break;
    case Surface::SunMural: paintSun(painter); break;
    case Surface::WaveMural: paintWaves(painter); break;
    case Surface::TagMural: paintTag(painter); break;
    case Surface::StopSign:
        painter.rect({}, {kSide, kSide}, Color::hex(0xc9221e)).text("PARE", {128, 128}, 72, Color::white(), 200, 0.2f);
        break;
    case Surface::SpeedSign:
        // The white disc covers all but the rim of the red ground, which is what makes the ring.
        painter.rect({}, {kSide, kSide}, Color::hex(0xc9221e)).circle({128, 128}, 96, Color::white());
        painter.text("60", {128, 142}, 78, Color::black(), 130, 0.2f).text("KM/H", {128, 74}, 24, Color::black(), 90);
        break;
    case Surface::DrinkPoster: paintPoster(painting, 0x14964c, 0x0a5a34, "GUARAMAR", "O SABOR DO LITORAL"); break;
    case Surface::BikePoster: paintPoster(painting, 0xe8482c, 0x7c1830, "VADAREZ", "SUA MOTO EM BOAS MÃOS"); break;
    default: break;
    }
}

} // namespace content::town
