// The four live graphs, drawn from the ring of samples into small pictures. Their arrays are made once and reused,
// so a redraw allocates nothing.
#include "game/car/selftest/esp/Vekt_ESPDetailedTest.h"

#include <cmath>

namespace {

constexpr int kW = Vekt_ESPDetailedTest::GraphW;
constexpr int kH = Vekt_ESPDetailedTest::GraphH;
constexpr size_t kPixels = size_t(kW) * kH;
// These rows are fixed numbers, not derived from kH. A full-scale value reaches rows 3 and 57, so
// a change of GraphH needs new values for both constants.
constexpr int kZeroRow = 30;
constexpr int kSignedSpan = 27; ///< 0.45 of the height: a value at its scale stays off the outer rows.

const Color kBackground(0.06f, 0.06f, 0.08f, 0.9f);
const Color kZeroLine(0.2f, 0.2f, 0.25f, 1);
const Color kYawActual(1, 0.95f, 0.2f, 1);
const Color kYawRef(1, 0.5f, 0.1f, 1);
const Color kYawError(1, 0.2f, 0.2f, 1);
const Color kSideslip(0.2f, 0.9f, 0.95f, 1);
const Color kSideslipRate(0.95f, 0.2f, 0.95f, 1);
const Color kEngaged(0.3f, 1, 0.3f, 1);
const Color kIndicator(1, 0.6f, 0.1f, 1);
const Color kOversteer(0.4f, 0.5f, 1, 1);
const Color kBrake(1, 0.3f, 0.3f, 1);

// Allocates on the first redraw only; later calls find the size right and leave the old contents
// for the caller to overwrite.
void Fit(std::vector<Color>& pixels) {
    if (pixels.size() != kPixels) pixels.assign(kPixels, kBackground);
}

} // namespace

// The order must match the pixel arrays in UpdateGraphTextures and the list in graphImage. It
// hands out the addresses of the owning pointers, so callers can create or reset the pictures in
// place.
std::array<std::unique_ptr<GuiImage>*, 4> Vekt_ESPDetailedTest::Graphs() {
    return {&graphYawTex, &graphSideslipTex, &graphEngagementTex, &graphBrakeTex};
}

// Gives null for an index outside 0 to 3 and for a picture not yet made. The bench keeps
// ownership, so the pointer is dead after DestroyGraphTextures.
const GuiImage* Vekt_ESPDetailedTest::graphImage(int index) const {
    const std::unique_ptr<GuiImage>* graphs[] = {&graphYawTex, &graphSideslipTex, &graphEngagementTex, &graphBrakeTex};
    return index >= 0 && index < 4 ? graphs[index]->get() : nullptr;
}

// Must run before the first redraw: it also fills the clear buffer that UpdateGraphTextures copies
// over each pixel array.
void Vekt_ESPDetailedTest::InitGraphTextures() {
    for (std::unique_ptr<GuiImage>* graph : Graphs()) {
        *graph = std::make_unique<GuiImage>(kW, kH);
        (*graph)->pointFilter = true;
    }
    graphClearBuffer.assign(kPixels, kBackground);
}

// The pointers become null, which UpdateGraphTextures and DrawOneGraph both check, so drawing may
// go on afterwards.
void Vekt_ESPDetailedTest::DestroyGraphTextures() {
    for (std::unique_ptr<GuiImage>* graph : Graphs()) graph->reset();
}

// Positive values go to higher rows. A yaw of 40 at scale 80 gives 0.5 * 27 + 30 = 43.5, so row
// 43; -80 and anything below it gives row 3.
int Vekt_ESPDetailedTest::SignedToY(float v, float scale) {
    const float r = std::clamp(v / scale, -1.0f, 1.0f);
    return std::clamp(int(std::floor(r * kSignedSpan + kZeroRow)), 0, kH - 1);
}

// Uses the full height, from row 0 for zero or less up to row kH - 1 at full scale or more.
int Vekt_ESPDetailedTest::UnsignedToY(float v, float scale) {
    return int(std::floor(std::clamp(v / scale, 0.0f, 1.0f) * (kH - 1)));
}

// Bresenham's line in whole numbers, with both ends included and any direction allowed. From (0,0)
// to (2,1) it paints (0,0), (1,1) and (2,1). Points outside the picture are skipped while the walk
// goes on, so a line may start or end outside; equal ends paint one pixel.
void Vekt_ESPDetailedTest::DrawLine(std::vector<Color>& pixels, int x0, int y0, int x1, int y1, Color c) {
    const int dx = std::abs(x1 - x0), dy = std::abs(y1 - y0);
    const int sx = x1 > x0 ? 1 : -1, sy = y1 > y0 ? 1 : -1;
    int err = dx - dy;
    int x = x0, y = y0;
    while (true) {
        if (x >= 0 && x < kW && y >= 0 && y < kH && size_t(y * kW + x) < pixels.size()) pixels[size_t(y * kW + x)] = c;
        if (x == x1 && y == y1) break;
        const int e2 = 2 * err;
        if (e2 >= -dy) {
            err -= dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// The rows may come in either order and both are painted: 5 to 13 is nine rows. A column outside
// the picture is dropped, while rows are clamped to the edges.
void Vekt_ESPDetailedTest::FillColumn(std::vector<Color>& pixels, int x, int y0, int y1, Color c) {
    if (x < 0 || x >= kW) return;
    const int from = std::clamp(std::min(y0, y1), 0, kH - 1), to = std::clamp(std::max(y0, y1), 0, kH - 1);
    for (int y = from; y <= to; ++y)
        if (size_t(y * kW + x) < pixels.size()) pixels[size_t(y * kW + x)] = c;
}

// Redraws all four graphs from the ring: clear, zero lines, curves, then upload. With no samples
// it returns early and the last pictures stay.
void Vekt_ESPDetailedTest::UpdateGraphTextures() {
    if (!graphYawTex || graphCount == 0) return;
    for (std::vector<Color>* pixels : {&_yawPixels, &_sidePixels, &_engPixels, &_brakePixels}) {
        Fit(*pixels);
        std::copy(graphClearBuffer.begin(), graphClearBuffer.end(), pixels->begin());
    }
    // Only the yaw and sideslip graphs are signed and need a zero line. It goes in before the
    // curves so that they paint over it.
    for (int x = 0; x < kW; ++x) {
        _yawPixels[size_t(kZeroRow * kW + x)] = kZeroLine;
        _sidePixels[size_t(kZeroRow * kW + x)] = kZeroLine;
    }

    const int n = graphCount;
    // Spreads the samples over the full width: the first lands in column 0 and the last in kW - 1.
    // With a single sample the loop below never runs, so the division by n - 1 = 0 is not reached.
    const auto column = [n](int k) { return std::clamp(k * (kW - 1) / (n - 1), 0, kW - 1); };
    for (int i = 1; i < n; ++i) {
        const Sample& previous = GraphSample(i - 1);
        const Sample& current = GraphSample(i);
        const int x0 = column(i - 1), x1 = column(i);
        DrawLine(_yawPixels, x0, SignedToY(previous.yawActualDegS, 80), x1, SignedToY(current.yawActualDegS, 80),
                 kYawActual);
        // Later lines cover earlier ones, so where the curves meet the error hides the reference,
        // and the reference hides the actual yaw.
        DrawLine(_yawPixels, x0, SignedToY(previous.yawRefDegS, 80), x1, SignedToY(current.yawRefDegS, 80), kYawRef);
        DrawLine(_yawPixels, x0, SignedToY(previous.yawErrorDegS, 80), x1, SignedToY(current.yawErrorDegS, 80),
                 kYawError);
        DrawLine(_sidePixels, x0, SignedToY(previous.sideslipDeg, 30), x1, SignedToY(current.sideslipDeg, 30),
                 kSideslip);
        DrawLine(_sidePixels, x0, SignedToY(previous.sideslipRateDegS, 60), x1, SignedToY(current.sideslipRateDegS, 60),
                 kSideslipRate);
        // The three states have separate bands of rows, so they can show together in one column.
        // Oversteer is drawn only while ESP is engaged, which keeps the flag of an idle system out
        // of the graph.
        if (current.espEngaged) FillColumn(_engPixels, x1, 5, 13, kEngaged);
        if (current.espIndicator) FillColumn(_engPixels, x1, 23, 31, kIndicator);
        if (current.espEngaged && current.isOversteer) FillColumn(_engPixels, x1, 41, 49, kOversteer);
        DrawLine(_brakePixels, x0, UnsignedToY(previous.maxBrakeNm, 4000), x1, UnsignedToY(current.maxBrakeNm, 4000),
                 kBrake);
    }

    // Matched by position with Graphs(); a different order would put one graph's pixels into
    // another's picture.
    const std::vector<Color>* arrays[] = {&_yawPixels, &_sidePixels, &_engPixels, &_brakePixels};
    const auto graphs = Graphs();
    for (size_t index = 0; index < graphs.size(); ++index) {
        GuiImage* graph = graphs[index]->get();
        if (!graph) continue;
        graph->setPixels(*arrays[index]);
        graph->apply();
    }
}
