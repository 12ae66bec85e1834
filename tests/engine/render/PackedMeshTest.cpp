/*
 * Checks how mesh arrays are shrunk for the graphics chip and that nothing needed is lost on the
 * way. VertexLayout picks a format for each array from its values, vertexBytes() sizes the buffer,
 * and writeVertices() and writeIndices() fill it; PackedMesh keeps those bytes in the spill file
 * or squeezed in memory until unpack() gives them back. The early tests read the packed bits
 * directly, the middle one compares whole buffers, and the last draws a mesh and looks at the
 * picture.
 */
#include "RenderTest.h"

#include "engine/render/detail/MeshBuffers.h"
#include "engine/render/detail/PackedMesh.h"

#include <cstring>

namespace {

using engine::gl::VertexLayout;
using Format = VertexLayout::Format;

/// What GL_INT_2_10_10_10_REV gives back, normalised.
Vec4 unpackDirection(uint32_t packed) {
    // Shifting left drops the fields above, and the signed shift right brings the field down with
    // its sign. Ten bits of 0x200 give -512, and -512 / 511 falls just under -1, hence the clamp.
    const auto field = [&](int shift, int bits) {
        const int32_t raw = static_cast<int32_t>(packed << (32 - shift - bits)) >> (32 - bits);
        return std::max(static_cast<float>(raw) / static_cast<float>((1 << (bits - 1)) - 1), -1.0f);
    };
    return {field(0, 10), field(10, 10), field(20, 10), field(30, 2)};
}

// A missing stream fails the test without ending it; the format returned then only satisfies the
// signature.
Format formatOf(const VertexLayout& layout, GLuint location) {
    for (const VertexLayout::Stream& stream : layout.streams())
        if (stream.location == location) return stream.format;
    ADD_FAILURE() << "no stream at " << location;
    return Format::Float4;
}

MeshData triangleWith(Vec3 normal, Color color) {
    MeshData data;
    data.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    data.normals.assign(3, normal);
    data.colors.assign(3, color);
    // Well outside 0 to 1 and with a fraction, so a normalised format could not hold it.
    data.uvs.assign(3, Vec2{300.25f, -7});
    data.triangles() = {0, 1, 2};
    return data;
}

TEST(PackedMeshTest, DirectionsComeBackWithinAStepAndTheirSignExactly) {
    const Vec4 directions[] = {Vec4(1, 0, 0, 1), Vec4(0, -1, 0, -1), Vec4(0.6f, 0.8f, 0, 0),
                               Vec4(-0.577f, 0.577f, -0.577f, 1), Vec4(1.0000001f, -1.0000001f, 0, -1)};
    for (int i = 0; i < std::ssize(directions); ++i) {
        const Vec4 back = unpackDirection(engine::gl::packDirection(directions[i].xyz(), directions[i].w));
        // Rounding to the nearest of the steps, 1/511 apart, errs by half a step at most; the rest
        // allows for float error. So -0.577 is step -294.8, goes to -295 and comes back as
        // -0.5773. The sign in w is -1, 0 or 1, which two bits hold exactly.
        EXPECT_TRUE(isNear(back.xyz(), directions[i].xyz(), 0.5f / 511 + 1e-6f)) << i;
        EXPECT_EQ(back.w, directions[i].w) << i;
    }
    // Each component goes to its nearest step, and one halfway between two to the step further from zero.
    for (int step = -511; step < 511; ++step) {
        for (const float off : {0.f, 0.25f, 0.4999f, 0.5f, 0.5001f, 0.75f}) {
            // Division may move a tie slightly off the half, so the expected step is worked out
            // from this float and not from step + off. Near 2.5 that matters: lround takes 2.5 to
            // 3 and -2.5 to -3. Packing -value as y tries both signs in one go.
            const float value = (static_cast<float>(step) + off) / 511;
            const auto nearest = [](float component) { return std::lround(math::clamp(component, -1, 1) * 511); };
            const Vec4 back = unpackDirection(engine::gl::packDirection({value, -value, 0}));
            EXPECT_EQ(std::lround(back.x * 511), nearest(value)) << value;
            EXPECT_EQ(std::lround(back.y * 511), nearest(-value)) << -value;
        }
    }
}

// Normals that repeat, as a face's corners do, are each packed as they would be alone: one that follows an equal one,
// one of the other zero's sign, and one that comes back after another.
TEST(PackedMeshTest, EachNormalIsPackedAsItWouldBeAlone) {
    MeshData data;
    // Zero and -0.f compare equal though their bits differ, so a shortcut for repeated normals
    // must give the same word whether it compares values or bytes.
    data.normals = {Vec3::up(), Vec3::up(), {0, 1, -0.f}, {0.6f, 0.8f, 0}, Vec3::up(), {-0.f, -1, 0}, {0, -1, 0}};
    data.positions.assign(data.normals.size(), Vec3{});
    const VertexLayout layout(data);
    ASSERT_EQ(formatOf(layout, engine::gl::kNormal), Format::Direction);
    std::vector<std::byte> vertices(layout.vertexBytes());
    layout.writeVertices(data, vertices.data());
    for (size_t i = 0; i < data.normals.size(); ++i) {
        uint32_t packed = 0;
        // Each array lies in one piece, not interleaved, so normal i is i words past the start of
        // its stream. Stream 1 is the normals, as the data holds only positions before them.
        std::memcpy(&packed, vertices.data() + layout.streams()[1].start + i * sizeof packed, sizeof packed);
        EXPECT_EQ(packed, engine::gl::packDirection(data.normals[i])) << i;
    }
}

// A channel asked to send two numbers takes 8 bytes a vertex, and its x and y are what reach the chip.
TEST(PackedMeshTest, AnExtraChannelOfTwoNumbersSendsOnlyThem) {
    MeshData data;
    data.positions.assign(4, Vec3{1, 2, 3});
    data.wideUvs.assign(4, Vec4{4, 5, 6, 7});
    data.extraUvs[0] = {{8, 9, 10, 11}, {12, 13, 14, 15}, {16, 17, 18, 19}, {20, 21, 22, 23}};
    data.extraUvSizes[0] = 2;
    data.triangles() = {0, 1, 2, 0, 2, 3};
    const VertexLayout layout(data);
    EXPECT_EQ(formatOf(layout, engine::gl::kUv0 + 1), Format::Float2);
    // 12 bytes of position, 16 of the wide UVs and 8 of the extra channel make 36 a vertex.
    EXPECT_EQ(layout.vertexBytes(), 4u * 36);
    std::vector<std::byte> bytes(layout.vertexBytes());
    layout.writeVertices(data, bytes.data());
    Vec2 last;
    // The extra channel is laid out last, so the buffer ends with the fourth vertex's pair: 20 and
    // 21, not 22 and 23.
    std::memcpy(&last, bytes.data() + bytes.size() - sizeof(Vec2), sizeof(Vec2));
    EXPECT_EQ(last, Vec2(20, 21));
}

TEST(PackedMeshTest, EachArrayTakesTheSmallestFormatThatHoldsIt) {
    struct Case {
        Vec3 normal;
        Color color;
        Format normalFormat;
        Format colorFormat;
    };
    // Colours within 0 to 1 fit bytes; a component above 1 or below 0 needs halves, and 1e6 is
    // past the largest half, 65,504. A normal of length 3 cannot be stored as a direction.
    const Case cases[] = {Case{Vec3::up(), Color(0.2f, 1, 0, 1), Format::Direction, Format::Bytes},
                          Case{Vec3::up(), Color(1.3f, 0.4f, 0.2f, 1), Format::Direction, Format::Halves},
                          Case{Vec3::up(), Color(0, 0, -0.1f, 1), Format::Direction, Format::Halves},
                          Case{Vec3::up(), Color(1e6f, 0, 0, 1), Format::Direction, Format::Float4},
                          Case{Vec3::up() * 3, Color::white(), Format::Float3, Format::Bytes}};
    for (int i = 0; i < std::ssize(cases); ++i) {
        const Case& row = cases[i];
        const MeshData data = triangleWith(row.normal, row.color);
        const VertexLayout layout(data);
        EXPECT_EQ(formatOf(layout, engine::gl::kNormal), row.normalFormat) << i;
        EXPECT_EQ(formatOf(layout, engine::gl::kColor), row.colorFormat) << i;
        EXPECT_EQ(formatOf(layout, engine::gl::kUv0), Format::Float2) << "tiling needs whole floats";
        EXPECT_EQ(layout.indexSize(), 2U);
    }

    MeshData tangents = triangleWith(Vec3::up(), Color::white());
    tangents.tangents.assign(3, Vec4(1, 0, 0, -1));
    EXPECT_EQ(formatOf(VertexLayout(tangents), engine::gl::kTangent), Format::Direction);
    // One vertex that does not fit changes the format of the whole array.
    tangents.tangents[1].w = 0.5f;
    EXPECT_EQ(formatOf(VertexLayout(tangents), engine::gl::kTangent), Format::Float4) << "two bits hold no half";

    MeshData many;
    // The limit lies here: 65,535 vertices take four-byte indices, 65,534 still take two.
    many.positions.resize(0xFFFF);
    EXPECT_EQ(VertexLayout(many).indexSize(), 4U) << "65,535 restarts a strip";
    many.positions.pop_back();
    EXPECT_EQ(VertexLayout(many).indexSize(), 2U);
}

// In a profile of its own, where the spill file is made.
using PackedWaitTest = EngineTest;

TEST_F(PackedWaitTest, TheSqueezedFormComesBackByteForByteWithEveryCornerInItsPlace) {
    MeshData data = primitives::sphere()->data();
    data.computeTangents();
    data.colors.assign(data.positions.size(), Color(0.9f, 0.1f, 0.5f, 0.7f));
    data.uvs.assign(data.positions.size(), Vec2());
    // A different u at every vertex makes any two swapped vertices show up in the comparison.
    for (size_t i = 0; i < data.uvs.size(); ++i) data.uvs[i] = Vec2(static_cast<float>(i) * 0.37f, 40);
    // Neither triangle starts at its lowest index, so packing that turned a triangle round to
    // another first corner would fail the byte comparison.
    data.triangles(1) = {2, 0, 1, 5, 3, 4};
    const VertexLayout layout(data);
    std::vector<std::byte> expected(layout.vertexBytes());
    layout.writeVertices(data, expected.data());
    std::vector<uint16_t> expectedIndices(static_cast<size_t>(data.subMeshes[0].size() + 6));
    layout.writeIndices(data, reinterpret_cast<std::byte*>(expectedIndices.data()));

    const auto comesBack = [&](const engine::gl::PackedMesh& packed) {
        std::vector<std::byte> vertices;
        std::vector<std::byte> indices;
        // Read back as often as asked, for an upload that fails and is tried again.
        for (int time = 0; time < 2; ++time) {
            // On the second pass both vectors are already full, so unpack() must replace their
            // contents rather than add to them.
            ASSERT_TRUE(packed.unpack(vertices, indices));
            EXPECT_TRUE(vertices == expected);
            ASSERT_EQ(indices.size(), expectedIndices.size() * 2);
            EXPECT_EQ(std::memcmp(indices.data(), expectedIndices.data(), indices.size()), 0);
        }
        // The start of each sub-mesh, then the end of the last, so sub-mesh i runs from entry i to
        // entry i + 1.
        EXPECT_EQ(packed.firstIndices(), (std::vector<size_t>{0, data.subMeshes[0].size(), expectedIndices.size()}));
    };
    // The count is shared by all that spills, so only its change is measured. The block below ends
    // the packed mesh's life, which must give its bytes back.
    const int64_t spilledBefore = engine::SpillFile::bytesHeld();
    {
        const engine::gl::PackedMesh packed(data);
        // It waits in the spill file, the vertices as laid out and the indices squeezed, and holds nothing in memory.
        ASSERT_TRUE(packed.isSpilled());
        EXPECT_EQ(packed.bytes(), 0U);
        const int64_t spilled = engine::SpillFile::bytesHeld() - spilledBefore;
        EXPECT_GT(size_t(spilled), layout.vertexBytes());
        EXPECT_LT(size_t(spilled), layout.vertexBytes() + expectedIndices.size() * 2);
        comesBack(packed);
    }
    EXPECT_EQ(engine::SpillFile::bytesHeld(), spilledBefore);

    // Where the file takes nothing more, what stays in memory is squeezed, vertices and all.
    engine::SpillFile::giveWay(true);
    // The switch is static and would outlast this test; the guard resets it even when an assertion
    // returns early.
    const Finally makeWay([] { engine::SpillFile::giveWay(false); });
    const engine::gl::PackedMesh held(data);
    EXPECT_FALSE(held.isSpilled());
    EXPECT_GT(held.bytes(), 0U);
    EXPECT_LT(held.bytes(), layout.vertexBytes());
    EXPECT_EQ(engine::SpillFile::bytesHeld(), spilledBefore);
    comesBack(held);
}

using PackedDrawingTest = RenderTest;

TEST_F(PackedDrawingTest, BrightColoursAndVerticesPastTheShortIndicesDrawAsGiven) {
    // Too many vertices for two-byte indices, and the only triangle uses the last of them.
    const auto mesh = [](float green, bool released) {
        MeshData data;
        data.positions.resize(70'000, Vec3(50, 50, 50));
        data.colors.resize(data.positions.size(), Color::black());
        // The first corner is 69,997. Cut to 16 bits it would be 4,461, a vertex at (50, 50, 50)
        // like its neighbours, and the triangle would shrink to a point and vanish.
        const auto last = static_cast<uint32_t>(data.positions.size() - 3);
        data.positions[last] = {-1, -1, 0};
        data.positions[last + 1] = {-1, 1, 0};
        data.positions[last + 2] = {1, -1, 0};
        for (uint32_t i = last; i < last + 3; ++i) data.colors[i] = Color(0, green, 0, 1);
        data.triangles() = {last, last + 1, last + 2};
        Asset<Mesh> made = Mesh::create("Green", std::move(data));
        if (released) made->releaseVerticesOnUpload();
        return made;
    };
    const Ref<MeshRenderer> renderer = place(mesh(0.5f, false), Material::unlit("Painted", Color::white()), {});
    const auto seen = [&](float green, bool released) {
        // A new mesh for each shot, so each green goes through packing and upload afresh.
        renderer->setMesh(mesh(green, released));
        shoot();
        // This point lies inside the triangle, which fills the lower left half of the square from
        // -1 to 1.
        return seenAt({-0.5f, -0.5f, 0}).g;
    };
    for (const bool released : {false, true}) {
        EXPECT_NEAR(seen(0.5f, released), 0.5f, 0.03f) << released;
        EXPECT_GT(seen(2, released), seen(1, released) + 0.02f) << "a green of 2 is not clipped to 1; " << released;
    }
}

} // namespace
