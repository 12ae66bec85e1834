/*
 * Builds the map part of the interface: a framed minimap, a compass bar and the area for the
 * waypoints' indicators. addMinimap puts all three on one canvas and hands them to a
 * HalvikMarksCanvas, then creates a separate object whose system and scene manager share a single
 * map profile. installMinimapIcons defines the templates for the marks, which are built from the
 * same sprites folder as the player's icon. Sizes are in this canvas's own larger units, so
 * figures measured on the reference screen are divided by kUnit first.
 */
#include "content/jobs/MinimapScreen.h"

#include "content/town/TownPlan.h"
#include "content/town/TownResources.h"
#include "engine/render/Texture.h"
#include "engine/ui/Masks.h"
#include "engine/ui/Ui.h"
#include "framework/minimap/CompassBar.h"
#include "framework/minimap/HalvikMarksCanvas.h"
#include "framework/minimap/HalvikMarksSceneManager.h"
#include "framework/minimap/IconTemplates.h"
#include "game/jobs/dispatch/HmkCameraAtiva.h"

namespace content {
namespace {

using namespace minimap;

// Below the action banner's order of 62, so the banner is drawn over the map.
constexpr int kSortOrder = 5;
/// Its units are larger than the other screens', so that the map's small icons can be read on a phone.
constexpr float kUnit = 1.5f;
constexpr Color kFrame = Color::hex(0x14161C, 0.86f);
constexpr Color kSea = Color::hex(0x2F7FB5);

Asset<Sprite> art(const std::string& name) {
    return Resources::load<Sprite>("Minimap/" + name);
}

Ref<Picture> icon(const SceneEntity* parent, std::string name, const std::string& sprite, float side) {
    return ui::picture(parent, std::move(name), Placement::centered({}, {side, side}), art(sprite));
}

Asset<HmkMapProfile> townProfile() {
    constexpr Vec2 kLow = town::TownPlan::kMapMin, kHigh = town::TownPlan::kMapMax;
    const Asset<HmkMapProfile> profile = makeAsset<HmkMapProfile>();
    profile->MapTexture = Sprite::create(Texture::require(town::kMapPicturePath));
    // The plan's second axis is the world's z. These bounds must be the area the picture shows, or
    // the marks would drift from the streets drawn on it.
    profile->MapBounds = Bounds::fromMinMax({kLow.x, 0, kLow.y}, {kHigh.x, 0, kHigh.y});
    return profile;
}

HalvikMarksCanvas::MinimapParts addMapPanel(const Canvas& canvas) {
    // Given in reference units and divided to suit this canvas: 549 by 295 becomes 366 by about
    // 197. The position is that of the panel's middle, so its left edge is at 307.5 - 274.5 = 33
    // reference units.
    const Placement place =
        Placement::at(anchor::kTopLeft, anchor::kCenter, Vec2(307.5f, -174.5f) / kUnit, Vec2(549, 295) / kUnit);
    HalvikMarksCanvas::MinimapParts parts;
    const Ref<Picture> frame = ui::panel(&canvas, "Minimap Panel", place, kFrame, 14);
    // Only its rim shows: the opaque sea inside covers the rest, which the interface would shade twice.
    frame->setDrawsCenter(false);
    parts.Panel = frame->uiRect();
    // Set in by 3, which leaves the frame's rim visible; the corner radius drops by the same 3,
    // from 14 to 11, so the two curves stay parallel.
    parts.MaskImage = ui::panel(parts.Panel, "Mask", Placement::fill(Insets::all(3)), kSea, 11);
    // Clips what hangs below it, which is why the map and the marks are its children.
    parts.MaskImage->add<SpriteMask>();
    parts.MapContainer = ui::node(parts.MaskImage, "Map Container", Placement::centered({}, {}));
    parts.ElementContainer = ui::node(parts.MaskImage, "Elements");
    // Hangs from the panel, outside the mask, so it is not clipped with the map.
    parts.PlayerIndicator = icon(parts.Panel, "Player", "player", 30)->uiRect();
    return parts;
}

Ref<CompassBar> addCompass(const Canvas& canvas) {
    constexpr int kTickDegrees = 15;
    constexpr int kTicksPerLetter = 6;
    constexpr std::array kLetters{"N", "E", "S", "W"}; // The international letters, for every language.

    // The middle of the top edge is the speedometer's.
    const Placement place = Placement::at({0.74f, 1}, anchor::kTop, {0, -14}, {300, 24});
    const Ref<Picture> panel = ui::panel(&canvas, "Compass Bar Panel", place, kFrame.withAlpha(0.5f), 12);
    const Ref<CompassBar> bar = ui::node(panel, "Marks", Placement::fill({12, 0, 12, 0}))->add<CompassBar>();
    // Goes round the circle in 24 marks, 15 degrees apart.
    for (int tick = 0; tick < 360 / kTickDegrees; ++tick) {
        Ref<Graphic> mark;
        // Each sixth mark is a letter: tick 6 stands at 90 degrees and takes kLetters[1], "E".
        // North alone is orange.
        if (tick % kTicksPerLetter == 0) {
            const Color color = tick == 0 ? Color::hex(0xFF9A3C) : Color::white();
            mark = ui::label(bar, "Letter", Placement::centered({}, {24, 24}), kLetters[tick / kTicksPerLetter], 17,
                             color, TextAlign::Center, Font::find("Fonts/RobotoBold"));
        } else {
            // Ticks halfway between two letters, such as tick 3 at 45 degrees, are 11 high and the
            // rest 6.
            const float height = tick % (kTicksPerLetter / 2) == 0 ? 11 : 6;
            mark = ui::panel(bar, "Tick", Placement::centered({}, {1.5f, height}), Color::white().withAlpha(0.75f));
        }
        // The marks are all created at the centre; the bar is given each one's bearing in degrees.
        bar->addMark(mark->uiRect(), tick * kTickDegrees);
    }
    // The fixed needle belongs to the panel and is not registered with the bar, so it is not one
    // of its marks.
    ui::panel(panel, "Heading", Placement::at(anchor::kBottom, anchor::kTop, {0, 2}, {2.5f, 7}), Color::white());
    return bar;
}

Ref<SceneObject> indicatorTemplate() {
    const auto indicator = ui::node(nullptr, "Indicator", Placement::centered({}, {}))->add<HmkIndicatorTemplate>();
    // The icon and the arrow occupy the same spot, one for a target on screen and the other for
    // one off it, with the distance beneath them.
    indicator->onScreenIcon = icon(indicator, "Icon", "marker", 36)->uiRect();
    indicator->offScreenArrow = icon(indicator, "Arrow", "arrow", 32)->uiRect();
    indicator->distanceText = ui::label(indicator, "Distance", Placement::centered({0, -29}, {120, 22}), "", 17,
                                        Color::white(), TextAlign::Center, Font::find("Fonts/RobotoBold"));
    // A dark outline keeps the white figures legible over a bright sky or wall.
    indicator->distanceText->setOutline(0.25f, Color::grey(0.08f));
    return indicator->object();
}

} // namespace

void installMinimapIcons() {
    const std::string folder = kIconFolder;
    Resources::defineTemplate(folder + kDefaultIndicator, indicatorTemplate);
    // The minimap and the radar use the same diamond at slightly different sizes; it is the
    // component added that tells their templates apart.
    Resources::defineTemplate(folder + kDefaultMinimapIcon,
                              [] { return icon(nullptr, "Icon", "diamond", 20)->add<HmkMinimapTemplate>()->object(); });
    Resources::defineTemplate(folder + kDefaultRadarIcon,
                              [] { return icon(nullptr, "Icon", "diamond", 18)->add<HmkRadarTemplate>()->object(); });
}

void addMinimap() {
    // Dividing the reference size by kUnit makes each unit 1.5 times as large on the screen.
    const Ref<Canvas> canvas =
        ui::overlay("Halvik Marks", kSortOrder, CanvasScaling::blend(ui::kReferenceSize / kUnit));
    // Nothing here is to be pressed, so touches are left to the controls.
    canvas->setTouchable(false);
    const Ref<HalvikMarksCanvas> parts = canvas->add<HalvikMarksCanvas>();
    // Clear of the minimap, the banner and the thumbs.
    parts->Indicators = ui::node(canvas, "Indicators", Placement::between({0.3f, 0.34f}, {0.7f, 0.86f}));
    parts->Minimap = addMapPanel(*canvas);
    parts->Compass = addCompass(*canvas);

    const Ref<SceneObject> system = SceneObject::create("Minimapa");
    // One profile goes to both components below, so they work from the same picture and bounds.
    const Asset<HmkMapProfile> profile = townProfile();
    system->add<HalvikMarksSystem>()->minimapProfile = profile;
    system->add<HalvikMarksSceneManager>()->profile = profile;
    system->add<KelsaDelivery::HmkCameraAtiva>();
}

} // namespace content
