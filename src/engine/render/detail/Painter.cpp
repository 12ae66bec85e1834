/*
 * Draws command lists and full-screen fills through OpenGL, sending the driver only what differs
 * from what it was last sent. A command goes through `drawOne()`, which picks a program variant,
 * sends uniforms, lighting, state and masks, and passes on to `submit()`; `fill()` takes a shorter
 * way through the same helpers. `load()` must come before the list is drawn, since its commands
 * point into the buffers it fills. The program, values, state and skin are remembered within a
 * pass and forgotten in `endPass()`, while uniforms are remembered with the program they belong
 * to. Process-wide maps, null when off, turn on the counting, timing and tracing.
 */
#include "engine/render/detail/Painter.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/detail/MeshBuffers.h"
#include "engine/render/detail/NoiseImage.h"
#include "engine/render/detail/ReflectionMap.h"
#include "engine/render/detail/SceneLighting.h"
#include "engine/render/detail/TextureObject.h"
#include "engine/render/detail/VolumeObject.h"

#include <cmath>
#include <cstring>
#include <ctime>

namespace engine {
namespace {

/// The share of the pixels cut along the player's line of sight (include/sight.glsl), the switch of its programs.
const PropertyId kSightCut{"_SightCut"};

// Looked up by the number of the blend factor, so the order here must be that of the enum.
constexpr GLenum kBlendFactors[] = {GL_ZERO,
                                    GL_ONE,
                                    GL_DST_COLOR,
                                    GL_SRC_COLOR,
                                    GL_ONE_MINUS_DST_COLOR,
                                    GL_SRC_ALPHA,
                                    GL_ONE_MINUS_SRC_COLOR,
                                    GL_DST_ALPHA,
                                    GL_ONE_MINUS_DST_ALPHA,
                                    GL_SRC_ALPHA_SATURATE,
                                    GL_ONE_MINUS_SRC_ALPHA};
// Looked up by the number of the stencil action, in the order of its enum.
constexpr GLenum kStencilActions[] = {GL_KEEP, GL_REPLACE, GL_INCR, GL_DECR};

/// Both sides cast, so that a wall with no back still shades. The bias pushes slopes away from the sun.
constexpr RenderState kShadowState{.cull = CullMode::Off, .depthBias = -1};

// GL numbers its comparisons in a row from GL_NEVER to GL_ALWAYS, so this holds while the enum
// keeps the same order: never, less, equal, less or equal, greater, not equal, greater or equal,
// always.
GLenum toGl(Comparison comparison) {
    return GL_NEVER + static_cast<GLenum>(comparison) - static_cast<GLenum>(Comparison::Never);
}

void setEnabled(GLenum feature, bool enabled) {
    enabled ? glEnable(feature) : glDisable(feature);
}

Asset<Texture> plainTexture(Color color) {
    return Texture::create(Image(1, 1, color), {.filter = TextureFilter::Nearest, .mipmaps = false});
}

/// How many numbers one element of a uniform takes.
int widthOf(GLenum type) {
    switch (type) {
    case GL_FLOAT_VEC2: return 2;
    case GL_FLOAT_VEC3: return 3;
    case GL_FLOAT_VEC4: return 4;
    case GL_FLOAT_MAT4: return 16;
    default: return 1;
    }
}

// The first that applies wins: the fixed shadow state, then a state that the shader gives for the
// pass, then the material's own. The direct blend and the ignored depth alter only the material's
// state, so a pass with its own state is left as it stands.
RenderState stateFor(const Material& material, const PassSetup& setup) {
    if (setup.pass == property::kShadowPass) return kShadowState;
    if (const RenderState* own = material.shader()->source().passState(setup.pass)) return *own;
    RenderState state = material.state();
    if (const auto& blend = material.shader()->source().directBlend; blend && setup.direct) {
        state.source = blend->source;
        state.destination = blend->destination;
        state.operation = blend->operation;
    }
    // With no writing and a test that passes everything, `setState()` turns the depth test off
    // altogether.
    if (setup.ignoresDepth) {
        state.depthTest = Comparison::Always;
        state.depthWrite = false;
    }
    return state;
}

// These maps belong to the caller, who must keep them alive until another pointer or null is set.
std::map<std::string, int64_t>* g_counts = nullptr;
std::map<std::string, DrawTime>* g_times = nullptr;
bool g_timesByMesh = false;
std::map<std::string, int64_t>* g_changes = nullptr;

/// Keeps `numbers` as what was sent, unless they are what was sent already, to the bit.
bool changes(std::vector<float>& sent, std::span<const float> numbers) {
    // Comparing bits lets a NaN match itself, where comparing as floats would send it again at
    // each draw.
    if (sent.size() == numbers.size() && std::memcmp(sent.data(), numbers.data(), numbers.size_bytes()) == 0)
        return false;
    sent.assign(numbers.begin(), numbers.end());
    return true;
}

// The first match gives the name, so a depth pass that is also direct counts as depth.
const char* passName(const PassSetup& setup) {
    return setup.pass == property::kShadowPass ? "shadow"
           : setup.depthOnly                   ? "depth"
           : setup.overlay                     ? "interface"
           : setup.direct                      ? "scene"
                                               : "light";
}

// Counts the processor time of the whole process, so the threads of a software renderer are in it,
// unlike in `threadCpuMs()`.
double processCpuMs() {
    return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

double threadCpuMs() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return 1000.0 * static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_nsec) / 1e6;
}

/// A software renderer reads every bone slot that the program names for every vertex, weighed or not: a mesh whose
/// vertices fill one or two slots gets the program that reads no more.
uint8_t boneSlots(const MeshDraw& draw) {
    if (draw.skin.empty()) return 0;
    const int filled = draw.mesh->bonesPerVertex();
    // Three slots round up to the program for four. A skinned mesh gets 1 at least, because 0
    // stands for a program without skinning.
    return filled <= 1 ? 1 : filled == 2 ? 2 : 4;
}

// Adding lets a pixel that is shaded twice count twice. Depth test and culling stay as they were,
// so what they reject is not counted.
RenderState countingState(RenderState state) {
    state.setBlend(BlendMode::Additive);
    return state;
}

} // namespace

// A draw's overrides come before its material, and the globals come last. The shader's own
// defaults are left to `useProgram()`, which falls back on them when this returns null.
const PropertyValue* Painter::Values::find(PropertyId id) const {
    const PropertyValue* value = overrides ? overrides->find(id) : nullptr;
    if (!value) value = material->find(id);
    return value ? value : Shader::globals().find(id);
}

// The order of the blanks is the one that `uniform.blank` indexes. `m_depthPass` is read from the
// shadow shader, so it must be initialised after it.
Painter::Painter()
    : m_blanks{plainTexture(Color::white()), plainTexture(Color::black()), plainTexture(Color::grey()),
               plainTexture(Color::clear()), plainTexture({0.5f, 0.5f, 1})},
      m_noise(Texture::create(noiseImage(), {.keepPixels = false})), m_shadowShader(Shader::require("Hidden/Shadow")),
      m_depthPass(static_cast<uint8_t>(m_shadowShader->source().passIndex(PropertyId("SceneDepth")))) {
    gl::TextureObject::of(*m_noise).bind(gl::kNoiseUnit);
    // What a program reads where a mesh has no colours or normals, whose arrays
    // `VertexLayout::describe()` turns off: white, and straight up.
    glVertexAttrib4f(gl::kColor, 1, 1, 1, 1);
    glVertexAttrib4f(gl::kNormal, 0, 1, 0, 0);
    glDisable(GL_DITHER);
}

// Deletes GL objects, so the context must still be current.
Painter::~Painter() {
    for (GLsync batch : m_batches)
        if (batch) glDeleteSync(batch);
}

void Painter::countPixels(std::map<std::string, int64_t>* counts) {
    g_counts = counts;
}

bool Painter::counting() {
    return g_counts != nullptr;
}

void Painter::timeDraws(std::map<std::string, DrawTime>* times, bool byMesh) {
    g_times = times;
    g_timesByMesh = byMesh;
}

void Painter::traceChanges(std::map<std::string, int64_t>* counts) {
    g_changes = counts;
}

// Changes gather here until the next `noteDrawn()`, which charges them to the draw that they were
// made for.
void Painter::note(std::string_view change) {
    if (g_changes) m_changes.emplace_back(change);
}

void Painter::note(std::string_view change, PropertyId property) {
    if (g_changes) m_changes.emplace_back(std::string(change).append(property.name()));
}

void Painter::noteDrawn() {
    if (!g_changes) return;
    // Sorted and without repeats, so that a change made twice in one draw counts once, and the
    // same set gives the same key whatever the order it came in.
    std::ranges::sort(m_changes);
    m_changes.erase(std::ranges::unique(m_changes).begin(), m_changes.end());
    ++(*g_changes)["draws"];
    std::string together = "with:";
    for (const std::string& change : m_changes) {
        ++(*g_changes)[change];
        // "with:" is five characters long, so the first change follows a space and the later ones
        // a plus, as in "with: program + winding".
        together += (together.size() > 5 ? " + " : " ") + change;
    }
    ++(*g_changes)[m_changes.empty() ? "with: nothing" : together];
    m_changes.clear();
}

template <class Call>
void Painter::timed(const Shader& shader, const PassSetup& setup, std::string_view mesh, Call call) {
    // With timing off the call goes straight through, without the waits below.
    if (!g_times) return call();
    // Waits for earlier work, so that it is not charged to this draw; the second wait brings this
    // draw's own work into the measure.
    glFinish();
    const int64_t trianglesBefore = stats().triangles, callsBefore = stats().drawCalls;
    const double before = processCpuMs(), threadBefore = threadCpuMs();
    call();
    // Read before the second wait, so `callMs` holds what the call took on this thread, while
    // `cpuMs` also covers the drawing itself.
    const double threadAfter = threadCpuMs();
    glFinish();
    std::string key = fmt::format("{}: {}", passName(setup), shader.name());
    if (g_timesByMesh) key += fmt::format(" | {}", mesh);
    DrawTime& time = (*g_times)[key];
    time.cpuMs += processCpuMs() - before;
    time.callMs += threadAfter - threadBefore;
    time.calls += stats().drawCalls - callsBefore;
    time.triangles += stats().triangles - trianglesBefore;
}

// Empties the target before a counted draw. Clearing obeys the colour mask and the scissor, so
// both are opened first, and `m_masked` makes the next `setMasks()` set them anew.
void Painter::beginCount() {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    m_masked = true;
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Reads the viewport back and sums the red channel as the number of times its pixels were shaded:
// three layers over a pixel read as 3. A byte target stops at 255 layers.
void Painter::endCount(const Shader& shader, const PassSetup& setup) {
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    std::vector<Color32> pixels(size_t(viewport[2]) * size_t(viewport[3]));
    // Drops errors left from before, so that the check after the read tells of that read alone.
    while (glGetError() != GL_NO_ERROR) {
    }
    glReadPixels(viewport[0], viewport[1], viewport[2], viewport[3], GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    int64_t shaded = 0;
    if (glGetError() == GL_NO_ERROR) {
        for (const Color32& pixel : pixels) shaded += pixel.r;
    } else {
        // The light buffer holds floats: each step of 1/255 is read back as one, rounded.
        std::vector<float> light(pixels.size() * 4);
        glReadPixels(viewport[0], viewport[1], viewport[2], viewport[3], GL_RGBA, GL_FLOAT, light.data());
        for (size_t i = 0; i < light.size(); i += 4) shaded += std::lround(light[i] * 255.0f);
        if (glGetError() != GL_NO_ERROR) shaded = -1;
    }
    int64_t& count = (*g_counts)[fmt::format("{}: {}", passName(setup), shader.name())];
    // A failed read leaves -1 for this key, and it stays -1 whatever later draws add, so that a
    // partial sum is not taken for a whole one.
    count = shaded < 0 || count < 0 ? -1 : count + shaded;
}

// One set of counts shared by the whole process, handed out by reference so that a caller can also
// set it back.
DrawStats& Painter::stats() {
    static DrawStats counts;
    return counts;
}

void Painter::setView(const ViewUniforms& uniforms) {
    note("view block");
    glBindBufferBase(GL_UNIFORM_BUFFER, gl::kViewBlock, m_view.name());
    // Gives the buffer a new store instead of writing into the old one, so the driver need not
    // wait for draws that still read the former block.
    glBufferData(GL_UNIFORM_BUFFER, sizeof uniforms, &uniforms, GL_STREAM_DRAW);
}

void Painter::load(const DrawList& list) {
    note("instances");
    glBindBuffer(GL_ARRAY_BUFFER, m_instances.name());
    glBufferData(GL_ARRAY_BUFFER, list.instances().size_bytes(), list.instances().data(), GL_STREAM_DRAW);
    // A list without indices has no merged draws to feed, so the index buffer stays as it was.
    if (list.indexCount() == 0) return;

    // The buffer only grows, which lets the driver recycle its memory.
    const size_t size = list.indexCount() * sizeof(uint32_t);
    // The element buffer's binding belongs to the bound vertex array. Binding the empty one first
    // keeps this from changing the indices of some mesh.
    glBindVertexArray(m_noVertices.name());
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_indices.name());
    if (size > m_indexCapacity) {
        // Takes half as much again as is needed: 1,000 bytes make room for 1,500, and a later list
        // of 1,400 fits without a new store.
        m_indexCapacity = size + size / 2;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, m_indexCapacity, nullptr, GL_STREAM_DRAW);
    }
    // The old contents are given up, so the driver may hand out fresh memory instead of waiting
    // for draws that still read them.
    auto* next = static_cast<uint32_t*>(
        glMapBufferRange(GL_ELEMENT_ARRAY_BUFFER, 0, size, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT));
    if (!next) return;
    // The runs lie end to end, and a merged command's `first` counts indices from the start of
    // them all.
    for (std::span<const uint32_t> run : list.indexRuns()) next = std::copy(run.begin(), run.end(), next);
    glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER);
}

void Painter::draw(std::span<const DrawCommand* const> commands, const PassSetup& setup) {
    for (const DrawCommand* command : commands) drawOne(*command, setup);
    endPass();
}

void Painter::fill(const Material& material, const Texture* source, const PassSetup& setup) {
    // `source` stands in for the main texture, ahead of what the material sets for it.
    const Values values{&material, nullptr, source, property::kMainTexture};
    const gl::Variant variant{
        .overlay = setup.overlay, .direct = setup.direct, .cheap = setup.cheap, .counting = g_counts != nullptr};
    if (useProgram(*material.shader(), variant, values, setup)) {
        if (g_counts) beginCount();
        setState(g_counts ? countingState(stateFor(material, setup)) : stateFor(material, setup));
        if (m_fillRows) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(0, m_fillRows->first, Image::kLongestSide, m_fillRows->second);
            // Makes `setMasks()` in `endPass()` turn the scissor off again; without it the next
            // pass would be cut to these rows.
            m_masked = true;
        }
        glBindVertexArray(m_noVertices.name());
        timed(*material.shader(), setup, "", [] {
            // One triangle with no vertex arrays behind it, so the program has to make the corners
            // from the vertex number.
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++stats().drawCalls;
            ++stats().triangles;
        });
        noteDrawn();
        if (g_counts) endCount(*material.shader(), setup);
    }
    endPass();
}

void Painter::fillRows(const Material& material, const Texture* source, int first, int count) {
    // `fill()` finds the rows in this member. The guard clears it even if `fill()` throws, so that
    // a later fill covers the whole target again.
    m_fillRows = {first, count};
    const Finally whole([this] { m_fillRows.reset(); });
    fill(material, source);
}

// The order matters: uniforms go to the program in use, so `useProgram()` comes before
// `setLighting()`, and the masks are set after the counting has cleared the target.
void Painter::drawOne(const DrawCommand& command, const PassSetup& setup) {
    const MeshDraw& draw = command.draw;
    const Shader* shader = draw.material->shader().get();
    gl::Variant variant{.pass = static_cast<uint8_t>(shader->source().passIndex(setup.pass)),
                        .skinned = boneSlots(draw),
                        .overlay = setup.overlay,
                        .direct = setup.direct,
                        .adds = setup.direct && draw.material->state().destination == BlendFactor::One,
                        .cheap = setup.cheap,
                        .counting = g_counts != nullptr};
    // Pass 0 is taken here to mean that the shader has no shadow pass of its own, so the shared
    // shadow shader draws it with its first pass.
    if (setup.pass == property::kShadowPass && variant.pass == 0) shader = m_shadowShader.get();
    if (setup.depthOnly) {
        // A depth pass uses the shared shader whatever the material, and starts the variant over,
        // which drops overlay, direct and adds.
        shader = m_shadowShader.get();
        variant = {
            .pass = m_depthPass, .skinned = variant.skinned, .cheap = variant.cheap, .counting = variant.counting};
    }

    // Three vectors a lamp, so two lamps fill the first six; `lampsFor()` returns lamps and not
    // vectors.
    std::array<Vec4, 3 * SceneLighting::kMostLamps> lamps;
    int lampCount = 0;
    const bool lit = setup.lighting && shader->source().lit && !setup.depthOnly;
    if (lit) {
        // Cutouts go without lamps, and without the lamps' program, unless the pass asks for them.
        const bool lampFree = !setup.lampsOnCutouts && draw.material->queue() == queue::kCutout;
        if (!lampFree) lampCount = setup.lighting->lampsFor(command.lighting.layer, command.bounds, lamps);
        // Beside each program that lamps reach, another for the draws they do not held a megabyte or two of the
        // driver's memory at night: one serves both, a count of none adding nothing. A software renderer still runs a
        // lamp's work once for none, so a shader laid in large pieces (the town's surface), whose pixels are most of a
        // frame, keeps the two there where the level asks for them and under the cheap shading: with one it shaded a
        // fifth slower at "Baixo" by day, 7 % at "Alto", whose buffers leave the least room for programs and which
        // keeps one. The rest shade too few pixels for that to count.
        const bool twins =
            shader->source().depthFirst && (setup.cheap || (gl::capabilities().software && setup.lampTwins));
        // A draw that lamps reach takes the program with lamps. One that none reach takes it too,
        // with a count of 0, unless twins are kept or it is a cutout drawn lamp-free.
        variant.lamps = lampCount > 0 || (!twins && !lampFree);
        variant.shadowFilter = command.lighting.receivesShadows ? setup.lighting->shadowFilter : 0;
    }

    // A texture given with the draw replaces the base map, ahead of overrides and material.
    const Values values{draw.material, draw.overrides, draw.texture, property::kBaseMap};
    bool inSightHole = setup.sightHole && setup.sightHole->mayReach(command);
    // Such a piece whose depth went first has its hole in that depth already: drawn only at that very depth, it keeps
    // a program without the discard, which would cost its many pixels their early depth test.
    const bool laidEarly =
        inSightHole && !setup.depthOnly && std::ranges::find(setup.laidEarly, &command) != setup.laidEarly.end();
    // The search above goes by address, so `laidEarly` must hold pointers to these very commands
    // and not to copies.
    inSightHole = inSightHole && !laidEarly;
    gl::Program* program = useProgram(*shader, variant, values, setup, inSightHole);
    // Where the shader yields no program, the fallback shader draws the mesh, keeping only the
    // skinning and direct choices. If that has none either, the draw is left out.
    if (!program)
        program =
            useProgram(*Shader::fallback(), {.skinned = variant.skinned, .direct = variant.direct}, values, setup);
    if (!program) return;
    if (lit) setLighting(*program, command.lighting, *setup.lighting, std::span(lamps).first(3 * lampCount));
    if (variant.counting) beginCount();
    RenderState state = stateFor(*draw.material, setup);
    // Works only if this program reaches exactly the depth that the earlier pass wrote.
    if (laidEarly) state.depthTest = Comparison::Equal;
    setState(variant.counting ? countingState(state) : state);
    setMasks(draw);
    if (setup.depthOnly && !variant.counting) {
        // Has to follow `setMasks()`, which may open the colours again. Setting `m_masked` makes
        // the next draw restore them. A counted draw keeps its colours, since they are the count.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        m_masked = true;
    }
    // Mirroring turns the winding of the triangles round. A mirrored object in a mirrored pass is
    // turned twice, so only one of the two without the other flips the front face.
    if (const GLenum winding = command.mirrored != setup.mirrored ? GL_CCW : GL_CW;
        std::exchange(m_frontFace, winding) != winding) {
        glFrontFace(winding);
        note("winding");
    }
    if (variant.skinned) loadBones(draw.skin);
    // A merged draw can hold many meshes, so its time goes under one shared name.
    timed(*shader, setup, command.merged ? "static batch" : std::string_view(draw.mesh->name()),
          [&] { submit(command); });
    if (variant.counting) endCount(*shader, setup);
}

// Works out the variant's switches, fetches the program and, if it or its values changed, sends
// its uniforms and textures. Returns null when there is no such program, with nothing remembered.
gl::Program* Painter::useProgram(const Shader& shader, gl::Variant variant, const Values& values,
                                 const PassSetup& setup, bool inSightHole) {
    const ShaderSource& source = shader.source();
    // A software driver holds a megabyte or two for each program, and draws in the hole and out of it come in every
    // frame of a ride past a pole: there a lit shader keeps the cut compiled in, sent as none in a pass that cuts
    // nothing. The town's surface, laid in large pieces whose pixels are most of a frame, keeps its twin without it.
    const bool keepsTheCut = gl::capabilities().software && source.lit && !source.depthFirst;
    for (size_t i = 0; i < source.switches.size(); ++i) {
        const ShaderSource::Switch& option = source.switches[i];
        const PropertyValue* value = option.isKeyword ? nullptr : values.find(option.id);
        // A switch counts as set when its property has a texture, or a first number above the
        // threshold: with a threshold of 0, a value of 0 leaves it off.
        const bool isSet = value && (value->texture || value->numbers.x > option.threshold);
        // The sight cut has a rule of its own and keywords come from the material. Other switches
        // also go on for the draw's own texture, and those marked `adds` whenever the pass wants
        // fewer programs.
        const bool on = option.id == kSightCut ? keepsTheCut || (isSet && inSightHole)
                        : option.isKeyword     ? values.material->hasKeyword(option.id)
                                               : isSet || (values.texture && option.id == values.textureId) ||
                                                 (option.adds && setup.fewerPrograms);
        // Bit i stands for the i-th switch of the source, and 32 bits set the limit on switches.
        variant.switches |= static_cast<uint32_t>(on) << i;
    }
    gl::Program* program = shader.programs().get(variant);
    // The same program with the same values needs nothing sent. `endPass()` clears `m_program`, so
    // the first draw of a pass does not stop here.
    if (!program || (program == m_program && values == m_values)) return program;

    m_program = program;
    m_values = values;
    if (program->use()) note("program");
    for (gl::Program::Uniform& uniform : program->uniforms) {
        const PropertyValue* value = values.find(uniform.id);
        if (uniform.type == GL_SAMPLER_3D) {
            // A value that holds something other than a volume casts to null and gets the blank
            // volume.
            const auto* volume = value ? dynamic_cast<const VolumeTexture*>(value->texture.get()) : nullptr;
            if (volume ? gl::VolumeObject::bind(*volume, uniform.textureUnit)
                       : gl::VolumeObject::bindBlank(uniform.textureUnit))
                note("texture ", uniform.id);
            continue;
        }
        if (uniform.type != GL_SAMPLER_2D) {
            // The shader's defaults come last, after overrides, material and globals.
            const PropertyValue* given = value ? value : source.defaults.find(uniform.id);
            // A program with the cut compiled in may draw in a pass without a hole; the missing
            // value then switches the cut off there.
            if (uniform.id == kSightCut && !setup.sightHole) given = nullptr;
            if (setUniform(uniform, given)) note("uniform ", uniform.id);
            continue;
        }
        const Texture* texture = value ? value->texture.get() : nullptr;
        // The draw's own texture comes before the value found by name, and a blank of the kind
        // that the uniform names fills in when there is neither.
        if (values.texture && uniform.id == values.textureId) texture = values.texture;
        if (!texture) texture = m_blanks[static_cast<size_t>(uniform.blank)].get();
        if (gl::TextureObject::of(*texture).bind(uniform.textureUnit, setup.mipLimit)) note("texture ", uniform.id);
    }
    return program;
}

// Returns whether GL was sent anything. A null value goes out as a default `Vec4`.
bool Painter::setUniform(gl::Program::Uniform& uniform, const PropertyValue* value) {
    Vec4 single = value ? value->numbers : Vec4();
    // Colours are turned into linear light here and their alpha is kept. Arrays and plain numbers
    // go as they stand.
    if (value && value->kind == PropertyKind::Color)
        single = Vec4(linearLight({single.x, single.y, single.z}), single.w);
    const std::span<const Vec4> given =
        value && value->kind == PropertyKind::Array ? std::span(value->array) : std::span<const Vec4>(&single, 1);

    // Packed tightly, and padded with zeros to the uniform's length.
    const size_t width = widthOf(uniform.type);
    // A mat4 of 16 numbers takes four vectors of 4, while a vec3 array takes the first 3 of each,
    // so its second element starts at number 3.
    const size_t step = std::min<size_t>(width, 4);
    // The scratch is shared by all uniforms, so it is zeroed each time. An array of eight with
    // five given ends in three zero elements, not in those of an earlier one.
    m_numbers.assign(width * uniform.length, 0);
    for (size_t i = 0; i < std::min(given.size(), m_numbers.size() / step); ++i)
        std::memcpy(&m_numbers[i * step], &given[i], step * sizeof(float));

    // GL keeps uniform values with their program, so `sent` stays true across passes and changes
    // of program.
    if (!changes(uniform.sent, m_numbers)) return false;
    const float* numbers = m_numbers.data();
    switch (uniform.type) {
    case GL_FLOAT: glUniform1fv(uniform.location, uniform.length, numbers); break;
    case GL_FLOAT_VEC2: glUniform2fv(uniform.location, uniform.length, numbers); break;
    case GL_FLOAT_VEC3: glUniform3fv(uniform.location, uniform.length, numbers); break;
    case GL_FLOAT_VEC4: glUniform4fv(uniform.location, uniform.length, numbers); break;
    case GL_FLOAT_MAT4: glUniformMatrix4fv(uniform.location, uniform.length, GL_FALSE, numbers); break;
    case GL_INT:
    case GL_BOOL: glUniform1i(uniform.location, math::toInt(numbers[0])); break;
    default: return false;
    }
    return true;
}

void Painter::setLighting(gl::Program& program, const DrawLighting& lighting, const SceneLighting& scene,
                          std::span<const Vec4> lamps) {
    ReflectionProbe* probe = scene.usesProbes ? lighting.probe : nullptr;
    // A probe that has not been captured yet has nothing to show, so the sky's reflections and
    // strength stand in.
    if (probe && !probe->map().isCaptured()) probe = nullptr;
    if ((probe ? probe->map() : *scene.skyReflections).bind()) note("reflections");
    // Kept as the strength, the sun, the count and then the lamps: the program reads only the lamps it counts, so
    // fewer than were sent need only the count.
    const float head[] = {probe ? probe->intensity : scene.reflectionIntensity,
                          scene.sunReaches(lighting.layer) ? 1.0f : 0.0f, static_cast<float>(lamps.size() / 3)};
    std::vector<float>& sent = program.sentLighting;
    // These NaN bits match no strength, sun or count, so the first draw with a program sends them.
    if (sent.size() < 3) sent.assign(3, std::nanf(""));
    if (std::memcmp(sent.data(), head, 2 * sizeof(float)) != 0) {
        glUniform2f(program.reflectionStrength, head[0], head[1]);
        note("uniform reflection strength");
    }
    if (std::memcmp(sent.data() + 2, head + 2, sizeof(float)) != 0) {
        glUniform1i(program.lightCount, static_cast<GLint>(lamps.size() / 3));
        note("uniform lamp count");
    }
    std::copy(std::begin(head), std::end(head), sent.begin());
    // With no lamps the older ones stay noted, since the program still holds them; a later draw
    // with the same lamps then sends only its count.
    if (lamps.empty()) return;
    // Four numbers a vector, so two lamps make 24. They count as held if the first 24 sent match,
    // even when more lamps were sent then.
    const auto numbers = std::span(&lamps.data()->x, 4 * lamps.size());
    const bool held =
        sent.size() >= 3 + numbers.size() && std::memcmp(sent.data() + 3, numbers.data(), numbers.size_bytes()) == 0;
    if (held) return;
    sent.resize(3);
    sent.insert(sent.end(), numbers.begin(), numbers.end());
    glUniform4fv(program.lamps, static_cast<GLsizei>(lamps.size()), &lamps.front().x);
    note("uniform lamps");
}

void Painter::setState(const RenderState& state) {
    // `m_state` is empty at the start of a pass, so the first state goes out in full; later a
    // difference in one field sends the whole again.
    if (m_state == state) return;
    note(m_state ? "state" : "state, at a pass's start");
    m_state = state;
    // Alpha adds up to coverage, so that a picture drawn over a clear background can be laid over another.
    const bool covers = state.destination == BlendFactor::OneMinusSourceAlpha;
    setEnabled(GL_BLEND, state.blends());
    glBlendEquation(state.operation == BlendOperation::Min ? GL_MIN : GL_FUNC_ADD);
    // Half coverage over half gives 0.5 + 0.5 × 0.5 = 0.75 in alpha. With another destination
    // factor the alpha already there is kept.
    glBlendFuncSeparate(kBlendFactors[static_cast<size_t>(state.source)],
                        kBlendFactors[static_cast<size_t>(state.destination)], covers ? GL_ONE : GL_ZERO,
                        covers ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE);
    setEnabled(GL_CULL_FACE, state.cull != CullMode::Off);
    glCullFace(state.cull == CullMode::Front ? GL_FRONT : GL_BACK);
    // GL writes no depth while the test is disabled, so the test stays on for a draw that writes
    // depth, even one that passes everywhere.
    setEnabled(GL_DEPTH_TEST, state.depthWrite || state.depthTest != Comparison::Always);
    glDepthFunc(toGl(state.depthTest));
    glDepthMask(state.depthWrite);
    setEnabled(GL_POLYGON_OFFSET_FILL, state.depthBias != 0);
    // GL counts a positive offset as farther away, so the sign turns: the shadow state's bias of
    // -1 becomes 1 for the slope and 2 units, away from the sun.
    glPolygonOffset(-state.depthBias, -2 * state.depthBias);
}

void Painter::setMasks(const MeshDraw& draw) {
    const bool stencilled = draw.stencil != StencilState();
    const bool masked = stencilled || draw.scissor || !draw.writesColor;
    // Returns early only if neither the last draw nor this one masks anything. The first plain
    // draw after a masked one therefore goes on and undoes the masks.
    if (!std::exchange(m_masked, masked) && !masked) return;
    note("masks");
    glColorMask(draw.writesColor, draw.writesColor, draw.writesColor, draw.writesColor);
    setEnabled(GL_STENCIL_TEST, stencilled);
    glStencilFunc(toGl(draw.stencil.test), draw.stencil.reference, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, kStencilActions[static_cast<size_t>(draw.stencil.onPass)]);
    setEnabled(GL_SCISSOR_TEST, draw.scissor.has_value());
    if (!draw.scissor) return;
    // Clamped before rounding, so that a rectangle of enormous extent still fits a whole number.
    const auto pixel = [](float place) { return math::roundToInt(math::clamp(place, 0, Image::kLongestSide)); };
    const int left = pixel(draw.scissor->x);
    const int bottom = pixel(draw.scissor->y);
    // The size is taken between rounded edges: 10.4 to 20.6 covers 10 to 21, which is 11 pixels.
    // GL refuses a negative size, hence the 0.
    glScissor(left, bottom, std::max(pixel(draw.scissor->xMax()) - left, 0),
              std::max(pixel(draw.scissor->yMax()) - bottom, 0));
}

void Painter::loadBones(std::span<const Mat4> skin) {
    // Compares the address and not the matrices, so bones must not be changed in place between
    // draws of one pass. `endPass()` forgets the address, and the next pass loads them again.
    if (std::exchange(m_skin, skin.data()) == skin.data()) return;
    note("bones");
    m_boneRows.clear();
    for (const Mat4& bone : skin) m_boneRows.emplace_back(bone);
    // Brings the block to its full length whatever the number of bones, the unused rows holding
    // the identity.
    m_boneRows.resize(SkinnedMeshRenderer::kMostBones, InstanceRows(Mat4::identity()));
    glBindBufferBase(GL_UNIFORM_BUFFER, gl::kBonesBlock, m_bones.name());
    glBufferData(GL_UNIFORM_BUFFER, std::span(m_boneRows).size_bytes(), m_boneRows.data(), GL_STREAM_DRAW);
}

// Chooses the first instance by moving the start of the arrays instead of passing a base instance.
// GL records this in the bound vertex array, so the mesh or batch must be bound before.
void Painter::pointAtInstances(uint32_t first) {
    glBindBuffer(GL_ARRAY_BUFFER, m_instances.name());
    for (GLuint row = 0; row < 3; ++row)
        glVertexAttribPointer(gl::kObjectRow0 + row, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceRows),
                              gl::offset(first * sizeof(InstanceRows) + row * sizeof(Vec4)));
}

// `first` and `count` mean two things: for a merged draw, a range of the indices that `load()`
// wrote; otherwise a range of instances, with the indices coming from the mesh.
void Painter::submit(const DrawCommand& command) {
    size_t firstIndex = command.first;
    size_t indexCount = command.count;
    GLenum indexType = GL_UNSIGNED_INT;
    size_t indexSize = sizeof(uint32_t);
    GLsizei instanceCount = 1;
    if (command.merged) {
        command.merged->bind(m_indices.name());
        // Merged draws read the list's first instance, as `first` is taken up by their indices.
        pointAtInstances(0);
    } else {
        const gl::MeshBuffers* buffers = gl::MeshBuffers::bind(*command.draw.mesh);
        if (!buffers) return;
        pointAtInstances(command.first);
        firstIndex = buffers->firstIndex(command.draw.subMesh);
        // Without a count of its own a draw covers `subMeshCount` sub-meshes in a row: with
        // beginnings 0, 6 and 9, two from the first make 9 indices.
        indexCount = command.someIndices > 0
                         ? command.someIndices
                         : buffers->firstIndex(command.draw.subMesh + command.subMeshCount) - firstIndex;
        firstIndex += command.skippedIndices;
        instanceCount = static_cast<GLsizei>(command.count);
        indexType = buffers->indexType();
        indexSize = buffers->indexSize();
    }
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(indexCount), indexType,
                            gl::offset(firstIndex * indexSize), instanceCount);
    ++stats().drawCalls;
    // Nine indices over four instances count as 12 triangles.
    const int64_t triangles = static_cast<int64_t>(indexCount / 3) * instanceCount;
    stats().triangles += triangles;
    noteDrawn();
    if (gl::capabilities().software) handOver(triangles);
}

// Sends work to a software renderer in batches, so that it draws while later commands are still
// being made. The fences form a ring that limits how many batches are in flight.
void Painter::handOver(int64_t triangles) {
    m_unsentTriangles += triangles;
    if (m_unsentTriangles < kSoftwareBatch) return;
    m_unsentTriangles = 0;
    // The oldest batch in flight is drawn before another is sent.
    GLsync& slot = m_batches[m_nextBatch];
    // `slot` keeps referring to the oldest entry while the index moves on to the next oldest.
    m_nextBatch = (m_nextBatch + 1) % m_batches.size();
    if (slot) {
        constexpr GLuint64 kPatienceNs = 1'000'000'000;
        // Waits a second at most, and the fence is deleted whether or not it was reached, so a
        // stuck driver slows the frame without halting it.
        glClientWaitSync(slot, GL_SYNC_FLUSH_COMMANDS_BIT, kPatienceNs);
        glDeleteSync(slot);
    }
    // The fence must go in before the flush, so that it is sent along with the batch whose end it
    // marks.
    slot = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    note("batch handed over");
}

// Leaves masks and depth writing open, since a clear obeys them, and forgets the program, state
// and skin so that the next pass sends its own.
void Painter::endPass() {
    setMasks({});
    glDepthMask(GL_TRUE);
    m_program = nullptr;
    m_state.reset();
    m_skin = nullptr;
}

} // namespace engine
