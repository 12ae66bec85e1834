/*
 * Checks where the minimap system puts the map, its icons and the on-screen indicators for a
 * player at the origin who faces east. The fixture builds the minimap's UI nodes by hand, then
 * gives the system a profile and the player's transform. Each test changes a mode, a mark or the
 * player's position, runs a frame so that the system can react, and reads the result back from
 * toMinimap, the icon nodes or the map container. The marks canvas is shared state: the fixture
 * fills in its parts, and the tests reach it again through Instance().
 */
#include "engine/render/Camera.h"
#include "engine/ui/Ui.h"
#include "framework/minimap/HalvikMarksCanvas.h"
#include "framework/minimap/HalvikMarksElement.h"
#include "framework/minimap/HalvikMarksSystem.h"
#include "support/EngineTest.h"

namespace {

using namespace minimap;

/// A 200 by 100 window over a 1 km square town, following a player who faces east.
class MinimapTest : public EngineTest {
protected:
    MinimapTest() {
        const Ref<Canvas> canvas = ui::overlay("Marks", 0, CanvasScaling{});
        const Ref<HalvikMarksCanvas> marks = canvas->add<HalvikMarksCanvas>();
        HalvikMarksCanvas::MinimapParts& parts = marks->Minimap;
        // Half of this size is what pinning is measured against: 100 units to either side and 50
        // up and down.
        parts.Panel = ui::node(canvas, "Panel", Placement::centered({}, {200, 100}));
        parts.MaskImage = ui::panel(parts.Panel, "Mask", Placement::fill(), Color::white());
        parts.MapContainer = ui::node(parts.MaskImage, "Map Container", Placement::centered({}, {}));
        parts.ElementContainer = ui::node(parts.MaskImage, "Elements");
        parts.PlayerIndicator = ui::node(parts.Panel, "Player", Placement::centered({}, {10, 10}));

        const Asset<HmkMapProfile> profile = makeAsset<HmkMapProfile>();
        // The town spans x and z from -500 to 500; height plays no part, so y stays at zero.
        profile->MapBounds = Bounds::fromMinMax({-500, 0, -500}, {500, 0, 500});
        system = SceneObject::create("Minimap")->add<HalvikMarksSystem>();
        system->minimapProfile = profile;
        // Equal scales take speed out of the picture, and a scale of 1 makes one metre one unit: a
        // mark 20 m ahead is expected at y = 20.
        system->restingScale = system->fastScale = 1;
        // A yaw of 90 degrees turns forward from +z to +x, so in these tests +x is ahead of him
        // and +z, north, is on his left.
        player->setRotation(Quat::euler(0, 90, 0));
        system->ChangePlayerController(player);
    }

    // Each mark gets an icon node of its own, 10 by 10. The icon is read through icons() after a
    // frame has passed, not straight after this call.
    Ref<HalvikMarksElement> element(Vec3 where) {
        const Ref<HalvikMarksElement> mark = SceneObject::create("Mark")->add<HalvikMarksElement>();
        mark->transform()->setPosition(where);
        mark->Templates.MinimapTemplate =
            ui::node(nullptr, "Icon", Placement::centered({}, {10, 10}))->add<HmkMinimapTemplate>();
        return mark;
    }

    Ref<Transform> player = SceneObject::create("Player")->transform();
    Ref<HalvikMarksSystem> system;
};

TEST_F(MinimapTest, TheMapTurnsSoThatAheadIsUpOrKeepsNorthUp) {
    struct Case {
        MinimapMode mode;
        Vec3 point;
        Vec2 expected;
    };
    // With the map turning, a world offset (x, z) lands at (-z, x) for this heading; with north
    // kept up it lands at (x, z) unchanged.
    const Case cases[] = {
        {MinimapMode::RotateMap, {10, 0, 0}, {0, 10}},  // ahead
        {MinimapMode::RotateMap, {0, 0, 10}, {-10, 0}}, // north, on his left
        {MinimapMode::RotatePlayer, {0, 0, 10}, {0, 10}},
        {MinimapMode::RotatePlayer, {10, 0, 0}, {10, 0}},
    };
    for (const Case& c : cases) {
        // The mode changes on a running system, so a frame goes by before the conversion is asked
        // for.
        system->minimapMode = c.mode;
        frame();
        const Vec2 got = system->toMinimap(c.point);
        EXPECT_NEAR(got.x, c.expected.x, 1e-3f) << int(c.mode) << " " << c.point.z;
        EXPECT_NEAR(got.y, c.expected.y, 1e-3f) << int(c.mode) << " " << c.point.z;
    }
}

TEST_F(MinimapTest, AFarElementIsPinnedToTheEdgeOnItsOwnSideAndANearOneSitsWhereItIs) {
    const Ref<HalvikMarksElement> near = element({20, 0, 0});
    // At scale 1 this lies 250 units to the left, far past the window's half width of 100. Pinned,
    // the 10-wide icon stops at -(100 - 5) = -95.
    const Ref<HalvikMarksElement> far = element({0, 0, 250});
    far->ignoreMinimapRadius = true;
    frame();
    const Vec2 nearAt = near->icons().MinimapTemplate->uiRect()->position();
    EXPECT_NEAR(nearAt.x, 0, 1e-3f);
    EXPECT_NEAR(nearAt.y, 20, 1e-3f);
    // North lies on his left: the icon keeps its whole side inside the 200-wide window.
    const Vec2 farAt = far->icons().MinimapTemplate->uiRect()->position();
    EXPECT_NEAR(farAt.x, -95, 1e-3f);
    EXPECT_NEAR(farAt.y, 0, 1e-3f);

    // Without the flag the same mark is not pinned: being out of the window, its icon is switched
    // off.
    far->ignoreMinimapRadius = false;
    frame();
    EXPECT_FALSE(far->icons().MinimapTemplate->object()->activeSelf());
}

TEST_F(MinimapTest, TheMapDrawsBackWithSpeedButNotForATeleport) {
    // The two scales must differ here, or a change of speed could not be seen.
    system->restingScale = 1.1f;
    system->fastScale = 0.65f;
    const auto scale = [&] { return HalvikMarksCanvas::Instance()->Minimap.MapContainer->transform()->localScale().x; };
    frame();
    EXPECT_NEAR(scale(), 1.1f, 1e-3f);

    // A jump of 300 m within one frame would read as an enormous speed; the scale has to stay at
    // its resting value.
    player->setPosition({300, 0, 0});
    frame();
    EXPECT_NEAR(scale(), 1.1f, 1e-3f);

    // Steps of 30 * kFrame metres per frame amount to a steady 30 m/s, kept up until the scale has
    // settled within 0.02 of fastScale.
    for (int i = 0; i < 600; ++i) {
        player->setPosition(player->position() + Vec3(30 * float(kFrame), 0, 0));
        frame();
    }
    EXPECT_NEAR(scale(), 0.65f, 0.02f);
}

// A place down the road ahead shows over the player's head rather than on his back, and the arrow to one straight
// behind him stands beside him rather than on him; one off to the side stays where it points.
TEST_F(MinimapTest, TheScreenIndicatorKeepsOffThePlayer) {
    // Filmed from 4 m behind him and 2 m up, looking a little down along his way, east; the indicators keep to the
    // game's band of the screen.
    const Ref<SceneObject> eye = SceneObject::create("Camera");
    const Ref<Camera> camera = eye->add<Camera>();
    eye->transform()->setPose({-4, 2, 0}, Quat::euler(10, 90, 0));
    system->ChangePlayerCamera(camera);
    // Spans 0.3 to 0.7 of the screen's width and 0.34 to 0.86 of its height. Indicator positions
    // are compared from its centre.
    const Ref<UiRect> band =
        ui::node(HalvikMarksCanvas::Instance().get(), "Indicators", Placement::between({0.3f, 0.34f}, {0.7f, 0.86f}));
    HalvikMarksCanvas::Instance()->Indicators = band;
    const Ref<HmkIndicatorTemplate> look =
        ui::node(nullptr, "Indicator", Placement::centered({}, {}))->add<HmkIndicatorTemplate>();
    look->onScreenIcon = ui::node(look.get(), "Icon", Placement::centered({}, {36, 36}));
    look->offScreenArrow = ui::node(look.get(), "Arrow", Placement::centered({}, {32, 32}));
    // The label's lower edge lies 29 + 22 / 2 = 40 below the indicator's centre, which is the 40
    // taken off in the check against his head.
    look->distanceText = ui::label(look.get(), "Distance", Placement::centered({0, -29}, {120, 22}), "", 17);
    // All the marks share one template, and each indicator points half a metre above its mark;
    // that is why the expected points below are projected at y = 0.5.
    const auto mark = [&](Vec3 where) {
        const Ref<HalvikMarksElement> made = element(where);
        made->Templates.IndicatorTemplate = look;
        made->showIndicator = made->showOffscreenIndicator = true;
        made->useIndicatorDistanceText = made->showOffscreenIndicatorDistance = true;
        made->indicatorOffset = {0, 0.5f, 0};
        return made;
    };
    const Ref<HalvikMarksElement> ahead = mark({8, 0, 0}), behind = mark({-30, 0, 0}), aside = mark({8, 0, 2});
    frame();

    // Projects a world point to the screen, then into the band, and measures it from the band's
    // centre, so that it can be compared with the position of an indicator.
    const auto onBand = [&](Vec3 p) {
        return *band->fromScreen(camera->worldToScreen(p).xy()) - band->rect().center();
    };
    const Vec2 feet = onBand({}), head = onBand({0, 1.9f, 0});
    // Takes his width on screen as 0.45 of his height there. If he stood 100 units tall, half his
    // width would be 22.5, and the arrow's centre would have to be at least 22.5 + 16 = 38.5 to
    // the side.
    const float halfWidth = (head.y - feet.y) * 0.45f / 2;
    const auto at = [](const Ref<HalvikMarksElement>& m) { return m->icons().IndicatorTemplate->uiRect()->position(); };
    ASSERT_TRUE(ahead->icons().IndicatorTemplate->onScreenIcon->object()->activeSelf());
    // These two assertions guard the premise: the place must project between his feet and his
    // head, or the check that the indicator moved clear would prove nothing.
    ASSERT_GT(onBand({8, 0.5f, 0}).y, feet.y) << "the place itself is seen over his back";
    ASSERT_LT(onBand({8, 0.5f, 0}).y, head.y);
    EXPECT_GE(at(ahead).y - 40, head.y - 0.01f) << "its distance clear of his head too";
    EXPECT_NEAR(at(ahead).x, 0, 0.01f);

    ASSERT_TRUE(behind->icons().IndicatorTemplate->offScreenArrow->object()->activeSelf());
    EXPECT_GE(std::abs(at(behind).x), halfWidth + 16 - 0.01f);
    EXPECT_NEAR(at(behind).y, -band->rect().height / 2, 0.01f) << "still at the bottom, for straight back";

    // Two metres to the side is enough to miss him, so the indicator must sit exactly on the
    // projected point.
    const Vec2 side = onBand({8, 0.5f, 2});
    EXPECT_NEAR(at(aside).x, side.x, 0.01f);
    EXPECT_NEAR(at(aside).y, side.y, 0.01f);
}

} // namespace
