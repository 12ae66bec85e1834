/*
 * Turns text into pen strokes by table lookup, and strokes into flat quads. `letter` peels
 * characters off the text, and for each one `addStrokes` parses the table's strokes at the pen
 * position and reports how far right they reach, which moves the pen on. All of that happens in
 * grid units; scaling and centring wait until the whole width is known.
 */
#include "content/kit/Lettering.h"

#include <algorithm>
#include <array>

namespace content {

namespace {

/// Strokes are separated by spaces; each is a run of points "xy" on a grid 4 wide and 8 tall. A `~` before a point
/// rounds that corner.
struct Glyph {
    char character;
    std::string_view strokes;
};

// 'A' goes from (0,0) up to (2,8) and down to (4,0), then draws its bar from (1,2) to (3,2). A `~`
// point needs a point before and after it in the same stroke, because `readStroke` reads both
// neighbours.
constexpr Glyph kGlyphs[] = {
    {'A', "002840 1232"},
    {'B', "0008~48~4414~44~4000 0414"},
    {'C', "46~48~08~00~4042"},
    {'D', "0008~48~4000"},
    {'E', "48080040 0434"},
    {'F', "480800 0434"},
    {'G', "46~48~08~00~404424"},
    {'H', "0008 4048 0444"},
    {'I', "0008"},
    {'J', "48~40~0002"},
    {'K', "0008 4803 1540"},
    {'L', "080040"},
    {'M', "0008335850"},
    {'N', "00084048"},
    {'O', "04~08~48~40~0004"},
    {'P', "0008~48~4303"},
    {'Q', "04~08~48~40~0004 2250"},
    {'R', "0008~48~4404 2440"},
    {'S', "46~48~08~04~44~40~0002"},
    {'T', "0848 2820"},
    {'U', "08~00~4048"},
    {'V', "082048"},
    {'W', "0810365068"},
    {'X', "0048 0840"},
    {'Y', "082448 2420"},
    {'Z', "08480040"},
    {'0', "04~08~48~40~0004"},
    {'1', "062820"},
    {'2', "06~08~48~450040"},
    {'3', "06~08~48~4414~44~40~0002"},
    {'4', "30380242"},
    {'5', "480805~45~40~0002"},
    {'6', "38~08~00~40~4505"},
    {'7', "084810"},
    {'8', "24~04~08~48~4424~44~40~00~0424"},
    {'9', "10~40~48~08~0343"},
    {'-', "0434"},
    {'.', "0001"},
    {',', "1100"},
    {':', "0102 0506"},
    {'/', "0038"},
    {'!', "0803 0001"},
    {'?', "06~08~48~4423 2021"},
    {'\'', "0806"},
    {'+', "0444 2226"},
    {'$', "46~47~07~04~44~41~0102 2028"},
    {'&', "40~06~18~38~35~03~00~3043"},
};

/// An accented capital: its letter, and its mark drawn on the same grid and then raised by `lift` grid units.
struct Accented {
    char32_t codePoint;
    char base;
    std::string_view mark;
    float lift;
};

constexpr std::string_view kAcute = "2031", kGrave = "2011", kCircumflex = "102130", kTilde = "00113041";
// Marks drawn from y 0 to 1 end up between 9.6 and 10.6, clear of the capital's top at 8. The
// cedilla's lift of -2 instead hangs it from the baseline down to -2.
constexpr float kAbove = 9.6f;
constexpr Accented kAccented[] = {
    {U'Á', 'A', kAcute, kAbove}, {U'À', 'A', kGrave, kAbove}, {U'Â', 'A', kCircumflex, kAbove},
    {U'Ã', 'A', kTilde, kAbove}, {U'É', 'E', kAcute, kAbove}, {U'Ê', 'E', kCircumflex, kAbove},
    {U'Í', 'I', "0011", kAbove}, {U'Ó', 'O', kAcute, kAbove}, {U'Ô', 'O', kCircumflex, kAbove},
    {U'Õ', 'O', kTilde, kAbove}, {U'Ú', 'U', kAcute, kAbove}, {U'Ñ', 'N', kTilde, kAbove},
    {U'Ç', 'C', "223110", -2.f},
};

constexpr float kGridHeight = 8.f;
constexpr float kLetterGap = 2.2f;
constexpr float kSpaceWidth = 2.f;
constexpr float kCornerReach = 2.f;

/// Reads one character, raised to a capital. Only one- and two-byte sequences can be in the alphabet.
char32_t takeCapital(std::string_view& text) {
    char32_t code = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    // Keeps the payload bits of a two-byte lead. "é" is C3 A9: 3 shifted left by 6, plus 0x29,
    // gives 0xE9, which is raised to 0xC9, "É". Longer sequences are consumed whole too, so they
    // leave one space, not several.
    if (code >= 0xc0) code &= 0x1f;
    for (; !text.empty() && (text.front() & 0xc0) == 0x80; text.remove_prefix(1))
        code = code << 6 | (text.front() & 0x3f);
    const bool lowerCase = (code >= U'a' && code <= U'z') || (code >= U'à' && code <= U'þ');
    return lowerCase ? code - 0x20 : code;
}

Outline readStroke(std::string_view code, Vec2 offset) {
    Outline points;
    std::vector<bool> rounded;
    while (!code.empty()) {
        rounded.push_back(code.front() == '~');
        if (rounded.back()) code.remove_prefix(1);
        points.push_back(offset + Vec2{static_cast<float>(code[0] - '0'), static_cast<float>(code[1] - '0')});
        code.remove_prefix(2);
    }
    Outline stroke;
    for (size_t i = 0; i < points.size(); ++i) {
        if (!rounded[i]) {
            stroke.push_back(points[i]);
            continue;
        }
        // Bends around the neighbours as written, even where they are rounded themselves. The
        // bend's two end points are dropped because the neighbours are added on their own turns.
        const Outline corner = bendOutline({points[i - 1], points[i], points[i + 1]}, kCornerReach, 3, Ends::Open);
        stroke.insert(stroke.end(), corner.begin() + 1, corner.end() - 1);
    }
    return stroke;
}

/// Returns the right edge of what it added.
float addStrokes(Lettering& lettering, std::string_view code, Vec2 offset) {
    // Starting at the offset lets an upright such as 'I' return the pen position itself, a width
    // of zero.
    float right = offset.x;
    while (!code.empty()) {
        // The last stroke has no space after it, so `find` gives npos; this clamp and the one on
        // `remove_prefix` stop at the end of the text.
        const size_t end = std::min(code.find(' '), code.size());
        lettering.strokes.push_back(readStroke(code.substr(0, end), offset));
        for (const Vec2 point : lettering.strokes.back()) right = std::max(right, point.x);
        code.remove_prefix(std::min(end + 1, code.size()));
    }
    return right;
}

} // namespace

Lettering letter(std::string_view utf8) {
    Lettering lettering;
    float pen = 0.f;
    while (!utf8.empty()) {
        char32_t code = takeCapital(utf8);
        if (const auto* accented = std::ranges::find(kAccented, code, &Accented::codePoint);
            accented != std::end(kAccented)) {
            // The mark's right edge is ignored, so an accent never widens its letter: the mark on
            // 'Í' reaches 1 unit past a stem of no width.
            addStrokes(lettering, accented->mark, {pen, accented->lift});
            code = static_cast<char32_t>(accented->base);
        }
        const auto* glyph =
            std::ranges::find(kGlyphs, code, [](const Glyph& g) { return static_cast<char32_t>(g.character); });
        pen = (glyph != std::end(kGlyphs) ? addStrokes(lettering, glyph->strokes, {pen, 0.f}) : pen + kSpaceWidth) +
              kLetterGap;
    }
    // Takes off the gap after the last letter. "AI" leaves the pen at 4 + 2.2 + 0 + 2.2 = 8.4, so
    // the width is 6.2 / 8 = 0.775. Empty text would give -2.2, hence the floor at zero.
    lettering.width = std::max(pen - kLetterGap, 0.f) / kGridHeight;
    for (Outline& stroke : lettering.strokes) {
        for (Vec2& point : stroke) point = point / kGridHeight - Vec2{lettering.width * 0.5f, 0.5f};
    }
    return lettering;
}

MeshBuilder letteringMesh(std::string_view utf8, float height, float weight) {
    MeshBuilder mesh;
    // Looping over a member of the returned temporary keeps the whole `Lettering` alive for the
    // loop.
    for (const Outline& stroke : letter(utf8).strokes) {
        const Path points = placeOutline(stroke, {});
        for (size_t i = 1; i < points.size(); ++i) {
            const Vec3 along = (points[i] - points[i - 1]).normalized() * (weight * 0.5f);
            const Vec3 left{-along.y, along.x, 0.f};
            // `along` is half the pen's width, so each end runs on by 0.3 of `weight`.
            // Neighbouring quads then overlap and fill the notch at a corner.
            const Vec3 from = points[i - 1] - along * 0.6f, to = points[i] + along * 0.6f;
            mesh.addFace({from - left, from + left, to + left, to - left});
        }
    }
    // Scaling comes last, which is what makes `weight` a share of the height.
    mesh.scale(height);
    return mesh;
}

} // namespace content
