/*
 * Builds meshes, pictures and brushwork from small inputs whose right answers can be worked out by
 * hand, and checks the results against them. The mesh tests share one triangle walk, from which
 * signed volume and area are summed, so a wrong size, a hole or a reversed face shows up as a
 * wrong number. The picture tests compare single pixels, or a whole picture with a part painted on
 * its own. Each test makes its own data, so they can run in any order.
 */
#include "content/kit/CornerShading.h"
#include "content/kit/Cutting.h"
#include "content/kit/KeptPictures.h"
#include "content/kit/Lettering.h"
#include "content/kit/Noise.h"
#include "content/kit/Painter.h"
#include "content/kit/Shapes.h"
#include "content/kit/Simplify.h"

#include <gtest/gtest.h>

namespace content {
namespace {

using engine::math::kPi;

// Takes the indices three at a time, so each slot must hold a multiple of three or the last step
// reads past its end.
template <class Visit> void forEachTriangle(const MeshBuilder& mesh, Visit visit) {
    for (const auto& indices : mesh.slots) {
        for (size_t i = 0; i < indices.size(); i += 3) {
            visit(mesh.vertices[indices[i]], mesh.vertices[indices[i + 1]], mesh.vertices[indices[i + 2]]);
        }
    }
}

/// Negative when the faces point inwards, and wrong when the surface has holes.
float volumeOf(const MeshBuilder& mesh) {
    // Each triangle forms a tetrahedron with this point, and over a closed surface the choice of
    // point cancels out. A face whose plane passes through the point adds nothing, so with the
    // origin as apex a missing face in such a plane would go unnoticed.
    const Vec3 apex{7, 5, 3};
    double volume = 0;
    forEachTriangle(mesh, [&](const Vertex& a, const Vertex& b, const Vertex& c) {
        // A sixth of the triple product is the tetrahedron's volume, signed by the winding, so far
        // and near faces subtract from each other.
        volume += dot(a.position - apex, cross(b.position - a.position, c.position - a.position)) / 6;
    });
    return static_cast<float>(volume);
}

float areaOf(const MeshBuilder& mesh) {
    float area = 0;
    forEachTriangle(mesh, [&](const Vertex& a, const Vertex& b, const Vertex& c) {
        // The cross product's length is the area of the parallelogram on two edges, twice the
        // triangle's.
        area += cross(b.position - a.position, c.position - a.position).length() / 2;
    });
    return area;
}

TEST(KeptPictures, ComeBackWholeOrNotAtAll) {
    Image first(3, 2, Color32(10, 20, 30, 40));
    // Index 4 in a picture three wide is column 1 of row 1. One odd pixel with four different
    // channels exposes a mix-up of order or channels that a flat colour would hide.
    first.pixels()[4] = Color32(1, 2, 3, 4);
    const std::vector<Image> pictures{first, Image(1, 5, Color32(9, 9, 9, 9))};
    const std::vector<uint8_t> bytes = picturesAsBytes(pictures);
    const std::optional<std::vector<Image>> back = picturesFromBytes(bytes, 2);
    ASSERT_TRUE(back);
    for (size_t i = 0; i < pictures.size(); ++i) {
        EXPECT_EQ((*back)[i].width(), pictures[i].width());
        // The comparison also fails on different pixel counts, so with equal widths it covers the
        // height too.
        EXPECT_TRUE(std::ranges::equal((*back)[i].pixels(), pictures[i].pixels()));
    }
    EXPECT_FALSE(picturesFromBytes(bytes, 1)) << "one picture more than asked for";
    EXPECT_FALSE(picturesFromBytes(bytes, 3));
    EXPECT_FALSE(picturesFromBytes(std::span(bytes).first(bytes.size() - 1), 2));
    std::vector<uint8_t> noWidth = bytes;
    // The length stays right here, so the refusal has to come from the zeroed value and not from a
    // short buffer.
    std::fill_n(noWidth.begin(), 4, 0);
    EXPECT_FALSE(picturesFromBytes(noWidth, 2));
}

TEST(Shapes, AreClosedAndFaceOutwards) {
    // An L of area 2 x 1 + 1 x 1 = 3, listed anticlockwise. Its inner corner catches a cap that is
    // filled as if the outline were convex.
    const Outline corner{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    const Outline backwards(corner.rbegin(), corner.rend());
    const struct {
        const char* name;
        MeshBuilder mesh;
        // Worked out from the ideal solid: the torus is 2 x pi² x 2 x 0.5² = pi², and the tube is
        // a path 4 long times pi x 0.5², which is pi.
        float volume;
    } cases[] = {
        {"box", box({1, 2, 3}), 6},
        {"bevelled box", box({1, 2, 3}, 0.05f, 2), 6},
        {"mirrored box", box({1, 2, 3}).scale({-1, 1, 1}), 6},
        {"upright beam", beam({}, {0, 2, 0}, {1, 1}), 2},
        {"upright cylinder", cylinder({}, {0, 2, 0}, 1, 48), 2 * kPi},
        {"pointed cone", cone({}, {3, 0, 0}, 1, 0, 48), kPi},
        {"ellipsoid", ellipsoid({1, 1, 3}, 48, 24), 4 * kPi},
        {"torus", torus(2, 0.5f, 48, 32), kPi * kPi},
        {"concave extrusion", extrude(corner, 1), 3},
        {"clockwise bevelled extrusion", extrude(backwards, 1, 0.02f), 3},
        {"prism", prism(corner, 1, 3), 6},
        {"mitred tube", tube({{}, {2, 0, 0}, {2, 2, 0}}, 0.5f, 48), kPi},
    };
    for (const auto& [name, mesh, volume] : cases) {
        SCOPED_TRACE(name);
        // Two percent leaves room for flat facets and bevels: a 48-sided polygon inside a circle
        // covers about 0.3% less than it. An inside-out box would give -6 and miss by 12.
        EXPECT_NEAR(volumeOf(mesh), volume, volume * 0.02f);
        forEachTriangle(mesh, [](const Vertex& a, const Vertex& b, const Vertex& c) {
            ASSERT_NEAR(a.normal.length(), 1, 1e-3);
            // The stored normals must lean the same way as the winding. The strict comparison also
            // rejects triangles without area, whose cross product is zero.
            ASSERT_GT(dot(a.normal + b.normal + c.normal, cross(b.position - a.position, c.position - a.position)), 0);
        });
    }
}

TEST(Shapes, SmoothAcrossTheSeamButNotAcrossACrease) {
    for (const Vertex& vertex : cylinder({}, {0, 1, 0}, 1).vertices) {
        const bool onCap = std::abs(vertex.normal.y) > 0.999f;
        // With radius 1 around the y axis, the level part of a side vertex's position is its
        // outward normal. A normal blended over the rim, such as (0.7, 0.7, 0), fits neither case
        // and fails.
        EXPECT_TRUE(onCap || distance(vertex.normal, vertex.position.flat()) < 1e-3f);
    }
}

TEST(Cutting, TakesExactlyTheOutlineAndLeavesTheRest) {
    MeshBuilder wall = quad({4, 4});
    const MeshBuilder window = cutOut(wall, insideOutline({{0, 0}, {0, 1}, {1.5, 1}, {1.5, 0}}, {1, 0, 0}, {0, 1, 0}));
    // The wall starts at 4 x 4 = 16 and the outline covers 1.5 x 1. The two pieces must add up to
    // 16 again, so nothing is lost or counted twice.
    EXPECT_NEAR(areaOf(window), 1.5f, 1e-4);
    EXPECT_NEAR(areaOf(wall), 14.5f, 1e-4);
}

TEST(Simplify, MeetsTheBudgetAndKeepsSlotsAndSize) {
    MeshBuilder model = ellipsoid({1, 1, 1}, 48, 24);
    model.add(torus(2, 0.4f, 48, 16), 2);
    for (const MeshBuilder& level : {simplified(model, 600), silhouette(model, 600)}) {
        EXPECT_LE(level.triangleCount(), 600);
        EXPECT_FALSE(level.slots.at(2).empty());
        // The ball is about 4.2 and the ring about 6.3 of a total near 10.5, so losing either one
        // breaks the quarter allowed.
        EXPECT_NEAR(volumeOf(level), volumeOf(model), volumeOf(model) * 0.25f);
    }
}

TEST(CornerShading, DarkensTheFootOfAWallOnly) {
    MeshBuilder floor = surface(20, 20, [](float u, float v) { return Vec3{u * 2, 0, v * 2}; });
    // The wall is added to a copy, so it casts its shade while the floor that gets coloured keeps
    // its own vertices.
    CornerShading(MeshBuilder(floor).add(boxBetween({-0.2, 0, 0}, {0, 1, 2}))).apply(floor);
    for (const Vertex& vertex : floor.vertices) {
        if (std::abs(vertex.position.z - 1) > 0.5f) continue;
        // Reads as "if within 0.15 of the wall, then darkened"; beyond 0.5 the colour must be
        // exactly untouched, and between the two either result passes.
        EXPECT_TRUE(vertex.position.x > 0.15f || vertex.color.r < 0.95f);
        EXPECT_TRUE(vertex.position.x < 0.5f || vertex.color.r == 1);
    }
}

TEST(Noise, TilesAtItsPeriod) {
    const Vec2 point{-0.25, 3.5};
    // The shifts are whole multiples of the period 4, and they cover negative coordinates, where
    // rounding towards zero would break the wrap.
    EXPECT_NEAR(fractalNoise(point, 3, 9, 4), fractalNoise(point + Vec2{4, -8}, 3, 9, 4), 1e-5);
    EXPECT_EQ(cellNoise(point, 9, 4).value, cellNoise(point + Vec2{4, 4}, 9, 4).value);
    EXPECT_NE(noise(point, 1), noise(point, 2));
}

TEST(Painter, ClipsAtTheEdgeUnlessTiling) {
    Painter painter(8, 8, Color::black());
    painter.rect({-2, 0}, {2, 1}, Color::red());
    EXPECT_EQ(painter.pixel(1, 0), Color::red());
    EXPECT_EQ(painter.pixel(2, 0), Color::black());
    EXPECT_EQ(painter.pixel(7, 0), Color::black());
    // Columns -2 and -1 now come back in as 6 and 7.
    EXPECT_EQ(painter.setTiling(true).rect({-2, 0}, {2, 1}, Color::red()).pixel(7, 0), Color::red());

    // Cleared, it paints as a fresh one: its old pixels gone and its tiling off.
    painter.clear(Color::blue()).rect({-2, 0}, {2, 1}, Color::red());
    // This pixel was red from the tiled stroke, so blue proves both that the clear reached it and
    // that the new stroke did not wrap.
    EXPECT_EQ(painter.pixel(7, 0), Color::blue());
    EXPECT_EQ(painter.pixel(1, 0), Color::red());
    EXPECT_EQ(painter.pixel(4, 4), Color::blue());
}

TEST(MeshBuilder, CompactKeepsTheVerticesInTheOrderTheTrianglesFirstUseThem) {
    MeshBuilder mesh;
    // Each vertex carries its own number as x, so its origin can still be read after the
    // reordering.
    for (int i = 0; i < 7; ++i) mesh.addVertex({.position = {float(i), 0, 0}});
    // Vertices 1 and 5 unused; the rest used in an order that moves them round cycles of the permutation.
    mesh.addTriangle(4, 0, 6, 0);
    mesh.addTriangle(3, 2, 4, 1);
    mesh.compact();
    std::vector<float> order;
    for (const Vertex& vertex : mesh.vertices) order.push_back(vertex.position.x);
    // First uses run 4, 0, 6 in slot 0, then 3 and 2 in slot 1. Vertex 4 is met again there and
    // keeps its new index 0, which is why the second triangle ends in 0.
    EXPECT_EQ(order, (std::vector<float>{4, 0, 6, 3, 2}));
    EXPECT_EQ(mesh.slots[0], (std::vector<MeshBuilder::Index>{0, 1, 2}));
    EXPECT_EQ(mesh.slots[1], (std::vector<MeshBuilder::Index>{3, 4, 0}));
}

TEST(Painter, PaintsABandAsThatBandOfTheWholePicture) {
    // Shapes that cross the band's edges, as the map's roads and lots do.
    const auto paint = [](Painter& painter, float top) {
        const Vec2 shift{0, -top};
        painter.line(Vec2{-3, 2} + shift, Vec2{19, 13} + shift, 2.5f, Color::red());
        painter.polygon({Vec2{4, -2} + shift, Vec2{14, 3} + shift, Vec2{9, 17} + shift}, Color::blue());
        painter.rect(Vec2{-1, 5} + shift, Vec2{6, 9.5f} + shift, Color::green(), 1);
    };
    Painter whole(16, 16, Color::black());
    paint(whole, 0);
    // The first rows, a stretch from the middle, and the last four (12 + 4 = 16). Whole-number
    // tops keep the pixel grid aligned with the shapes, so the match can be exact.
    for (const int top : {0, 5, 12}) {
        Painter band(16, 4, Color::black());
        paint(band, float(top));
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 16; ++x) ASSERT_EQ(band.pixel(x, y), whole.pixel(x, top + y)) << x << "," << top + y;
    }
}

TEST(Lettering, RaisesLowerCaseAndAddsAccents) {
    EXPECT_EQ(letter("açaí").strokes, letter("AÇAÍ").strokes);
    // The cedilla and the acute accent add one stroke each.
    EXPECT_EQ(letter("AÇAÍ").strokes.size(), letter("ACAI").strokes.size() + 2);
}

} // namespace
} // namespace content
