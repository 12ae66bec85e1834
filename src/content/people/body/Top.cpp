/*
 * Builds the left half of a top, or of a bare trunk in the same shape, and adds collar, hood and
 * chain. The trunk is a grid of rows from hem to neck with a block of cells left open for the arm.
 * The rim of that hole is rounded in the rows themselves and then starts the sleeve, so trunk and
 * sleeve meet point for point. What differs between the cuts is the ease, the sleeve's rings and
 * the extras.
 */
#include "content/kit/Noise.h"
#include "content/kit/Shapes.h"
#include "content/people/body/Brushes.h"
#include "content/people/body/Parts.h"

namespace content::people {
namespace {

/// A level cut through a T-shirt. Towards the neck the front hangs `dip` lower than the back.
struct Section {
    // The values `front` and `back` are positions along z, not depths, so `back` is negative.
    float height, halfWidth, front, back, dip;
};

// Rows count from 0 and the armhole constants refer to them: adding one below the shoulder means
// moving those too. The last row dips under the one before and is narrower, which turns the
// neckline inwards.
constexpr Section kTrunk[] = {{0.945f, 0.197f, 0.126f, -0.143f, 0},      {0.965f, 0.196f, 0.126f, -0.143f, 0},
                              {0.995f, 0.191f, 0.125f, -0.139f, 0},      {1.03f, 0.184f, 0.123f, -0.131f, 0},
                              {1.07f, 0.176f, 0.121f, -0.121f, 0},       {1.11f, 0.17f, 0.119f, -0.113f, 0},
                              {1.15f, 0.167f, 0.119f, -0.11f, 0},        {1.195f, 0.168f, 0.12f, -0.112f, 0},
                              {1.24f, 0.171f, 0.124f, -0.118f, 0},       {1.29f, 0.176f, 0.13f, -0.126f, 0},
                              {1.34f, 0.18f, 0.136f, -0.133f, 0},        {1.385f, 0.181f, 0.138f, -0.138f, 0},
                              {1.43f, 0.184f, 0.133f, -0.139f, 0},       {1.475f, 0.187f, 0.121f, -0.135f, 0.004f},
                              {1.52f, 0.189f, 0.103f, -0.125f, 0.014f},  {1.562f, 0.182f, 0.085f, -0.11f, 0.028f},
                              {1.587f, 0.133f, 0.071f, -0.101f, 0.036f}, {1.607f, 0.087f, 0.061f, -0.094f, 0.044f},
                              {1.619f, 0.074f, 0.055f, -0.091f, 0.045f}, {1.612f, 0.056f, 0.038f, -0.075f, 0.043f}};

constexpr int kColumns = 16;
// The armhole is this block of cells, counted in `kTrunk`'s rows; its rim has as many points as a ring of the sleeve.
constexpr int kArmpitRow = 11;
constexpr int kShoulderRow = 15;
constexpr int kArmholeFront = 6;
constexpr int kArmholeBack = 10;
// The armhole is 4 rows by 4 columns, and 2 * (4 + 4) = 16 points lie round it. Change one and the
// other has to follow.
constexpr int kSleeveSides = 16;
/// How far down the arm the shoulder has become a round sleeve.
constexpr float kSleeveCap = 0.11f;

bool isOuterwear(TopCut cut) {
    return cut == TopCut::Jacket || cut == TopCut::Hoodie;
}

float easeOf(TopCut cut) {
    return isOuterwear(cut) ? 0.008f : 0;
}

/// A bare trunk narrows to a waist a hair wider than the top of trousers or shorts, so that no gap opens at their
/// waistband, and stays inside their hips below it.
Section bareSection(Section section) {
    const float toWaist = ramp(section.height, 1.13f, 1.03f);
    // From 1.03 down the half width is 0.147, just over the 0.035 + 0.11 = 0.145 of the top ring
    // of kHips in Legs.cpp. The two have to change together.
    section.halfWidth = math::lerp(section.halfWidth, 0.147f, toWaist);
    section.front = math::lerp(section.front, 0.087f, toWaist);
    section.back = math::lerp(section.back, -0.097f, toWaist);
    return section;
}

// Goes from the front at 0 degrees by the left side at 90 to the back at 180. Both ends lie on the
// middle line, where the mirrored half joins on.
Vec3 trunkPoint(Section section, float degrees, const Look& look, bool bare) {
    if (bare) section = bareSection(section);
    const Vec2 round = roundedSquare(degrees, math::lerp(2.5f, 2, ramp(section.height, 1.5f, 1.6f)));
    const float frontness = (round.y + 1) / 2;
    // The belly swells round a height of 1.12, in full to the front, by 0.35 of that to the side
    // and not at all to the back.
    const float belly = look.build.belly * blob({0, section.height}, {0, 1.12f}, {1, 0.17f});
    // Ease and folds die away at hem and neck, so those edges are the same for a T-shirt and a
    // jacket, and the collar fits both.
    const float loose = ramp(section.height, 0.96f, 1.05f) * ramp(section.height, 1.61f, 1.55f);
    const float ease = bare ? 0 : easeOf(look.top.cut) * loose;
    // Squaring keeps the dip to the front. In the row at 1.607 with a dip of 0.044, the front
    // drops to 1.563 but the side just to 1.596.
    Vec3 point(-round.x * (section.halfWidth + ease + belly * 0.35f),
               section.height - section.dip * frontness * frontness,
               math::lerp(section.back - ease, section.front + ease + belly, frontness));
    const float spineGroove = 0.007f * blob(point.xy(), {0, 1.36f}, {0.04f, 0.16f}) * (1 - frontness);
    // The noise changes a third as fast with height as across, which draws the folds out
    // lengthwise. They set in below 1.36.
    const float folds =
        bare ? 0 : (noise(point * Vec3(22, 7, 22), 1) - 0.5f) * 0.07f * loose * ramp(point.y, 1.36f, 1.15f);
    return point + point.flat() * folds + Vec3::forward() * spineGroove;
}

std::vector<Path> trunkRows(const Look& look, bool bare) {
    std::vector<Path> rows;
    for (const Section& section : kTrunk) {
        Path& row = rows.emplace_back();
        for (int column = 0; column <= kColumns; ++column)
            row.push_back(trunkPoint(section, 180.f * column / kColumns, look, bare));
    }
    return rows;
}

/// Rounds off the armhole, and returns its rim in the order of `armRing`.
Path cutArmhole(std::vector<Path>& rows) {
    // An ellipse in the side view: its x is the body's z and its y the height.
    constexpr Vec2 kCentre{-0.016f, 1.474f};
    constexpr Vec2 kRadii{0.076f, 0.089f};
    constexpr float kRoundness = 0.8f;
    Path rim;
    // The walk begins at the top of the hole, goes to the front, down, along the armpit and up the
    // back, as armRing goes round the arm. It takes 2 + 4 + 4 + 4 + 2 = 16 steps back to the
    // start.
    int row = kShoulderRow;
    int column = (kArmholeFront + kArmholeBack) / 2;
    for (int side = 0; side < kSleeveSides; ++side) {
        const Vec2 round = kCentre + roundedSquare(360.f * side / kSleeveSides, 2) * kRadii;
        Vec3& point = rows[row][column];
        // Changes the trunk's own point, so the cut must come before the rows are made into a
        // mesh. The point keeps its x and goes 0.8 of the way to the ellipse.
        point = lerp(point, Vec3(point.x, round.y, round.x), kRoundness);
        rim.push_back(point);
        if (row == kShoulderRow && column > kArmholeFront)
            --column;
        else if (column == kArmholeFront && row > kArmpitRow)
            --row;
        else if (column < kArmholeBack)
            ++column;
        else
            ++row;
    }
    rim.push_back(rim.front());
    return rim;
}

/// Rings that curve from the armhole over the shoulder into the sleeve's first round ring.
std::vector<Path> sleeveCap(const Path& rim, const Path& firstRing) {
    constexpr int kSteps = 4;
    // Since lowerArm turns about the shoulder, the difference of two points is needed to get a
    // bare direction.
    const Vec3 downArm = lowerArm(Vec3::left()) - lowerArm({});
    std::vector<Path> rings(kSteps + 1);
    for (size_t side = 0; side < rim.size(); ++side) {
        // The middle point of a quadratic curve, set back up the arm from the ring, so that the
        // cap runs into the sleeve without a kink. Halfway along, the rim counts a quarter, this
        // point half and the ring a quarter. Both paths need the same number of points in the same
        // order.
        const Vec3 bend = firstRing[side] - downArm * (0.6f * distance(rim[side], firstRing[side]));
        for (int step = 0; step <= kSteps; ++step) {
            const float share = float(step) / kSteps;
            rings[step].push_back(lerp(lerp(rim[side], bend, share), lerp(bend, firstRing[side], share), share));
        }
    }
    return rings;
}

MeshBuilder sleeve(const Path& rim, TopCut cut, bool bare) {
    const float ease = bare ? 0.001f : 0.007f + easeOf(cut);
    const float end = sleeveLength(cut);
    std::vector<Path> rings = sleeveCap(rim, armRing(kSleeveCap, ease, kSleeveSides));
    if (bare) {
        // The shoulder runs into the arm's own skin, which starts a little above where a sleeve would end.
        rings.push_back(armRing(0.15f, ease, kSleeveSides));
        // Sinks to half a millimetre off the skin, so that the edge barely shows.
        rings.push_back(armRing(0.168f, 0.0005f, kSleeveSides));
        return gridOf(rings);
    }
    if (cut == TopCut::TShirt) {
        rings.push_back(armRing(0.15f, ease + 0.002f, kSleeveSides));
        rings.push_back(armRing(end, ease + 0.003f, kSleeveSides));
    } else {
        // Rings stand alternately further out and closer in: long sleeves with an ease of 0.007 go
        // between 0.0105 and 0.0075. That gives creases without a texture.
        float crease = 0.0015f;
        for (const float along : {0.17f, 0.23f, 0.27f, 0.3f, 0.33f, 0.37f, 0.43f, 0.49f, 0.525f}) {
            rings.push_back(armRing(along, ease + 0.002f + crease, kSleeveSides));
            crease = -crease;
        }
        // The cuff leaves out the cut's ease, so a jacket closes as tightly round the wrist as a
        // shirt.
        rings.push_back(armRing(0.535f, 0.006f, kSleeveSides));
        rings.push_back(armRing(end, 0.006f, kSleeveSides));
    }
    // The last ring goes back up the arm and under the skin, which closes the gap between sleeve
    // and arm.
    rings.push_back(armRing(end - 0.004f, -0.004f, kSleeveSides));
    return gridOf(rings);
}

MeshBuilder garment(const Look& look, bool bare = false) {
    std::vector<Path> rows = trunkRows(look, bare);
    // Comes before the extra row is inserted, since it finds its points by kTrunk's row numbers.
    const Path rim = cutArmhole(rows);
    Path turnedUnder = rows.front();
    // A narrower copy of the hem, raised by 0.012, forms a lip inside the lower edge.
    for (Vec3& point : turnedUnder) point = point * Vec3(0.85f, 1, 0.8f) + Vec3::up() * 0.012f;
    rows.insert(rows.begin(), turnedUnder);
    // The inserted row moves the armhole's cells up by one, from 11 to 14 to 12 to 15. That is why
    // the test leaves out kArmpitRow and takes in kShoulderRow.
    MeshBuilder mesh = gridOf(rows, [](int row, int column) {
        return row > kArmpitRow && row <= kShoulderRow && column >= kArmholeFront && column < kArmholeBack;
    });
    // Texels go evenly by height rather than by row, for the lettering's sake.
    for (Vertex& vertex : mesh.vertices)
        vertex.uv.y = math::lerp(vertex.uv.y, math::inverseLerp(0.93f, 1.63f, vertex.position.y), 0.5f);
    // The trunk and the sleeve get separate strips of the tile, from 0.14 and up to 0.125, so they
    // share no texels.
    mesh.remapUv({0.14f, 0.01f}, {0.5f, 0.99f});
    return mesh.add(sleeve(rim, look.top.cut, bare).remapUv({0.008f, 0.01f}, {0.125f, 0.99f}));
}

MeshBuilder collar(Color color) {
    // Covers both sides by itself and leaves 24 degrees open at the front. Its lower edge follows
    // the trunk's row at 1.607 with the same dip of 0.044, so a change there belongs here too.
    const MeshBuilder band = surface(14, 2, [](float u, float v) {
        const float degrees = math::lerp(12, 348, u);
        const Vec2 round = roundedSquare(degrees, 2);
        const float flare = 0.008f * (1 - v);
        const float height = 1.607f + 0.04f * v - 0.044f * math::square((round.y + 1) / 2);
        return Vec3(-round.x * (0.072f + flare), height, -0.018f + round.y * (0.074f + flare));
    });
    return MeshBuilder(band).addBackFaces(0.005f).tint(color);
}

MeshBuilder hood(Color color) {
    const Path half{{-0.012f, 1.55f, 0.078f}, {-0.075f, 1.598f, 0.03f}, {-0.095f, 1.618f, -0.05f}};
    Path roll = half;
    roll.push_back({0, 1.61f, -0.125f});
    for (auto point = half.rbegin(); point != half.rend(); ++point) roll.push_back(point->withX(-point->x));
    // The roll is thickest at the nape, 0.033, and thins to 0.35 of that at both front ends.
    MeshBuilder mesh = sweep(circleOutline(0.033f, 8), smoothPath(roll, 3),
                             {.size = [](float along) { return 0.35f + 0.65f * math::sinDeg(180 * along); }});
    mesh.add(ellipsoid({0.1f, 0.085f, 0.036f}, 12, 6).rotate(12, 0, 0).move({0, 1.545f, -0.135f}));
    return mesh.tint(color);
}

MeshBuilder chain(const Look& look) {
    // The clearance goes to the three front points, which lie over the cloth. Those round the neck
    // are where the top has lost its ease.
    const float clear = easeOf(look.top.cut) + 0.004f;
    const Path half{{0, 1.455f, 0.128f + clear}, {-0.04f, 1.49f, 0.112f + clear}, {-0.068f, 1.555f, 0.062f + clear},
                    {-0.078f, 1.612f, -0.015f},  {-0.05f, 1.624f, -0.072f},       {0, 1.626f, -0.09f}};
    MeshBuilder links = tube(smoothPath(half, 2), 0.004f, 5).addMirrorX();
    // The pendant sits on the middle line and is added after mirroring, or it would be there
    // twice.
    links.add(ellipsoid({0.014f, 0.018f, 0.004f}, 8, 4).move(half.front() + Vec3(0, -0.018f, 0.004f)));
    return links.tint(Color::hex(0xf0c040));
}

} // namespace

float sleeveLength(TopCut cut) {
    return cut == TopCut::TShirt ? 0.195f : 0.56f;
}

MeshBuilder bareTrunk(const Look& look) {
    return garment(look, true);
}

// The turned-in lip does not count: this is the lowest row, the same for cloth and bare trunk.
float hemHeight() {
    return kTrunk[0].height;
}

void addTop(Figure& figure) {
    const Look& look = figure.look();
    const Top& top = look.top;
    // Collar and hood follow the upper chest as stiff pieces, while the chain is given no binding
    // of its own.
    const Binding upperChest = rigidBinding(HumanBone::UpperChest);
    figure.addPainted(garment(look), isOuterwear(top.cut) ? Tile::Jacket : Tile::TShirt, topPaint(look));
    if (top.cut == TopCut::Jacket || top.cut == TopCut::LongSleeves) figure.addTinted(collar(top.trim), upperChest);
    if (top.cut == TopCut::Hoodie) figure.addTinted(hood(top.color), upperChest);
    if (look.extras.chain) figure.addTinted(chain(look));
}

} // namespace content::people
