#include "RenderTest.h"

#include "engine/math/Half.h"
#include "engine/platform/Files.h"
#include "engine/render/Noise.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/VolumeTexture.h"
#include "engine/render/detail/Program.h"

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <unistd.h>
#include <vector>

#include <gmock/gmock.h>

namespace {

// The parser asks this callback for the root file as well as for its includes, so the root comes
// from memory under the name "Test.glsl" while the includes are the engine's real files. That name
// is also what error messages begin with.
Result<ShaderSource> parse(const std::string& code) {
    return ShaderSource::parse("Test.glsl", [&](const std::string& file) -> Result<std::string> {
        return file == "Test.glsl" ? Result<std::string>(code)
                                   : Files::readText(Resources::folder() + "/shaders/" + file);
    });
}

Asset<Material> materialOf(const std::string& declarations, const std::string& color) {
    return Material::create(makeAsset<Shader>(*parse(declarations + R"(
#include "include/vertex.glsl"
#ifdef VERTEX
void main() { gl_Position = toClip(toWorld(a_position)); }
#else
void main() { o_color = )" + color + "; }\n#endif")));
}

/// Everything off, everything on, and each switch and pass alone.
std::vector<gl::Variant> variantsOf(const ShaderSource& source) {
    std::vector<gl::Variant> variants{{}, {.shadowFilter = 1, .overlay = true}};
    // All 32 bits are set, however many switches the source has, so a shader that gains a switch
    // is still covered here.
    variants.push_back({.switches = ~0U, .shadowFilter = 3, .lamps = true, .skinned = 4});
    variants.push_back({.skinned = 1});
    variants.push_back({.skinned = 2});
    // As "Baixo" draws: finished in the shader, the cheap shading, with every switch and lamps, and with neither.
    variants.push_back({.direct = true, .cheap = true});
    variants.push_back({.switches = ~0U, .lamps = true, .skinned = 4, .direct = true, .cheap = true});
    // One bit per switch, in the order of `switches`, which holds only while a source has fewer
    // than 33 of them.
    for (size_t i = 0; i < source.switches.size(); ++i) variants.push_back({.switches = 1U << i, .shadowFilter = 2});
    // Passes count from 1, as 0 is the variant's default and means the main pass; with two passes
    // this adds .pass = 1 and .pass = 2.
    for (size_t i = 1; i <= source.passes.size(); ++i) variants.push_back({.pass = static_cast<uint8_t>(i)});
    return variants;
}

using ShaderTest = RenderTest;

TEST_F(ShaderTest, EveryFileCompiles) {
    ASSERT_TRUE(Graphics::available());
    // Without a shader known to exist, an empty list of paths would let the loop below pass
    // without compiling anything.
    ASSERT_THAT(Shader::paths(), testing::Contains("Sky/Procedural"));
    for (const std::string& path : Shader::paths()) {
        const Asset<Shader> shader = Shader::find(path);
        ASSERT_TRUE(shader) << path;
        for (const gl::Variant& variant : variantsOf(shader->source())) {
            const auto program = gl::Program::build(shader->source(), variant);
            // The streamed message is evaluated only when the expectation fails, so error() is
            // asked only of a build that has one.
            EXPECT_TRUE(program) << path << ": " << program.error();
        }
    }
}

// Requests differ in their switch bits, but a program is chosen by the macros those bits define.
// Three distinct sets come up on the lit shader: GLOSSY alone, GLOSSY with CLEAR_COAT, and GLOSSY
// with four-bone skinning. Every other request must return one of these pointers, which the final
// count confirms.
TEST_F(ShaderTest, VariantsThatDefineTheSameMacrosShareOneProgram) {
    // Copies, so that programs linked by other tests do not count.
    const Asset<Shader> lit = makeAsset<Shader>(ShaderSource(Shader::lit()->source()));
    const Asset<Shader> unlit = makeAsset<Shader>(ShaderSource(Shader::unlit()->source()));
    // Several switches may define the same macro from different properties, so both the macro and
    // the property are needed to find a bit. A missing pair records a failure and yields 0, which
    // lets the rest of the test run on.
    const auto bitOf = [&](const char* macro, PropertyId id) {
        const auto& switches = lit->source().switches;
        for (size_t i = 0; i < switches.size(); ++i)
            if (switches[i].macro == macro && switches[i].id == id) return 1U << i;
        ADD_FAILURE() << macro;
        return 0U;
    };
    const uint32_t bySmoothness = bitOf("GLOSSY", "_Smoothness"), byMetal = bitOf("GLOSSY", "_Metallic");
    // The clear coat property drives two switches, and both bits belong together: a coat defines
    // GLOSSY too, which is why adding the smoothness bit to it below changes nothing.
    const uint32_t coat = bitOf("GLOSSY", "_ClearCoat") | bitOf("CLEAR_COAT", "_ClearCoat");

    gl::ProgramSet& programs = lit->programs();
    gl::Program* glossy = programs.get({.switches = bySmoothness});
    ASSERT_TRUE(glossy);
    EXPECT_EQ(programs.get({.switches = byMetal}), glossy);
    EXPECT_EQ(programs.get({.switches = bySmoothness | byMetal}), glossy);
    EXPECT_EQ(programs.get({.switches = coat | bySmoothness}), programs.get({.switches = coat}));
    EXPECT_NE(programs.get({.switches = coat}), glossy);
    EXPECT_NE(programs.get({.switches = bySmoothness, .skinned = 4}), glossy);
    EXPECT_EQ(programs.linkedCount(), 3U);

    // The unlit surface never names the lamps or the shadows.
    gl::ProgramSet& plain = unlit->programs();
    // Shadow filter and lamps are dropped from the choice because this source has no use for them,
    // so the request falls back to the plain program. The three counted below are the plain one
    // and those with one and four bones.
    EXPECT_EQ(plain.get({.shadowFilter = 3, .lamps = true}), plain.get({}));
    EXPECT_NE(plain.get({.skinned = 4}), plain.get({}));
    EXPECT_NE(plain.get({.skinned = 1}), plain.get({.skinned = 4}));
    EXPECT_EQ(plain.linkedCount(), 3U);
}

// The scene's depth pass differs from the shadows' only where it cuts the hole along his line of sight.
TEST_F(ShaderTest, TheDepthPassSharesTheShadowsProgramWhereItCutsNoHole) {
    ASSERT_TRUE(Graphics::available());
    const Asset<Shader> shadow = makeAsset<Shader>(ShaderSource(Shader::require("Hidden/Shadow")->source()));
    const ShaderSource& source = shadow->source();
    // The pass number goes into an 8-bit field of the variant. It must be above 0, or the
    // comparisons below would ask for the main pass twice and prove nothing.
    const auto depth = static_cast<uint8_t>(source.passIndex(PropertyId("SceneDepth")));
    ASSERT_GT(depth, 0);
    // Collects every switch that defines SIGHT_CUT, since more than one property may do so.
    uint32_t cut = 0;
    for (size_t i = 0; i < source.switches.size(); ++i)
        if (source.switches[i].macro == "SIGHT_CUT") cut |= 1U << i;
    ASSERT_NE(cut, 0U);

    gl::ProgramSet& programs = shadow->programs();
    gl::Program* caster = programs.get({});
    ASSERT_TRUE(caster);
    EXPECT_EQ(programs.get({.pass = depth}), caster);
    EXPECT_EQ(programs.get({.pass = depth, .skinned = 4}), programs.get({.skinned = 4}));
    // Only with the cut set does the depth pass need code of its own. That makes three programs:
    // the caster, the skinned caster and this one.
    gl::Program* holed = programs.get({.switches = cut, .pass = depth});
    ASSERT_TRUE(holed);
    EXPECT_NE(holed, caster);
    EXPECT_EQ(programs.linkedCount(), 3U);
}

// The skinned variant is known from the sharing test to differ from the plain one, so it cannot be
// answered with the program linked at the start and needs a compiler again after the release.
TEST_F(ShaderTest, ProgramsLinkAgainAfterTheCompilerIsLetGo) {
    ASSERT_TRUE(Graphics::available());
    const Asset<Shader> unlit = makeAsset<Shader>(ShaderSource(Shader::unlit()->source()));
    ASSERT_TRUE(unlit->programs().get({}));
    gl::Program::releaseIdleCompiler(); // the frame that linked keeps it
    gl::Program::releaseIdleCompiler(); // the next lets it go
    EXPECT_TRUE(unlit->programs().get({.skinned = 4}));
    EXPECT_TRUE(unlit->programs().get({.overlay = true}));
}

// Under the address sanitizer another allocator serves every block.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
double residentMegabytes() {
    // The first two fields of statm are the total and the resident size, both in pages. With pages
    // of 4096 bytes, 2560 resident pages give 10 MB.
    double total = 0, resident = 0;
    std::ifstream("/proc/self/statm") >> total >> resident;
    return resident * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// A burst of links brings the compiler's tables back, some megabytes in small blocks, beside all that the frame holds:
// the pages that the heap keeps free go back first, and the tables' own go back once it is let go.
TEST_F(ShaderTest, TheHeapsFreePagesGoBackAsTheCompilerComesAndGoes) {
    ASSERT_TRUE(Graphics::available());
    const Asset<Shader> unlit = makeAsset<Shader>(ShaderSource(Shader::unlit()->source()));
    ASSERT_TRUE(unlit->programs().get({}));
    // Two calls are needed to let go of a compiler that has just linked. The link measured below
    // then has to bring it back, which is the moment under test.
    gl::Program::releaseIdleCompiler();
    gl::Program::releaseIdleCompiler();
    // 4000 blocks of 8000 bytes make about 30 MB. Each is small enough for glibc to serve from its
    // heap instead of a mapping of its own, and writing to it makes its pages resident, so that
    // they count in the measurement.
    std::vector<void*> blocks(4000);
    for (void*& block : blocks) std::memset(block = std::malloc(8000), 1, 8000);
    // The last one keeps the others off the pool's top, which the allocator hands back by itself.
    for (size_t i = 0; i + 1 < blocks.size(); ++i) std::free(blocks[i]);
    // Taken after the blocks are freed: what is resident now still includes the heap's free pages.
    const double slack = residentMegabytes();
    EXPECT_TRUE(unlit->programs().get({.skinned = 4}));
    // The bound asks for 16 MB of the roughly 30 back, which leaves room for what the compiler and
    // the new program take up in the same step.
    EXPECT_LT(residentMegabytes(), slack - 16);

    gl::Program::releaseIdleCompiler(); // the frame that linked keeps it
    // Measured between the two calls, so that the difference is down to the second one, which
    // releases the compiler.
    const double linked = residentMegabytes();
    gl::Program::releaseIdleCompiler();
    EXPECT_LT(residentMegabytes(), linked - 1);
    std::free(blocks.back());
}
#endif

TEST_F(ShaderTest, BadPragmasAreReportedWithTheirLine) {
    for (const char* line :
         {"#pragma blend sideways", "#pragma property color _Tint 1 1", "#pragma shiny",
          "#include \"include/nothing.glsl\"", "#include <stdio>", "#pragma feature GLOW _Glow 0 sometimes"})
        EXPECT_THAT(parse(std::string("\n") + line).error(), testing::StartsWith("Test.glsl:2:")) << line;
}

// Each program holds a megabyte or two of a software driver's memory. Where the level asks for fewer, a feature whose
// code only adds is compiled in whether it is set or not, and what it leaves off is drawn as before.
TEST_F(ShaderTest, AFeatureThatOnlyAddsIsAlwaysCompiledInWhereTheLevelAsksForFewerPrograms) {
    const auto source = parse(R"(#pragma property float _Glow 0
#pragma property texture _Stripes black
#pragma feature GLOW _Glow 0.25 adds
#pragma feature STRIPES _Stripes adds
#include "include/vertex.glsl"
#ifdef VERTEX
void main() { gl_Position = toClip(toWorld(a_position)); }
#else
void main() {
    o_color = vec4(0.0, 0.2, 0.0, 1.0);
#ifdef GLOW
    o_color.r += max(_Glow - 0.25, 0.0);
#endif
#ifdef STRIPES
    o_color.b += texture(_Stripes, vec2(0.5)).r;
#endif
}
#endif)");
    ASSERT_TRUE(source) << source.error();
    EXPECT_TRUE(source->switches[0].adds && source->switches[1].adds);
    EXPECT_EQ(source->switches[0].threshold, 0.25f);
    for (const int level : {0, 2}) {
        Quality::select(level);
        SCOPED_TRACE(Quality::current().name);
        // A new shader for each level starts with no linked programs, so the count at the end
        // belongs to this level alone.
        const Asset<Shader> shader = makeAsset<Shader>(ShaderSource(*source));
        // Takes any number of functions and applies each to the new material in turn; the first
        // quad passes none and keeps the defaults. At a width of 1.8 m and steps of 2 m the quads
        // do not overlap.
        const auto quad = [&](float x, auto&&... settings) {
            const Asset<Material> material = Material::create(shader);
            (settings(*material), ...);
            return place(primitives::quad(), material, {x, 0, 0}, Vec3::one() * 1.8f);
        };
        const std::array quads{quad(-3), quad(-1, [](Material& faint) { faint.setFloat("_Glow", 0.2f); }),
                               quad(1, [](Material& glowing) { glowing.setFloat("_Glow", 1); }),
                               quad(3, [](Material& striped) {
                                   striped.setTexture("_Stripes", Texture::create(Image(2, 2, Color::white())));
                               })};
        shoot();
        // The quad without settings is the reference for the others, so the checks hold whatever
        // the tone curve makes of the base green.
        const Color plain = seenAt({-3, 0, 0});
        EXPECT_TRUE(looksLike(seenAt({-1, 0, 0}), plain, 0.004f)) << "under its threshold a feature adds nothing";
        // With _Glow at 1 the shader adds 1 - 0.25 = 0.75 to red, and the white texture adds 1 to
        // blue. The bounds ask for only 0.3 more, as the tone curve compresses bright values. At
        // 0.2 the max() gives 0, so the faint quad looks plain even where GLOW is compiled in.
        EXPECT_GT(seenAt({1, 0, 0}).r, plain.r + 0.3f);
        EXPECT_GT(seenAt({3, 0, 0}).b, plain.b + 0.3f);
        // Where programs are not being saved there are three: one shared by the plain and the
        // faint quad, one with GLOW and one with STRIPES.
        EXPECT_EQ(shader->programs().linkedCount(), Quality::current().fewerPrograms ? 1U : 3U);
        // Renderers left in the scene would be drawn again, over the next level's quads at the
        // same places.
        for (const Ref<MeshRenderer>& each : quads) destroyNow(each->object().get());
    }
}

// Three faults stand side by side: a shader that is not found, one that does not compile and a
// texture that is not found. The shader and the texture are each required twice and the screen is
// drawn twice, yet each fault may appear in the log once only.
TEST_F(ShaderTest, WhatIsMissingOrBrokenShowsMagentaAndIsReportedOnce) {
    EXPECT_FALSE(Shader::find("No/Such"));
    Shader::require("No/Such");
    Texture::require("No/Picture");
    place(primitives::cube(), Material::create(Shader::require("No/Such")), {-3, 0, 0});
    place(primitives::cube(), materialOf("", "undeclared"), {0, 0, 0});
    const Asset<Material> unpainted = Material::unlit("Unpainted", Color::white());
    unpainted->setBaseMap(Texture::require("No/Picture"));
    unpainted->setTiling({0.1f, 0.1f});
    place(primitives::cube(), unpainted, {3, 0, 0});
    shoot();
    shoot();
    for (float x : {-3, 0, 3}) EXPECT_TRUE(looksLike(seenAt({x, 0, 0}), Color::magenta())) << x;
    EXPECT_EQ(takeLog(LogLevel::Warning, "No/Such"), 1);
    EXPECT_EQ(takeLog(LogLevel::Warning, "No/Picture"), 1);
    EXPECT_EQ(takeLog(LogLevel::Error, "does not compile"), 1);
}

// The four sources are set from the weakest to the strongest and none is cleared, so each colour
// seen proves that the newest source wins over all those already set.
TEST_F(ShaderTest, ValuesComeFromSlotThenRendererThenMaterialThenGlobals) {
    const Asset<Material> material = materialOf("uniform vec4 _Tints[2];", "_Tints[1]");
    const Ref<MeshRenderer> cube = place(primitives::cube(), material, {});
    const auto expectAfterSetting = [&](PropertySet& values, Color color) {
        // The shader reads element 1 while element 0 stays zero, so the test also fails if only
        // the start of the array reaches the program.
        values.setVectors("_Tints", std::array{Vec4(), color.rgba()});
        shoot();
        EXPECT_TRUE(looksLike(seenAt({}), color));
    };
    expectAfterSetting(Shader::globals(), Color::red());
    expectAfterSetting(*material, Color::green());
    expectAfterSetting(cube->editOverrides(), Color::blue());
    expectAfterSetting(cube->editOverrides(0), Color::cyan());
}

TEST_F(ShaderTest, ADirectBlendReplacesTheMaterialsOnlyWhereThePassDrawsPaintedColours) {
    // The alpha of 0 matters: were the direct blend (source alpha, one) used in the draws below,
    // it would add nothing either time and both results would be equal. Only the material's own
    // blend can tell them apart.
    const Asset<Material> pool = materialOf("#pragma direct_blend additive\n", "vec4(0.25, 0.0, 0.0, 0.0)");
    const std::optional<RenderState>& direct = pool->shader()->source().directBlend;
    ASSERT_TRUE(direct);
    EXPECT_EQ(direct->source, BlendFactor::SourceAlpha);
    EXPECT_EQ(direct->destination, BlendFactor::One);
    // Elsewhere the material's own blend holds: multiplying the grey under it adds less than adding would.
    const auto drawnOverGrey = [&](BlendFactor source) {
        // By the blend equation, multiplying gives 0.25 * 0.5 + 0.5 = 0.625 and adding gives 0.25
        // + 0.5 = 0.75.
        pool->setBlend(source, BlendFactor::One);
        const MeshDraw whole{
            .mesh = primitives::quad().get(), .material = pool.get(), .matrix = Mat4::scale({2, 2, 1})};
        RenderTexture target(4, 4);
        Graphics::draw(target, {&whole, 1}, {.clear = Color(0.5f, 0.5f, 0.5f)});
        return target.read()->at(1, 1).r;
    };
    EXPECT_LT(drawnOverGrey(BlendFactor::DestinationColor), drawnOverGrey(BlendFactor::One));
    EXPECT_FALSE(materialOf("", "vec4(1.0)")->shader()->source().directBlend);
}

TEST_F(ShaderTest, APassIsDrawnIntoATextureOnRequest) {
    // PASS_Mask is defined only while the pass of that name is compiled, so red tells the two
    // apart: the pass gives magenta, the main pass would give blue.
    const Asset<Material> material = materialOf(
        "#pragma pass Mask\n#ifdef PASS_Mask\n#define RED 1\n#else\n#define RED 0\n#endif", "vec4(RED, 0, 1, 1)");
    // No camera is given, so the matrix places the quad directly in clip space: x from -1 to 1 and
    // y from -1 to 0. That is rows 0 and 1 of the four, counted from the bottom, and row 3 keeps
    // the clear colour.
    const MeshDraw lowerHalf{.mesh = primitives::quad().get(),
                             .material = material.get(),
                             .matrix = Mat4::trs({0, -0.5f, 0}, {}, {2, 1, 1})};
    RenderTexture target(4, 4);
    Graphics::draw(target, {&lowerHalf, 1}, {.clear = Color::green(), .pass = "Mask"});
    EXPECT_EQ(target.read()->at(0, 0), Color32(Color::magenta()));
    EXPECT_EQ(target.read()->at(0, 3), Color32(Color::green()));
}

} // namespace

namespace {

TEST_F(ShaderTest, APassWithItsOwnStateKeepsTheLeastOfWhatIsDrawnAndIsReadBackLater) {
    const Asset<Material> plain = materialOf(
        "#pragma property float _Nivel 1\n#pragma pass Menor blend min cull off depth_test always depth_write off\n",
        "vec4(_Nivel)");
    EXPECT_EQ(plain->shader()->source().passState("Menor")->operation, BlendOperation::Min);
    EXPECT_FALSE(plain->shader()->source().passState("Outra"));
    EXPECT_EQ(plain->state().operation, BlendOperation::Add);
    // The draws hold raw pointers, so this vector has to keep the copies alive until the last
    // draw.
    std::vector<Asset<Material>> levels;
    std::vector<MeshDraw> draws;
    // The least value stands in the middle, so neither the first nor the last quad drawn can pass
    // for the minimum. All three lie at the same depth, where the pass's depth_test always lets
    // each one through.
    for (const float level : {0.7f, 0.25f, 0.5f}) {
        levels.push_back(plain->copy());
        levels.back()->setFloat("_Nivel", level);
        draws.push_back({.mesh = primitives::quad().get(),
                         .material = levels.back().get(),
                         .matrix = Mat4::trs({0, -0.5f, 0}, {}, {2, 1, 1})});
    }
    for (const TextureFormat format : {TextureFormat::HalfSingle, TextureFormat::Single, TextureFormat::Rgba}) {
        if (!Graphics::drawsInto(format)) continue;
        RenderTexture target(4, 4, RenderTexture::kDefaultOptions, format);
        // Cleared to white in a draw of its own, because a minimum needs a high value to start
        // from: a target at 0 would stay 0.
        Graphics::draw(target, {}, {.clear = Color::white()});
        Graphics::draw(target, draws, {.pass = "Menor"});
        const std::shared_ptr<RenderTexture::Readback> readback = target.readLater();
        ASSERT_TRUE(readback);
        // The readback completes some frames after it was requested, so frames have to pass while
        // waiting. The limit turns one that never completes into a failure instead of a hang.
        for (int i = 0; i < 100 && !readback->done(); ++i) frame();
        ASSERT_TRUE(readback->done());
        ASSERT_FALSE(readback->failed());
        const int bytes = format == TextureFormat::HalfSingle ? 2 : format == TextureFormat::Single ? 1 : 4;
        ASSERT_EQ(readback->bytesPerPixel(), bytes);
        ASSERT_EQ(readback->bytes().size(), size_t(16 * bytes));
        // Pixels lie row by row, four to a row: in the 2-byte format (2, 3) starts at byte 2 * (2
        // + 12) = 28. For four channels this reads red. The half is copied out because a byte
        // buffer promises no alignment for a 16-bit read.
        const auto at = [&](int x, int y) {
            const size_t offset = size_t(bytes) * size_t(x + 4 * y);
            if (bytes != 2) return float(readback->bytes()[offset]) / 255;
            uint16_t half = 0;
            std::memcpy(&half, &readback->bytes()[offset], sizeof half);
            return math::fromHalf(half);
        };
        // (1, 0) lies under the quads and holds their minimum; (2, 3) lies above them and keeps
        // the white.
        EXPECT_NEAR(at(1, 0), 0.25f, 0.01f) << int(format);
        EXPECT_NEAR(at(2, 3), 1, 0.01f) << int(format);
    }
}

TEST_F(ShaderTest, AVolumeIsSampledInThreeDimensions) {
    const Asset<Material> material =
        materialOf("#pragma property volume _Celulas\nuniform vec4 _Onde;\n", "texture(_Celulas, _Onde.xyz)");
    // Two texels wide, one high and two deep. The texels run along x first and then z: red and
    // green make up the front layer, blue and white the back one.
    const Asset<VolumeTexture> cells = VolumeTexture::create(2, 1, 2);
    // Without blending between neighbours, the coordinates 0.25 and 0.75 hit the centres of the
    // two texels on an axis and return their exact bytes.
    cells->setFilter(TextureFilter::Nearest);
    cells->setTexels(std::array{Color32(255, 0, 0, 255), Color32(0, 255, 0, 255), Color32(0, 0, 255, 255),
                                Color32(255, 255, 255, 255)});
    material->setTexture("_Celulas", cells);
    const MeshDraw whole{
        .mesh = primitives::quad().get(), .material = material.get(), .matrix = Mat4::scale({2, 2, 1})};
    for (const auto& [where, seen] :
         std::vector<std::pair<Vec3, Color32>>{{{0.25f, 0.5f, 0.25f}, {255, 0, 0, 255}},
                                               {{0.75f, 0.5f, 0.25f}, {0, 255, 0, 255}},
                                               {{0.25f, 0.5f, 0.75f}, {0, 0, 255, 255}},
                                               {{0.75f, 0.5f, 0.75f}, {255, 255, 255, 255}}}) {
        material->setVector("_Onde", Vec4(where, 0));
        RenderTexture target(2, 2);
        Graphics::draw(target, {&whole, 1}, {.clear = Color::black()});
        EXPECT_EQ(target.read()->at(1, 1), seen) << where.x << "," << where.z;
    }
    // A new block of texels reaches the chip at the next draw.
    cells->setTexels(std::array{Color32(9, 9, 9, 255), Color32(), Color32(), Color32()});
    // Back to the first texel, as the loop ended on the last one.
    material->setVector("_Onde", Vec4(0.25f, 0.5f, 0.25f, 0));
    RenderTexture target(2, 2);
    Graphics::draw(target, {&whole, 1}, {.clear = Color::black()});
    EXPECT_EQ(target.read()->at(1, 1), Color32(9, 9, 9, 255));
}

// Meshes carry in their vertices what a vertex program would read from the noise: the chip must read the same there,
// between texels and across the edges where the picture repeats.
TEST_F(ShaderTest, TheNoiseReadOnTheCpuIsWhatTheChipReads) {
    // Nothing here sets u_noise: the renderer supplies it by name. The coordinate is the same over
    // the whole quad, so any pixel of the target will do for the comparison.
    const Asset<Material> material =
        materialOf("uniform sampler2D u_noise;\nuniform vec4 _Onde;\n", "textureLod(u_noise, _Onde.xy, 0.0)");
    const MeshDraw whole{
        .mesh = primitives::quad().get(), .material = material.get(), .matrix = Mat4::scale({2, 2, 1})};
    constexpr float kTexel = 1.f / 256;
    // In order: a texel's centre, a point between texels, one just below 0, one a fifth of a texel
    // short of the right edge, and two that lie several or part of a repeat away, negative values
    // among them.
    for (const Vec2 uv : {Vec2{0.5f, 0.5f} * kTexel, Vec2{40.25f, 7.5f} * kTexel, Vec2{-0.3f, 0.1f} * kTexel,
                          Vec2{1 - 0.2f * kTexel, 0.6f}, Vec2{-3.71f, 12.38f}, Vec2{0.3f, -0.9f}}) {
        material->setVector("_Onde", Vec4(uv.x, uv.y, 0, 0));
        RenderTexture target(2, 2);
        Graphics::draw(target, {&whole, 1}, {.clear = Color::black()});
        const Color seen = target.read()->at(1, 1), expected = noiseAt(uv);
        const std::string where = std::to_string(uv.x) + ", " + std::to_string(uv.y);
        // The tolerance is two and a half steps of an 8-bit channel, for rounding in the target
        // and in the chip's filtering.
        EXPECT_NEAR(seen.r, expected.r, 2.5f / 255) << where;
        EXPECT_NEAR(seen.g, expected.g, 2.5f / 255) << where;
        EXPECT_NEAR(seen.b, expected.b, 2.5f / 255) << where;
        EXPECT_NEAR(seen.a, expected.a, 2.5f / 255) << where;
    }
}

TEST_F(ShaderTest, HalfFloatsRoundTripAsTheChipStoresThem) {
    // Besides plain values the table holds the limits: 65504 is the largest finite half, 1e6
    // overflows to infinity, and 5.96e-8 is the smallest value above zero, where only the last bit
    // is set.
    for (const auto& [value, bits] : std::vector<std::pair<float, uint16_t>>{{0, 0x0000},
                                                                             {1, 0x3C00},
                                                                             {0.5f, 0x3800},
                                                                             {-2, 0xC000},
                                                                             {65504, 0x7BFF},
                                                                             {1e6f, 0x7C00},
                                                                             {5.96e-8f, 0x0001}}) {
        EXPECT_EQ(math::toHalf(value), bits) << value;
        // Infinity does not come back as 1e6, so it is checked by itself below. The absolute 1e-7
        // is there for zero and the tiny value, where a relative tolerance shrinks to nothing.
        if (bits != 0x7C00) {
            EXPECT_NEAR(math::fromHalf(bits), value, std::abs(value) * 1e-3f + 1e-7f) << value;
        }
    }
    EXPECT_EQ(math::fromHalf(0x7C00), std::numeric_limits<float>::infinity());
    // Between 0.25 and 0.5 halves lie 2^-12, about 0.00024, apart, so rounding to the nearest is
    // off by at most 0.00012.
    EXPECT_NEAR(math::fromHalf(math::toHalf(0.3337f)), 0.3337f, 2e-4f);
}

} // namespace
