/*
 * Checks where widgets end up on screen and how soon that shows after a change. The tests build
 * small trees of widgets on a canvas, change a transform, a parent, a component or the window, and
 * compare the resulting rectangles in pixels with the origin at the bottom left. Some read the
 * result straight after the change, which proves that it is worked out on demand; others run a
 * frame or settle the layout first, because stacks, grids and fitted sizes are computed there.
 */
#include "UiTest.h"

#include "engine/ui/GridLayout.h"
#include "engine/ui/Masks.h"
#include "engine/ui/StackLayout.h"

namespace {

using LayoutTest = UiTest;

// The scale is the geometric mean of the width's and the height's ratio to 2200 x 1080, so 1024 x
// 768 gives about 0.575. No frame runs between the resize and the checks: the rectangles must
// already be right.
TEST_F(LayoutTest, WidgetsFollowTheScreenAtOnce) {
    const auto canvas = ui::overlay("Scaled");
    const auto corner = ui::node(canvas, "Corner", Placement::at(anchor::kTopRight, {-20, -20}, {200, 100}));
    const auto inner = ui::node(corner, "Inner", Placement::fill(Insets::all(10)));
    for (const Vec2 size : {Vec2(2200, 1080), Vec2(1920, 1080), Vec2(1024, 768)}) {
        Window::setSize(int(size.x), int(size.y));
        const float scale = std::sqrt(size.x / 2200 * size.y / 1080);
        EXPECT_TRUE(covers(canvas, {{}, size}));
        // From the top right corner it is 20 of offset, 10 of inset and the inner size of 180 x
        // 80, which puts the lower left corner 210 and 110 units in.
        EXPECT_TRUE(covers(inner, {size - Vec2(210, 110) * scale, Vec2(180, 80) * scale}));
    }
}

// The overlay hangs under an object that is moved, turned and scaled, yet its button must stay at
// the same pixels.
TEST_F(LayoutTest, OverlayIgnoresWhereItsParentStands) {
    const auto rider = SceneObject::create("Rider");
    const auto hud = ui::overlay("Hud", 0, {}, rider);
    const auto button = ui::node(hud, "Button", box(10, 20, 30, 40));
    rider->transform()->setPose({50, 3, -80}, Quat::euler({0, 70, 0}));
    rider->transform()->setLocalScale({2, 2, 2});
    frame();
    EXPECT_TRUE(covers(button, {10, 20, 30, 40}));

    // Left alone while nothing that it was fitted for changes, it is fitted again by each thing that does.
    rider->transform()->setPose({-20, 7, 15}, Quat::euler({0, -30, 0}));
    rider->transform()->setLocalScale({0.5f, 0.5f, 0.5f});
    frame();
    EXPECT_TRUE(covers(button, {10, 20, 30, 40}));
    // A size given by hand to an overlay's own rectangle does not last: the next frame fits it to
    // the window again.
    hud->uiRect()->setSize({300, 200});
    frame();
    EXPECT_TRUE(covers(hud, {{}, Window::size()}));
    EXPECT_TRUE(covers(button, {10, 20, 30, 40}));
}

// Moves one item by its transform, by its rectangle and by changes of parent, and expects each
// side to see what the other did. Positions count from the parent's top left corner with y
// upwards, so 10 down reads as -10.
TEST_F(LayoutTest, RectangleAndTransformStayInStep) {
    const auto left = ui::node(screen, "Left", box(0, 0, 200, 200));
    const auto right = ui::node(screen, "Right", box(500, 100, 400, 400));
    const auto item = ui::node(left, "Item", Placement::topLeft(10, 10, 50, 50));

    item->transform()->translate({5, 0, 0});
    EXPECT_EQ(item->position(), Vec2(15, -10));
    item->transform()->setParent(right->transform(), Keep::World);
    // The item's top is 10 below the parent's 200, so its bottom is at 200 - 10 - 50 = 140.
    // Keeping the world pose means that the new parent must not shift these pixels.
    EXPECT_TRUE(covers(item, {15, 140, 50, 50}));
    item->setPosition({10, -10});
    // The item now stands 10 in and 10 down from the right panel's corner. The clone carries that
    // offset over to the left panel, where it gives {10, 140} again, and so does the move below
    // that keeps the local pose.
    EXPECT_TRUE(covers(clone(item, left), {10, 140, 50, 50}));
    item->transform()->setParent(left->transform(), Keep::Local);
    EXPECT_TRUE(covers(item, {10, 140, 50, 50}));
}

// Each widget's canvas and each canvas's root are kept between searches: every change of a parent or a component
// must show at once.
TEST_F(LayoutTest, AWidgetsCanvasAndItsRootFollowEveryChangeAbove) {
    const auto panel = ui::node(screen, "Panel", box(0, 0, 200, 200));
    const auto item = ui::node(panel, "Item", box(0, 0, 50, 50));
    EXPECT_EQ(item->canvas(), screen);
    EXPECT_EQ(item->rootCanvas(), screen);
    // What the HUD's pieces read to know whether to look at their canvases' scales again.
    uint64_t scales = Canvas::scalesVersion();
    const auto scalesChanged = [&] { return std::exchange(scales, Canvas::scalesVersion()) != scales; };
    // Moving a widget changes no canvas scale, so the version must stand still and spare its
    // readers the work.
    item->setPosition({5, 5});
    EXPECT_FALSE(scalesChanged());

    // A canvas added between the item and the screen becomes the item's nearest canvas, while the
    // root stays the outermost one.
    const auto inner = panel->object()->add<Canvas>();
    EXPECT_TRUE(scalesChanged());
    EXPECT_EQ(item->canvas(), inner);
    EXPECT_EQ(item->rootCanvas(), screen);
    EXPECT_FALSE(inner->isRoot());

    const auto other = ui::overlay("Other", 1, CanvasScaling{.factor = 2});
    panel->transform()->setParent(other->transform());
    EXPECT_EQ(inner->root(), other);
    EXPECT_EQ(item->rootCanvas(), other);
    EXPECT_EQ(item->canvas()->scaleFactor(), 2);
    EXPECT_TRUE(scalesChanged());
    EXPECT_FALSE(scalesChanged());
    other->setScaling({.factor = 3});
    EXPECT_TRUE(scalesChanged());
    EXPECT_EQ(item->canvas()->scaleFactor(), 3);
    // A new window size counts as a change of scales even while this canvas has a fixed factor.
    Window::setSize(500, 300);
    EXPECT_TRUE(scalesChanged());
    other->setScaling(CanvasScaling::blend({1000, 600}, 1));
    // 300 of the 600 reference height gives 0.5. The nested canvas reports the factor of its root.
    EXPECT_FLOAT_EQ(inner->scaleFactor(), 0.5f);
    Window::setSize(1000, 600);
    EXPECT_FLOAT_EQ(inner->scaleFactor(), 1);

    // The clone must look for its canvas from its new parent and not inherit the answer kept by
    // the item it was copied from.
    const auto copy = clone(item, screen);
    EXPECT_EQ(copy->canvas(), screen);
    EXPECT_EQ(item->canvas(), inner);

    // Just the canvas component goes, the panel stays, so the search from the item now passes
    // through to the canvas above.
    destroyNow(inner);
    EXPECT_EQ(item->canvas(), other);
    panel->transform()->setParent(nullptr);
    EXPECT_FALSE(item->canvas());
    EXPECT_FALSE(item->rootCanvas());
    EXPECT_EQ(copy->rootCanvas(), screen);
}

// The pose is set before the canvas exists and must survive both its creation and the switch to
// world mode. Corner 2 is the top right one: half of 120 x 60 at a scale of 0.001 adds 0.06 and
// 0.03 to the centre.
TEST_F(LayoutTest, CanvasTurnedToTheWorldKeepsThePoseItWasGiven) {
    const auto cluster = SceneObject::create("Cluster");
    cluster->transform()->setLocalPosition({0.1f, 0.9f, 0.4f});
    cluster->transform()->setLocalScale(Vec3::one() * 0.001f);
    cluster->add<Canvas>()->setMode(Canvas::Mode::World);
    cluster->get<UiRect>()->setSize({120, 60});
    frame();
    EXPECT_TRUE(isNear(cluster->get<UiRect>()->worldCorners()[2], {0.16f, 0.93f, 0.4f}, 1e-5f));
}

// The width must be settled before the height: the text wraps to the 200 units left by the
// padding, and its line count then decides how tall the column gets.
TEST_F(LayoutTest, ColumnGrowsWithItsWrappedText) {
    const auto column = ui::node(screen, "Column", Placement::topLeft(0, 0, 220, 0));
    const auto stack = column->add<StackLayout>();
    stack->padding = Insets::all(10);
    stack->spacing = 5;
    stack->expandsWidths = true;
    column->add<FitContent>()->height = FitContent::Fit::Preferred;
    const auto text = ui::label(column, "Text", {}, "uma frase comprida que precisa de mais de uma linha", 20);
    text->setWrap(true);
    // An inactive child must take neither room nor spacing, otherwise the sums below would be off
    // by at least 5.
    ui::node(column, "Hidden")->object()->setActive(false);
    const auto footer = ui::node(column, "Footer");
    footer->add<LayoutHint>()->height.preferred = 40;
    frame();

    const float textHeight = text->preferredHeight();
    EXPECT_EQ(text->lineCount(), 3);
    // Above the footer's bottom edge lie 10 of padding, the text, 5 of spacing and the footer's
    // 40. The bottom padding of 10 brings the column to 65 plus the text.
    EXPECT_TRUE(covers(footer, {10, 600 - 55 - textHeight, 200, 40}));
    EXPECT_NEAR(column->height(), 65 + textHeight, 0.01f);
}

TEST_F(LayoutTest, RowSharesSpareRoomAndSqueezesToTheMinimum) {
    const auto row = ui::node(screen, "Row", box(0, 0, 500, 50));
    const auto stack = row->add<StackLayout>();
    stack->direction = StackLayout::Direction::Row;
    stack->expandsHeights = true;
    // The three numbers are the minimum, the preferred width and the share of spare room.
    ui::node(row, "Fixed")->add<LayoutHint>()->width = {100, 200, 0};
    const auto flexible = ui::node(row, "Flexible");
    flexible->add<LayoutHint>()->width = {0, 100, 1};

    Layout::settle(row);
    // The preferred widths take 300 of 500, and the spare 200 goes to the one child with a share:
    // 100 + 200 = 300.
    EXPECT_TRUE(covers(flexible, {200, 0, 300, 50}));
    row->setWidth(200);
    Layout::settle(row);
    // With 200 to give, the minimum widths take 100. The other 100 is half of the 200 still
    // wanted, so each child gets half of its way to the preferred width: 150 and 50.
    EXPECT_TRUE(covers(flexible, {150, 0, 50, 50}));
}

TEST_F(LayoutTest, GridWrapsAndAspectFitsInside) {
    const auto grid = ui::node(screen, "Grid", Placement::topLeft(0, 0, 320, 500))->add<GridLayout>();
    grid->spacing = {10, 10};
    Ref<UiRect> last;
    for (int cell = 0; cell < 5; ++cell) last = ui::node(grid, "Cell");
    const auto photo = ui::node(last, "Photo")->add<FitAspect>();
    photo->ratio = 2;
    frame();
    // Three cells of 100 with two gaps of 10 fill the 320 exactly, so the fifth cell is second in
    // the second row, at {110, 390}. A ratio of 2 makes the photo 50 high, centred with 25 below
    // it.
    EXPECT_TRUE(covers(photo, {110, 415, 100, 50}));
}

// No frame is run here, so the answer must come from the present state of groups, clips, canvas
// and window rather than from the last drawing.
TEST_F(LayoutTest, VisibilityIsKnownWithNothingDrawn) {
    const auto window = ui::node(screen, "Window", box(0, 0, 100, 100));
    const auto group = window->add<UiGroup>();
    const auto clip = window->add<RectClip>();
    const auto text = ui::label(window, "Text", box(10, 10, 50, 20), "oi", 12);
    EXPECT_TRUE(text->isVisible());

    group->setOpacity(0);
    EXPECT_FALSE(text->isVisible());
    group->setOpacity(1);
    screen->setEnabled(false);
    EXPECT_FALSE(text->isVisible());
    screen->setEnabled(true);
    text->uiRect()->setPosition({200, 10});
    EXPECT_FALSE(text->isVisible());
    clip->setEnabled(false);
    // At x = 200 the text is outside its window but still on the 1000 wide screen, so the clip
    // alone was hiding it. At 1200 the screen's edge hides it.
    EXPECT_TRUE(text->isVisible());
    text->uiRect()->setPosition({1200, 10});
    EXPECT_FALSE(text->isVisible());
}

} // namespace
