/*
 * These tests check how a canvas turns its graphics into pixels and into few draws: batching,
 * sprites gathered into an atlas, culling, clips, fills, text and canvases in the world. They put
 * widgets over the fixture's black backdrop, run a frame, then sample the captured picture or
 * inspect the collected draws. Boxes and pixels both count up from the bottom left. Expected draw
 * counts depend on Graphics::runsEveryBranch(), since a draw holds fewer pictures where it is
 * true.
 */
#include "UiTest.h"

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/ui/Masks.h"
#include "engine/ui/draw/CanvasBatches.h"

#include <set>

namespace {

class DrawingTest : public UiTest {
protected:
    DrawingTest() {
        installRender();
        ui::panel(screen, "Backdrop", Placement::fill(), Color::black());
    }

    static Image capture() {
        frame();
        return *Graphics::captureScreen();
    }

    // Each call makes a texture of its own, so solid sprites count as separate pictures in a batch
    // even where their colours agree.
    static Asset<Sprite> solid(Color color) { return Sprite::create(Texture::create(Image(4, 4, color))); }

    Vec2 own(std::size_t index) const { return ownSizes[index]; }
    // The sprites' sizes before gathering. It must be filled before the first lay-out, because
    // own() indexes it unchecked, and it gives both lay-outs the same boxes even where gathering
    // has halved a sprite.
    std::vector<Vec2> ownSizes;

    std::size_t drawCount() {
        std::vector<MeshDraw> draws;
        screen->batches().collectDraws(*screen, draws);
        return draws.size();
    }

    /// A frame of what `row` holds and its draws, and the row taken away for the next lay-out.
    std::pair<Image, std::size_t> drawnThenGone(const Ref<UiRect>& row) {
        // Picture and count are both taken while the row exists. Destroying it afterwards lets the
        // next lay-out start from the bare backdrop.
        Image picture = capture();
        const std::size_t draws = drawCount();
        destroyNow(row->object());
        return {std::move(picture), draws};
    }
};

TEST_F(DrawingTest, BatchingKeepsSiblingOrderAcrossManyTextures) {
    // Ten cards and Top make eleven pictures: eleven draws at one each, three at four each. The
    // plain backdrop adds no draw.
    constexpr int kCards = 10;
    for (int card = 0; card < kCards; ++card)
        ui::picture(screen, "Card", box(50.0f * card, 0, 100, 100), solid(Color::bytes(20 * card, 0, 0)));
    // The backdrop is child 0, so child 2 is the second card, with red 20. If Top were batched
    // together with that card it would sink beneath card 8, and the sample at (410, 10) would read
    // 160.
    ui::picture(screen, "Top", box(400, 0, 20, 20), screen->transform()->child(2)->get<Picture>()->sprite());
    const Image picture = capture();
    // From the second card on, the sample also lies on the card before: x = 75 is in card 0 (0 to
    // 100) and card 1 (50 to 150), and the later must win.
    for (int card = 0; card < kCards; ++card) EXPECT_EQ(picture.at(50 * card + 25, 50).r, 20 * card);
    EXPECT_EQ(picture.at(410, 10).r, 20);
    // In software a draw holds one picture; elsewhere four.
    EXPECT_EQ(drawCount(), Graphics::runsEveryBranch() ? 11u : 3u);
}

TEST_F(DrawingTest, GatheredPicturesDrawAsTheirOwnInOneDraw) {
    // The map's icons, each glyph on its disc, overlapping the next: apart, each picture breaks the batch.
    const std::vector<std::string> names = {"IconesDoMapa/fundo", "IconesDoMapa/moto", "IconesDoMapa/seta_borda"};
    // Six icons of three layers, 30 apart. They reach 5 * 30 + 64 = 214 across and 2 * 20 + 40 =
    // 80 up, so the 240 by 120 window compared below holds them all. The tint differs by icon,
    // which makes a mix-up visible.
    const auto lay = [&](const std::vector<Asset<Sprite>>& sprites) {
        const Ref<UiRect> row = ui::node(screen, "Row");
        for (int icon = 0; icon < 6; ++icon)
            for (std::size_t layer = 0; layer < sprites.size(); ++layer)
                ui::picture(row, "Icon", box(30.0f * icon, 20.0f * layer, 64 - 12.0f * layer, 64 - 12.0f * layer),
                            sprites[layer], Color::bytes(255, 40 * icon, 200));
        return drawnThenGone(row);
    };
    std::vector<Asset<Sprite>> own;
    // Loaded before gathering, because afterwards the same names give sprites on the shared
    // texture.
    for (const std::string& name : names) own.push_back(Resources::load<Sprite>(name));
    const auto [before, apartDraws] = lay(own);

    Sprite::gather("IconesDoMapa", 128);
    std::vector<Asset<Sprite>> gathered;
    for (const std::string& name : names) gathered.push_back(Resources::load<Sprite>(name));
    // Compares areas by their corner alone, so two pictures placed at the same spot collapse into
    // one entry and the count falls short.
    std::set<Rect, decltype([](Rect a, Rect b) { return std::tie(a.x, a.y) < std::tie(b.x, b.y); })> cells;
    for (std::size_t index = 0; index < names.size(); ++index) {
        ASSERT_TRUE(gathered[index]) << names[index];
        EXPECT_EQ(gathered[index]->texture(), gathered[0]->texture());
        EXPECT_EQ(gathered[index]->area().size(), own[index]->area().size());
        cells.insert(gathered[index]->area());
    }
    EXPECT_EQ(cells.size(), names.size());
    const auto [after, gatheredDraws] = lay(gathered);
    int worst = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 240; ++x)
            for (const auto channel : {&Color32::r, &Color32::g, &Color32::b})
                worst = std::max(worst, std::abs(before.at(x, y).*channel - after.at(x, y).*channel));
    EXPECT_LE(worst, 2);
    // The plain backdrop joins the icons' draw.
    EXPECT_EQ(gatheredDraws, 1u);
    EXPECT_GT(apartDraws, Graphics::runsEveryBranch() ? 12u : 1u);

    // Too large for the longest side asked, a picture is halved.
    Sprite::gather("IconesDoMapa", 64);
    EXPECT_EQ(Resources::load<Sprite>(names[0])->area().size(), own[0]->area().size() / 2);
}

TEST_F(DrawingTest, PicturesOfManySizesGatherInCellsOfTheirOwnSize) {
    // The touch controls' art: 128 to 780 pixels on a side, which equal cells would mostly waste.
    const std::vector<std::string> names = {"HudNq2/rl", "HudNq2/embreagem", "HudNq2/oculos", "HudNq2/direcao_lateral"};
    const auto lay = [&](const std::vector<Asset<Sprite>>& sprites) {
        const Ref<UiRect> row = ui::node(screen, "Row");
        for (std::size_t index = 0; index < sprites.size(); ++index) {
            const Vec2 size = own(index);
            // At their own size and at about a third of it, where they read a smaller level.
            ui::picture(row, "Big", box(220.0f * index, 0, std::min(size.x, 200.0f), std::min(size.y, 200.0f)),
                        sprites[index]);
            ui::picture(row, "Small", box(220.0f * index, 400, size.x / 3, size.y / 3), sprites[index]);
        }
        return drawnThenGone(row);
    };
    std::vector<Asset<Sprite>> apart;
    for (const std::string& name : names) apart.push_back(Resources::load<Sprite>(name));
    ownSizes.clear();
    for (const auto& sprite : apart) ownSizes.push_back(sprite->area().size());
    const auto [before, apartDraws] = lay(apart);

    std::vector<std::string> folder;
    // Cuts the seven characters of "HudNq2/": gather takes names relative to the folder, while
    // load takes the whole path.
    for (const std::string& path : Resources::list<Sprite>("HudNq2")) folder.push_back(path.substr(7));
    Sprite::gather("HudNq2", folder, 320);
    std::vector<Asset<Sprite>> gathered;
    for (const std::string& name : names) gathered.push_back(Resources::load<Sprite>(name));
    double pictures = 0;
    for (std::size_t index = 0; index < names.size(); ++index) {
        ASSERT_TRUE(gathered[index]) << names[index];
        EXPECT_EQ(gathered[index]->texture(), gathered[0]->texture());
        // Too large for the longest side asked, a picture is halved until it fits.
        Vec2 size = own(index);
        while (std::max(size.x, size.y) > 320) size = {std::floor(size.x / 2), std::floor(size.y / 2)};
        // For a side of 780 the loop gives 390, still over 320, then 195. An odd 325 is floored to
        // 162.
        const Rect area = gathered[index]->area();
        EXPECT_EQ(area.size(), size) << names[index];
        // Each with its margin to itself.
        const Rect margin(area.min() - Vec2::one() * 8, area.size() + Vec2::one() * 16);
        // Looking only at earlier sprites still meets each pair once. Widening one of the two by 8
        // on every side demands that much gap between them.
        for (std::size_t other = 0; other < index; ++other)
            EXPECT_FALSE(margin.overlaps(gathered[other]->area())) << names[index] << " and " << names[other];
    }
    for (const std::string& name : Resources::list<Sprite>("HudNq2"))
        pictures += Resources::load<Sprite>(name)->area().width * Resources::load<Sprite>(name)->area().height;
    const Texture& atlas = *gathered[0]->texture();
    EXPECT_LT(atlas.width() * atlas.height(), 1.6 * pictures) << "little is wasted";

    const auto [after, gatheredDraws] = lay(gathered);
    EXPECT_EQ(gatheredDraws, 1u);
    // Each sprite is laid twice in a row, Big then Small, so eight pictures use four textures:
    // four draws at one apiece, or a single draw at four.
    EXPECT_EQ(apartDraws, Graphics::runsEveryBranch() ? names.size() : 1u);
    // The halved picture is drawn larger than it now is: only the others must look as they did. At their own size
    // they are the same; smaller, a picture of an odd size reads its smaller levels a fraction of a pixel off.
    int worst = 0;
    // The strict limit covers the large pictures below y = 400; the mean takes in the small row
    // too. Stopping at x = 660, which is 3 * 220, leaves out the fourth column, where the halved
    // sprite is.
    long long sum = 0, count = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 660; ++x)
            for (const auto channel : {&Color32::r, &Color32::g, &Color32::b}) {
                const int difference = std::abs(before.at(x, y).*channel - after.at(x, y).*channel);
                if (y < 400) worst = std::max(worst, difference);
                sum += difference, ++count;
            }
    EXPECT_LE(worst, 2);
    EXPECT_LT(double(sum) / double(count), 0.25);
}

TEST_F(DrawingTest, WhatLiesWhollyOffTheScreenIsNotDrawn) {
    const auto triangles = [&] {
        frame();
        std::vector<MeshDraw> draws;
        screen->batches().collectDraws(*screen, draws);
        int count = 0;
        for (const MeshDraw& draw : draws) count += draw.mesh->triangleCount();
        return count;
    };
    const int alone = triangles();
    // A drawer slid out below the screen, and a label beyond its right edge.
    const auto drawer = ui::panel(screen, "Drawer", box(100, -300, 400, 250), Color::red());
    ui::label(drawer, "Title", box(0, 0, 300, 50), "GAVETA", 30);
    ui::picture(screen, "Beyond", box(1010, 100, 80, 80), solid(Color::green()));
    // The drawer spans y from -300 to -50 and takes its label with it, and the picture starts at
    // 1010 on a screen 1000 wide, so neither adds a triangle.
    EXPECT_EQ(triangles(), alone);
    // Over the edge by a pixel, it is drawn.
    drawer->uiRect()->setPosition({100, -249});
    // The drawer's top edge is now at -249 + 250 = 1, so the single pixel row y = 0 shows its red.
    EXPECT_GT(triangles(), alone);
    EXPECT_EQ(capture().at(300, 0).r, 255);
}

TEST_F(DrawingTest, ADrawSetsOnlyTheGlyphsAndPicturesItReads) {
    ui::label(screen, "Speed", box(0, 0, 200, 50), "10", 40);
    ui::picture(screen, "Icon", box(300, 0, 50, 50), solid(Color::red()));
    frame();
    std::vector<MeshDraw> draws;
    screen->batches().collectDraws(*screen, draws);
    const auto reading = [&](const char* name) {
        return std::ranges::count_if(draws, [&](const MeshDraw& draw) { return draw.overrides->has(name); });
    };
    // The backdrop and the icon share a draw; the letters go apart in software, where every branch runs.
    const bool apart = Graphics::runsEveryBranch();
    EXPECT_EQ(draws.size(), apart ? 2u : 1u);
    // One draw or two, each property is set exactly once. Where the draws are apart, a count of 2
    // would mean that one sets a texture it does not read.
    EXPECT_EQ(reading("_Glyphs"), 1);
    EXPECT_EQ(reading("_BaseMap"), 1);
    EXPECT_EQ(capture().at(325, 25).r, 255);
}

TEST_F(DrawingTest, OnlyWhatChangedIsRebuilt) {
    const auto speed = ui::label(screen, "Speed", box(0, 0, 200, 50), "10", 40);
    const auto map = ui::picture(screen, "Map", box(300, 0, 200, 200), Sprite::circle())->add<SpriteMask>();
    const auto street = ui::panel(map, "Street", Placement::fill(), Color::red());
    // Gives the meshes and batches built because of a change, as differences of running totals.
    // Draws are collected before the second reading so that building done at that stage counts
    // too.
    const auto rebuiltBy = [&](const std::function<void()>& change) {
        const auto meshes = Graphic::meshesBuilt();
        const int batches = screen->batches().batchesBuilt();
        change();
        frame();
        drawCount();
        return std::pair(int(Graphic::meshesBuilt() - meshes), screen->batches().batchesBuilt() - batches);
    };
    drawCount();
    // Setting the same text costs nothing, new text costs one mesh and one batch, and moving a
    // panel costs a batch but no mesh.
    EXPECT_EQ(rebuiltBy([&] { speed->setText("10"); }), std::pair(0, 0));
    EXPECT_EQ(rebuiltBy([&] { speed->setText("11"); }), std::pair(1, 1));
    EXPECT_EQ(rebuiltBy([&] { street->uiRect()->setPosition({5, 5}); }), std::pair(0, 1));
}

TEST_F(DrawingTest, AResizeWhileEverythingIsHiddenLeavesNothingDrawn) {
    screen->setScaling(CanvasScaling::blend({1000, 600}));
    const auto button = ui::panel(screen, "Button", box(10, 10, 100, 100), Color::red());
    EXPECT_GT(drawCount(), 0u);
    // Two ways of hiding are mixed: zero opacity through a group, and a deactivated object. The
    // resize then happens with nothing visible.
    button->add<UiGroup>()->setOpacity(0);
    screen->transform()->find("Backdrop")->object()->setActive(false);
    Window::setSize(1400, 600);
    frame();
    EXPECT_EQ(drawCount(), 0u) << "a batch listed before the resize";
}

TEST_F(DrawingTest, NestedMasksIntersect) {
    const auto disc = ui::picture(screen, "Disc", box(0, 0, 400, 400), Sprite::circle());
    const auto pill = ui::panel(disc, "Pill", box(0, 0, 600, 200), Color::white(), 100);
    const auto strip = ui::node(pill, "Strip", box(0, 0, 600, 180))->add<RectClip>();
    ui::panel(strip, "Paint", box(0, 0, 1000, 600), Color::red());
    // The shapes clip without being drawn. The pill is white, and its red of 255 would otherwise
    // pass for paint above the strip.
    disc->add<SpriteMask>()->setShowsPicture(false);
    pill->add<SpriteMask>()->setShowsPicture(false);

    // Each dark sample is outside one shape and inside the other two. (380, 20) is about 255 from
    // the disc's centre (200, 200), radius 200. (15, 175) is about 113 from the centre of the
    // pill's left end (100, 100), radius 100, but 187 from the disc's. At y = 190 the strip has
    // ended at 180, the pill not until 200.
    const Image picture = capture();
    EXPECT_EQ(picture.at(200, 100).r, 255);
    EXPECT_EQ(picture.at(380, 20).r, 0) << "outside the disc";
    EXPECT_EQ(picture.at(15, 175).r, 0) << "outside the pill's corner";
    EXPECT_EQ(picture.at(200, 190).r, 0) << "outside the strip";
}

TEST_F(DrawingTest, GraphicsLargerThanTheirClipAreCutToIt) {
    // Turned, as the minimap's picture is, and half clear, so that a seam or an overlap where the cut triangles meet
    // would show as another shade.
    const auto window = ui::node(screen, "Window", box(100, 100, 200, 120));
    window->add<RectClip>();
    const auto veil = ui::panel(window, "Veil", Placement::centered({}, {1200, 1200}), Color(1, 0, 0, 0.5f));
    veil->transform()->setLocalRotation(Quat::euler(0, 0, 30));

    const Image picture = capture();
    // Half red over black gives 128; an overlap would read about 191 and a gap 0, so one single
    // shade means even cover. The samples stay 2 pixels inside the window, off its soft edge.
    std::set<int> shades;
    for (int y = 102; y < 218; ++y)
        for (int x = 102; x < 298; ++x) shades.insert(picture.at(x, y).r);
    EXPECT_EQ(shades, std::set<int>{128});
    for (const Vec2i outside : {Vec2i(98, 150), Vec2i(302, 150), Vec2i(200, 98), Vec2i(200, 222)})
        EXPECT_EQ(picture.at(outside.x, outside.y).r, 0) << outside.x << ", " << outside.y;

    // Only the window and the clip's soft edge are left to shade, not the whole turned square.
    std::vector<MeshDraw> draws;
    screen->batches().collectDraws(*screen, draws);
    double area = 0;
    for (const MeshDraw& draw : draws) {
        const std::vector<Vec3>& corners = draw.mesh->positions();
        const std::vector<uint32_t>& triangles = draw.mesh->triangles(0);
        for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
            const Vec3 a = corners[triangles[i]], b = corners[triangles[i + 1]], c = corners[triangles[i + 2]];
            area += std::abs(cross((b - a).xy(), (c - a).xy())) / 2;
        }
    }
    // That is 600,000 for the backdrop, 25,296 for the window with 2 of soft edge on each side,
    // and 1 to spare. Uncut, the veil alone would add 1,440,000.
    EXPECT_LT(area, 1000 * 600 + 204 * 124 + 1) << "the backdrop and the window";
}

TEST_F(DrawingTest, FillsCoverTheRightQuarters) {
    using enum Fill::Origin;
    struct Case {
        Fill fill;
        float amount;
        const char* quarters; ///< Top left, top right, bottom left, bottom right.
    };
    // Radial fills turn clockwise from the named side unless told false, so 0.75 from the top
    // leaves only the top left empty. The quarter fill pivots on the bottom left corner: 0.35 of
    // 90 degrees is 31.5 from the vertical, which reaches the sample at (50, 150), 18 degrees off,
    // but not those at 45 or beyond.
    const Case cases[] = {
        {Fill::from(Left), 0.5f, "#.#."},
        {Fill::from(Top), 0.5f, "##.."},
        {Fill::radial(Top), 0.75f, ".###"},
        {Fill::radial(Bottom, false), 0.25f, "...#"},
        {{Fill::Shape::Half, Bottom, true}, 0.5f, "#.#."},
        {{Fill::Shape::Quarter, BottomLeft, true}, 0.35f, "#..."},
    };
    const auto gauge = ui::panel(screen, "Gauge", box(0, 0, 200, 200), Color::white());
    for (const Case& each : cases) {
        gauge->setFill(each.fill);
        gauge->setFillAmount(each.amount);
        const Image picture = capture();
        std::string quarters;
        for (const int y : {150, 50}) {
            for (const int x : {50, 150}) quarters += picture.at(x, y).r > 0 ? '#' : '.';
        }
        EXPECT_EQ(quarters, each.quarters);
    }
}

TEST_F(DrawingTest, GlyphsMatchTheFontsOwnOutlinesAtAnySize) {
    const auto inkOf = [](const auto& pixels, auto level) {
        double ink = 0;
        for (const auto& pixel : pixels) ink += level(pixel);
        return ink / 255;
    };
    const char* sample = "Ação ª°•✕";
    const double reference =
        inkOf(Font::standard()->paint(sample, 200).pixels, [](std::uint8_t level) { return level; });
    const auto label = ui::label(screen, "Text", Placement::fill(), sample, 0);
    for (const float size : {12.0f, 200.0f}) {
        label->setFontSize(size);
        const double drawn = inkOf(capture().pixels(), [](Color32 pixel) { return pixel.r; });
        // Ink grows with the square of the size: at 12 it is 0.06 * 0.06 = 0.0036 of that at 200.
        // Dividing this out brings both sizes near 1.
        EXPECT_NEAR(drawn / math::square(size / 200) / reference, 1, 0.08) << size;
    }
}

/// How sharp the text's edges are: the share of inked pixels that are only partly covered. A blurred or stretched
/// atlas widens every edge and raises it.
template <typename Pixels, typename Level> double softShare(const Pixels& pixels, Level level) {
    // Levels up to 50 count as empty, 51 to 204 as soft, the rest as full: pixels of 255, 128 and
    // 20 give 1 / 2.
    int inked = 0, soft = 0;
    for (const auto& pixel : pixels) {
        const int value = level(pixel);
        inked += value > 50;
        soft += value > 50 && value < 205;
    }
    // Without ink the share is 1, the worst possible, so a blank picture fails the comparison
    // instead of passing it.
    return inked ? double(soft) / inked : 1;
}

TEST_F(DrawingTest, TextStaysCrispOnTheScreenAndOnACanvasInTheWorld) {
    const char* sample = "Ação ª°•—‹›✕";
    // Optional: captures are also saved when this names a folder. Unset, getenv gives null and
    // nothing is written.
    const char* folder = std::getenv("KELSA_PICTURES");
    const auto red = [](Color32 pixel) { return int(pixel.r); };
    const auto grey = [](std::uint8_t level) { return int(level); };
    const auto label = ui::label(screen, "Text", Placement::fill(), sample, 0);
    struct Case {
        const char* name;
        float size;
    };
    for (const Case each : {Case{"12px", 12}, Case{"200px", 200}}) {
        label->setFontSize(each.size);
        const Image picture = capture();
        if (folder) (void)picture.save(fmt::format("{}/text-{}.png", folder, each.name));
        const double reference = softShare(Font::standard()->paint(sample, int(each.size)).pixels, grey);
        EXPECT_LT(softShare(picture.pixels(), red), reference + 0.05) << each.name << " against " << reference;
    }

    // 2 mm letters on an instrument panel, seen from close enough that an em spans 150 pixels.
    screen->setEnabled(false);
    const Ref<Camera> camera = SceneObject::create("Camera")->add<Camera>();
    // The panel is very near: with a 60 degree view it would be 0.004 / 0.577, about 0.007 away,
    // and the near plane has to be closer still.
    camera->nearPlane = 0.001f;
    // Half of the 600 pixel height is 300 pixels, or two ems of 150, which is 0.004 in the world.
    // Divided by the tangent of half the view angle, this is the distance where they fill that
    // half.
    const float distance = 0.002f * 300 / 150 / math::tanDeg(camera->fieldOfView / 2);
    const auto panel = ui::worldCanvas(nullptr, "Panel", {24, 6});
    panel->transform()->setPosition({0, 0, distance});
    ui::panel(panel, "Backdrop", Placement::fill(), Color::black());
    ui::label(panel, "Text", Placement::fill(), sample, 2);
    const Image picture = capture();
    if (folder) (void)picture.save(fmt::format("{}/text-world-2mm.png", folder));
    const double reference = softShare(Font::standard()->paint(sample, 150).pixels, grey);
    // Pixels bluer than red by more than 20 count as empty, so (100, 150, 200) gives 0, while the
    // greys of letter edges pass through.
    const auto panelOnly = [](Color32 pixel) { return pixel.b > pixel.r + 20 ? 0 : int(pixel.r); }; // not the sky
    // The camera smooths edges, so up to twice the painted edge, which still reads as sharp.
    EXPECT_LT(softShare(picture.pixels(), panelOnly), 2 * reference) << reference;
}

TEST_F(DrawingTest, WorldCanvasIsDrawnByCameras) {
    // With the screen canvas off, its backdrop cannot cover what the camera draws.
    screen->setEnabled(false);
    SceneObject::create("Camera")->add<Camera>();
    const auto cluster = ui::worldCanvas(nullptr, "Cluster", {200, 100});
    cluster->transform()->setPosition({0, 0, 0.5f});
    ui::panel(cluster, "Left", Placement::between({0, 0}, {0.5f, 1}), Color::red());
    ui::panel(cluster, "Right", Placement::between({0.5f, 0}, {1, 1}), Color::green());
    const Image picture = capture();
    EXPECT_GT(picture.at(460, 300).r, picture.at(460, 300).g + 100);
    EXPECT_GT(picture.at(540, 300).g, picture.at(540, 300).r + 100);
}

} // namespace
