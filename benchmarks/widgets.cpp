// What a busy screen costs the main thread each frame: layout, pointers and batching, short of the graphics chip.

#include "engine/Prelude.h"
#include "engine/input/SimulatedInput.h"
#include "engine/platform/Window.h"
#include "engine/render/Graphics.h"
#include "engine/render/Texture.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/Pointers.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Ui.h"

#include <benchmark/benchmark.h>

namespace {

// With four widgets a card, 75 cards make the 300 of the shop.
constexpr int kCards = 75;
constexpr int kDifferentIcons = 24;

/// A shop of 300 widgets: each card has a face, an icon, a name and a price. Returns one of the prices.
Ref<Label> buildShop() {
    Loop::reset();
    Input::install();
    installUi();
    Window::setSize(2200, 1080);

    std::vector<Asset<Sprite>> icons;
    for (int icon = 0; icon < kDifferentIcons; ++icon) icons.push_back(Sprite::create(Texture::create(64, 64)));

    const auto shelf = ui::scrollView(ui::overlay("Shop"), "Shelf", Placement::fill(Insets::all(20)))->content();
    const auto grid = shelf->add<GridLayout>();
    grid->cellSize = {134, 190};
    grid->spacing = {10, 10};
    Ref<Label> price;
    for (int index = 0; index < kCards; ++index) {
        const auto card = ui::makeButton(ui::panel(shelf, "Card", {}, Color::grey(0.2f), 12));
        // The icons repeat after 24 cards, so card 24 shows icon 0 again while neighbouring cards
        // differ in texture.
        ui::picture(card, "Icon", Placement::topLeft(17, 10, 100, 100), icons[index % kDifferentIcons]);
        ui::label(card, "Name", Placement::topLeft(0, 115, 134, 30), fmt::format("PEÇA {}", index), 24);
        price = ui::label(card, "Price", Placement::topLeft(0, 150, 134, 30), "R$ 100,00", 20);
    }
    // The loop overwrites this on every pass, so it is the price of the last card, index 74.
    return price;
}

// The change is made before the frame runs, so that same frame has to take it in, and its cost
// falls inside the timed iteration.
void runFrames(benchmark::State& state, const std::function<void()>& change) {
    std::vector<MeshDraw> draws;
    const auto frame = [&] {
        change();
        Loop::frame(1.0 / 60);
        // Clearing keeps the vector's capacity, so later frames can reuse it, and leaves the draws
        // of the last frame alone to be counted at the end.
        draws.clear();
        Graphics::collectOverlay.raise(draws);
    };
    // One frame runs untimed, so the first build of the screen's meshes counts neither in the time
    // nor in the rebuilt counter.
    frame();
    const auto builtBefore = Graphic::meshesBuilt();
    for (auto _ : state) frame();
    state.counters["draw_calls"] = double(draws.size());
    // The total is divided by the iterations: 500 meshes built over 250 frames would read as 2.
    state.counters["rebuilt"] = {double(Graphic::meshesBuilt() - builtBefore), benchmark::Counter::kAvgIterations};
}

void unchangedScreen(benchmark::State& state) {
    buildShop();
    runFrames(state, [] {});
}

void oneLabelChanging(benchmark::State& state) {
    const Ref<Label> price = buildShop();
    // The frame number gives the label a new text each time.
    runFrames(state, [&] { price->setText(std::to_string(Time::frameCount())); });
}

void hitTest(benchmark::State& state) {
    buildShop();
    // The widgets need one frame to be laid out before a point can be tested against them.
    Loop::frame(1.0 / 60);
    for (auto _ : state) benchmark::DoNotOptimize(Pointers::objectAt({1000, 500}));
}

BENCHMARK(unchangedScreen)->Unit(benchmark::kMicrosecond);
BENCHMARK(oneLabelChanging)->Unit(benchmark::kMicrosecond);
BENCHMARK(hitTest)->Unit(benchmark::kMicrosecond);

} // namespace
