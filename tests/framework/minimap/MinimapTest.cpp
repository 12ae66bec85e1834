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
        parts.Panel = ui::node(canvas, "Panel", Placement::centered({}, {200, 100}));
        parts.MaskImage = ui::panel(parts.Panel, "Mask", Placement::fill(), Color::white());
        parts.MapContainer = ui::node(parts.MaskImage, "Map Container", Placement::centered({}, {}));
        parts.ElementContainer = ui::node(parts.MaskImage, "Elements");
        parts.PlayerIndicator = ui::node(parts.Panel, "Player", Placement::centered({}, {10, 10}));

        const Asset<HmkMapProfile> profile = makeAsset<HmkMapProfile>();
        profile->MapBounds = Bounds::fromMinMax({-500, 0, -500}, {500, 0, 500});
        system = SceneObject::create("Minimap")->add<HalvikMarksSystem>();
        system->minimapProfile = profile;
        system->restingScale = system->fastScale = 1;
        player->setRotation(Quat::euler(0, 90, 0));
        system->ChangePlayerController(player);
    }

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
    const Case cases[] = {
        {MinimapMode::RotateMap, {10, 0, 0}, {0, 10}},  // ahead
        {MinimapMode::RotateMap, {0, 0, 10}, {-10, 0}}, // north, on his left
        {MinimapMode::RotatePlayer, {0, 0, 10}, {0, 10}},
        {MinimapMode::RotatePlayer, {10, 0, 0}, {10, 0}},
    };
    for (const Case& c : cases) {
        system->minimapMode = c.mode;
        frame();
        const Vec2 got = system->toMinimap(c.point);
        EXPECT_NEAR(got.x, c.expected.x, 1e-3f) << int(c.mode) << " " << c.point.z;
        EXPECT_NEAR(got.y, c.expected.y, 1e-3f) << int(c.mode) << " " << c.point.z;
    }
}

TEST_F(MinimapTest, AFarElementIsPinnedToTheEdgeOnItsOwnSideAndANearOneSitsWhereItIs) {
    const Ref<HalvikMarksElement> near = element({20, 0, 0});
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

    far->ignoreMinimapRadius = false;
    frame();
    EXPECT_FALSE(far->icons().MinimapTemplate->object()->activeSelf());
}

TEST_F(MinimapTest, TheMapDrawsBackWithSpeedButNotForATeleport) {
    system->restingScale = 1.1f;
    system->fastScale = 0.65f;
    const auto scale = [&] { return HalvikMarksCanvas::Instance()->Minimap.MapContainer->transform()->localScale().x; };
    frame();
    EXPECT_NEAR(scale(), 1.1f, 1e-3f);

    player->setPosition({300, 0, 0});
    frame();
    EXPECT_NEAR(scale(), 1.1f, 1e-3f);

    for (int i = 0; i < 600; ++i) {
        player->setPosition(player->position() + Vec3(30 * float(kFrame), 0, 0));
        frame();
    }
    EXPECT_NEAR(scale(), 0.65f, 0.02f);
}

} // namespace
