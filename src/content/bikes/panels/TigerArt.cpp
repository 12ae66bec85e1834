/*
 * Paints two pictures for one instrument display: the whole screen as it looks when seen at once,
 * and a sheet of separate pieces laid at the rectangles that ArteDaTiger gives. Both are drawn
 * through Easels, which give an area of an image its own units. They share paintTape, so a tape
 * segment has the same place within its box in either picture. The sheet starts clear, and its
 * colours are spread into the clear pixels only after the last piece is painted.
 */
#include "content/bikes/panels/Easel.h"
#include "content/bikes/panels/PanelArt.h"
#include "game/hud/panels/ArteDaTiger.h"

namespace content {

using namespace KelsaPainel;
using namespace KelsaPainel::ArteDaTiger;

namespace {

/// Of the size that the sheet was laid out at; the screen is never seen larger.
constexpr float kScale = 0.5f;
constexpr Vec2 kFace{145, 103.2};
constexpr float kPixelsPerMm = 6;
// Segments 0 to 37 take the normal colour and those from 38 on the red one; the numbers beside the
// tape change colour at the same segment.
constexpr int kFirstRedSegment = 38;
constexpr Color kWhite = Color::white(), kFaint = Color::hex(0x7f8c99), kBlue = Color::hex(0x58c4f5);
constexpr Color kGreen = Color::hex(0x3df266), kAmber = Color::hex(0xffa914), kRed = Color::hex(0xff4536);
// Matched by index to k_Luzes, which must not hold more lamps than there are colours here.
constexpr Color kLampColors[] = {kGreen, Color::hex(0x3d7dff), kAmber, kRed, kGreen, kGreen, kAmber, kGreen};

/// A point of the tape, from its centre; `reach` 1 is the edge of its box. The tape is uncovered by a sweep that is
/// even in that box, not on the face.
Vec2 onTape(float segment, float reach) {
    return MeshXre::Direcao(k_AnguloDoZero - segment * k_GrausPorMil / k_SegmentosPorMil) * k_CaixaDaFita / 2 * reach;
}

// Each segment fills its step from 0.12 to 0.88, which leaves a gap of 0.24 of a step to the next.
// `end` is not painted, so two calls that meet at one number do not overlap.
void paintTape(const Easel& tape, int first, int end, Color color) {
    tape.shapes(color, [&](const Caneta& pen) {
        for (int i = first; i < end; ++i)
            MeshXre::Quad(pen.vh, onTape(i + 0.12f, 0.86f), onTape(i + 0.12f, 0.99f), onTape(i + 0.88f, 0.99f),
                          onTape(i + 0.88f, 0.86f), color);
    });
}

} // namespace

Image paintTigerScreen() {
    Image image(int(kFace.x * kPixelsPerMm), int(kFace.y * kPixelsPerMm), Color32(8, 9, 11, 255));
    const Easel screen(image, Rect(0, 0, image.width(), image.height()), kFace);
    const Easel tape = screen.part(k_CentroDaFita, k_CaixaDaFita);
    screen.shade([](Vec2 at) { return Color::hex(0x12283d, 1 - math::smooth01((at - Vec2{0, 8}).length() / 62)); });
    paintTape(tape, 0, kFirstRedSegment, Color::hex(0x27323d));
    paintTape(tape, kFirstRedSegment, k_Segmentos, Color::hex(0x521c19));
    for (int segment = 0; segment <= k_Segmentos; segment += k_SegmentosPorMil)
        tape.text(std::to_string(segment / k_SegmentosPorMil), onTape(float(segment), 1.1f), 3.2f,
                  segment < kFirstRedSegment ? kWhite : kRed, "RobotoBold");
    screen.text("km/h", {19, 12.6}, 3, kFaint);
    screen.box({k_Marcha - Vec2{4, 4.6}, {8, 9.2}}, Color::hex(0x1d3f5c), 1.5f);
    screen.text("x1000 r/min", {0, 5.5}, 2.2, kFaint);

    screen.box({k_Tft - k_TamanhoDoTft / 2, k_TamanhoDoTft}, Color::hex(0x0d1a28), 2);
    screen.text("ROAD", k_Tft + Vec2{0, 11}, 4.5, kWhite, "RobotoBold");
    screen.line(k_Tft + Vec2{-30, 5}, k_Tft + Vec2{30, 5}, 0.3f, kBlue);
    screen.part(k_Tft + Vec2{-27, -3}, {5, 5.5}).lamp("Combustivel", kFaint);
    screen.part(k_Tft + Vec2{-27, -12}, {5, 5.5}).lamp("Temperatura", kFaint);
    // Each block is 4.3 wide in a step of 5.1, which leaves gaps of 0.8. The rows are centred on
    // their lamps: -4.8 plus half of 3.6 is -3, the height of the fuel lamp.
    for (int i = 0; i < 10; ++i) {
        screen.box({k_Tft + Vec2{-21 + 5.1f * i, -4.8}, {4.3, 3.6}}, kBlue, 0.4f);
        screen.box({k_Tft + Vec2{-21 + 5.1f * i, -13.8}, {4.3, 3.6}}, i < 5 ? kBlue : Color::hex(0x27323d), 0.4f);
    }
    return image;
}

Image paintTigerSheet() {
    Image sheet(int(k_TamanhoDaFolha.x * kScale), int(k_TamanhoDaFolha.y * kScale), Color32(255, 255, 255, 0));
    // Rectangles are given at the sheet's full layout size and shrunk here, while the units stay
    // unscaled, so the drawing code does not change with kScale.
    const auto on = [&](Rect area, Vec2 units) {
        return Easel(sheet, {area.min() * kScale, area.size() * kScale}, units);
    };
    paintTape(on(k_RFita, k_CaixaDaFita), 0, kFirstRedSegment, kBlue);
    paintTape(on(k_RFitaVermelha, k_CaixaDaFita), kFirstRedSegment, k_Segmentos, kWhite);
    on(k_RApagada, k_TamanhoDaLuz).box({-k_TamanhoDaLuz * 0.46f, k_TamanhoDaLuz * 0.92f}, Color::hex(0x1b1e22), 3);
    for (int i = 0; i < int(std::size(k_Luzes)); ++i)
        on(RLuz(i), k_TamanhoDaLuz).part({}, {8, 6.6}).lamp(k_Luzes[i].nome, kLampColors[i]);
    // The index picks both the character and its cell, so the order of k_Letras is the order of
    // the cells.
    for (int i = 0; i < int(k_Letras.size()); ++i) {
        const Easel cell = on(RDigito(i), k_TamanhoDoDigito);
        if (k_Letras[i] == '-')
            cell.box({-2.5, -0.8, 5, 1.6}, kWhite);
        else
            cell.fitText(k_Letras.substr(i, 1), {-3.6, -5.7, 7.2, 11.4}, kWhite, "RobotoBold");
    }
    on(k_RFundoTft, {1, 1}).shade([](Vec2) { return kWhite; });
    on(k_RLogo, k_TamanhoDoLogo).fitText("KELSA TOUR", {-22.5, -3.2, 45, 6.4}, kWhite, "RobotoBlack");
    // Has to come after all the painting: a filtered read at a piece's edge also takes in clear
    // pixels, and their white would show there as a pale rim.
    sheet.bleedIntoClearPixels();
    return sheet;
}

} // namespace content
