/*
 * Paints one sheet that holds a dashboard's fixed artwork: two screen backgrounds, several
 * alphabets, warning lamps and a logo. paintAfricaSheet() starts from a clear image and gives each
 * piece an Easel over its own rectangle, so the painting functions work in the piece's units and
 * don't depend on the sheet's scale. The rectangles, glyph sets and scale positions come from the
 * panel's own headers, which keeps the artwork where that layout expects it. The backgrounds carry
 * titles, units and empty gauges but no readings.
 */
#include "content/bikes/panels/Easel.h"
#include "content/bikes/panels/PanelArt.h"
#include "game/hud/panels/TelaDaAfrica.h"

namespace content {

using namespace KelsaPainel;
using namespace KelsaPainel::GlifosDaAfrica;

namespace {

/// Of the size that the sheet was laid out at; the screen is never seen larger.
constexpr float kScale = 0.5f;
// Counted in the layout's pixels, so at half scale it leaves 1.5 real pixels on each side, which
// keeps a letter's soft edge off its neighbours.
constexpr float kGlyphMargin = 3;
constexpr Color kWhite = Color::white(), kInk = Color::hex(0x26282c), kFaint = Color::hex(0x6b727c);
constexpr Color kNavy = Color::hex(0x142033), kRed = Color::hex(0xd13029);

// Scales the pixels but not the units, so kScale can change without touching any coordinate below.
Easel easelOn(Image& sheet, Rect area, Vec2 units) {
    return {sheet, {area.min() * kScale, area.size() * kScale}, units};
}

void paintRevScale(const Easel& screen) {
    screen.shapes(Color::hex(0xb9c0c9),
                  [](const Caneta& pen) { FitaDaAfrica::Desenhar(pen.vh, Comprimento(10), {}, {}); });
    for (int thousands = 0; thousands <= 10; ++thousands) {
        // Ticks and numerals are placed with the same Comprimento() that sets the tape's length,
        // so they stay in step with it even if the scale isn't linear. Numerals 8, 9 and 10 and
        // their ticks come out red.
        const float along = Comprimento(float(thousands));
        const Color color = thousands < 8 ? kInk : kRed;
        screen.line(NaFita(along, FitaFora + 0.3f), NaFita(along, FitaFora + 1.2f), 0.35f, color);
        screen.text(std::to_string(thousands), NaFita(along, FitaFora + 2.9f), 2.2f, color, "RobotoBold");
    }
    screen.text("x1000 r/min", {42, 13.6}, 2, kFaint);
}

void paintMainScreen(const Easel& screen) {
    // The blend runs from 0 at y -36 to 1 at y 24.
    screen.shade([](Vec2 at) { return lerp(Color::hex(0xcfd6de), Color::hex(0xf4f6f8), at.y / 60 + 0.6f); });
    screen.box({-82, 31.2, 164, 8.5}, kNavy);
    screen.box({-82, -39.7, 164, 7}, kNavy);
    screen.box({-82, 30.7, 164, 0.5}, kRed);
    screen.text("TOUR", {-70, 35.4}, 3, kWhite, "RobotoBold");
    screen.text("23°C", {72, 35.4}, 3, kWhite);
    screen.text("E", {-27, -36.2}, 2.4, kWhite);
    screen.text("F", {27, -36.2}, 2.4, kWhite);
    // Eight cells of 5.2 at a pitch of 6 leave gaps of 0.8 and run from -23.6 to 23.6, centred
    // between the E and the F.
    for (int i = 0; i < 8; ++i) screen.box({-23.6f + 6 * i, -37.6, 5.2, 2.8}, Color::hex(0x7cc4f2), 0.4f);

    paintRevScale(screen);
    screen.text("km/h", {31, -14.5}, 3.2, kFaint);
    screen.box({51.3, -0.2, 17, 12.4}, kNavy, 2);
    screen.text("GEAR", {59.8, -3.8}, 2, kFaint);
    for (int i = 0; i < 6; ++i) screen.box(Temperatura(i), Color::hex(0xb9c0c9));
    screen.text("C", {38, -20.6}, 2.4, kFaint);
    screen.text("H", {72.8, -20.6}, 2.4, kFaint);

    // Paints the surroundings of a reading, not its number. The box, title and rule take just the
    // height from `value` and keep a fixed x, while the unit follows it both ways, so moving a
    // reading sideways means changing these numbers too.
    const auto reading = [&](const char* title, const char* unit, Vec2 value) {
        screen.box({-78, value.y - 4, 46, 19}, kWhite.withAlpha(0.7f), 2);
        screen.text(title, {-55, value.y + 10.5f}, 2.6, kFaint, "RobotoBold");
        screen.line({-74, value.y + 7}, {-36, value.y + 7}, 0.25f, kFaint);
        screen.text(unit, value + Vec2{5.4, 1.2}, 2.4, kFaint);
    };
    reading("TRIP A", "km", Trip);
    reading("AVG. SPD.", "km/h", Media);
}

void paintStrip(const Easel& strip) {
    constexpr Color kLcdInk = Color::hex(0x2c3248);
    strip.shade([](Vec2) { return Color::hex(0x0b0c0e); });
    strip.box({-48, -13.5, 96, 27}, Color::hex(0xb7c4d6), 2);
    strip.text("km/h", {8, -6.6}, 2.8, kLcdInk);
    strip.text("km", {31, 5.3}, 2.4, kLcdInk);
    strip.text("GEAR", {36, -6.4}, 2, kLcdInk);
}

void paintGlyph(Image& sheet, Rect piece, std::string_view letter, const char* font) {
    const Easel cell = easelOn(sheet, piece, piece.size());
    const Vec2 ink = piece.size() - Vec2{kGlyphMargin, kGlyphMargin} * 2;
    // The dash's piece reaches down to the baseline.
    if (letter == "-") return cell.box({-ink.x / 2, ink.y / 6, ink.x, ink.y / 3}, kWhite);
    cell.fitText(letter, {-ink / 2, ink}, kWhite, font);
}

void paintSegments(const Easel& cell, char letter) {
    constexpr Vec2 kSize{78, 120};
    cell.shapes(kWhite, [&](const Caneta& pen) {
        // The dash and the digits are sized in the cell's units, the N in fractions of the cell.
        // Anything else in the set has to be a digit from 0 to 9, since the character is turned
        // into a number by subtracting '0'.
        if (letter == '-') return MeshXre::Retangulo(pen.vh, {}, {60, 12}, kWhite);
        if (letter == 'N') return pen.Caminho({{0.16, 0.05}, {0.16, 0.94}, {0.84, 0.06}, {0.84, 0.95}}, 0.09);
        MeshXre::Digito(pen.vh, {}, kSize.x, kSize.y, letter - '0', kWhite);
    });
}

} // namespace

Image paintAfricaSheet() {
    // Clear but white, so that filtering at the edge of a white glyph mixes in no darker colour.
    Image sheet(int(Lado * kScale), int(Lado * kScale), Color32(255, 255, 255, 0));
    paintMainScreen(easelOn(sheet, Tft, FaceTft));
    paintStrip(easelOn(sheet, Lcd, FaceLcd));

    const std::pair<const Jogo&, const char*> sets[] = {{LetraNegrita(), "RobotoBlack"},
                                                        {LetraDaMarcha(), "RobotoBold"},
                                                        {LetraLeve(), "Roboto"},
                                                        {LetraRegular(), "RobotoBold"}};
    // Glyph i belongs to byte i of the set's letters, so these sets need one-byte characters in
    // the same order as their glyphs. AM and PM are two letters to a glyph and are painted
    // separately below.
    for (const auto& [set, font] : sets)
        for (size_t i = 0; i < set.Letras.size(); ++i)
            paintGlyph(sheet, set.Glifos[i].Peca, set.Letras.substr(i, 1), font);
    paintGlyph(sheet, MeioDia().Glifos[0].Peca, "AM", "RobotoBold");
    paintGlyph(sheet, MeioDia().Glifos[1].Peca, "PM", "RobotoBold");
    const Jogo& segments = LetraDeSegmentos();
    for (size_t i = 0; i < segments.Letras.size(); ++i)
        paintSegments(easelOn(sheet, segments.Glifos[i].Peca, segments.Glifos[i].Peca.size()), segments.Letras[i]);

    // The name has to be one that Easel::lamp() knows; for others it has no drawing. The part
    // leaves 4% free at each side and 7% above and below.
    for (int i = 0; i < int(std::size(k_Luzes)); ++i)
        easelOn(sheet, RLuz(i), {1, 1}).part({}, {0.92, 0.86}).lamp(k_Luzes[i].nome, kWhite);
    const Easel logo = easelOn(sheet, Logo, Logo.size());
    logo.shapes(kRed, [](const Caneta& pen) {
        pen.Preencher({{0, 0.15}, {0.07, 0.85}, {0.11, 0.45}, {0.14, 0.65}, {0.2, 0.15}}, false);
    });
    logo.fitText("KELSA RALLY", {-140, -LogoCap / 2, 390, LogoCap}, kWhite, "RobotoBlack");
    return sheet;
}

} // namespace content
