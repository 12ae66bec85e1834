#pragma once

#include "engine/render/Graphics.h"
#include "engine/render/detail/DrawList.h"
#include "engine/render/detail/Program.h"
#include "engine/render/detail/ViewUniforms.h"

#include <array>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace engine {

class SceneLighting;
class Shader;

/// Where the hole cut along the player's line of sight may reach.
struct SightHole {
    Bounds box;
    /// Of the eye's distance to its farthest point: a static batch's call whose nearest piece lies further off has no
    /// pixel in it, though its pieces have no one box.
    float reachSquared = 0;

    bool mayReach(const DrawCommand& command) const {
        return command.bounds ? command.bounds->intersects(box) : command.batchNearestSquared <= reachSquared;
    }
};

/// What all the calls of a pass share.
struct PassSetup {
    const SceneLighting* lighting = nullptr;
    PropertyId pass;
    bool overlay = false; ///< The target holds painted colours, not light.
    bool direct = false;  ///< The target is the screen, and each shader finishes its own light into painted colours.
    /// Lays down depth alone, with a plain shader, so that the pass after it shades each pixel once.
    bool depthOnly = false;
    bool cheap = false;         ///< Shaders compiled with `CHEAP`.
    bool lampsOnCutouts = true; ///< See `QualityLevel::lampsOnCutouts`.
    bool lampTwins = true;      ///< See `QualityLevel::lampTwins`.
    bool fewerPrograms = false; ///< See `QualityLevel::fewerPrograms`.
    bool ignoresDepth = false;
    bool mirrored = false; ///< The view is a mirror image.
    int mipLimit = 0;
    /// The hole cut along the player's line of sight (include/sight.glsl), while one is open: only the draws that may
    /// reach into it take the cut's programs, whose discard costs the rest their early depth test.
    const SightHole* sightHole = nullptr;
    /// The pieces whose depth went first in this pass, with the same hole cut in it.
    std::span<const DrawCommand* const> laidEarly;
};

/// Turns draw lists into calls, on whatever target is bound. It leaves every write mask open and the scissor off.
class Painter {
public:
    Painter();
    ~Painter();

    void setView(const ViewUniforms& uniforms);
    /// Sends the list's matrices and indices. Its commands can then be drawn, until another list is loaded.
    void load(const DrawList& list);
    void draw(std::span<const DrawCommand* const> commands, const PassSetup& setup);
    /// Covers the target with a shader that makes its own triangle. `source` is its `_MainTex`.
    void fill(const Material& material, const Texture* source = nullptr, const PassSetup& setup = {});
    /// The same, shading only `count` rows of the bound framebuffer from `first` on.
    void fillRows(const Material& material, const Texture* source, int first, int count);

    static DrawStats& stats();
    /// While given, every draw shades one step of red wherever it would shade, into a target cleared for it, and what
    /// it shaded is read back and added to its pass's and shader's count: for measuring what each costs. The picture
    /// is lost. Only targets of 8-bit colour are read; the others count -1.
    static void countPixels(std::map<std::string, int64_t>* counts);
    static bool counting();
    /// While given, every draw waits for the chip before and after it, and adds the CPU that it took to its pass's
    /// and shader's entry (and its mesh's, with `byMesh`).
    static void timeDraws(std::map<std::string, DrawTime>* times, bool byMesh);
    /// While given, every draw adds what it sent since the draw before it: the causes one by one ("program",
    /// "uniform _Color", "texture _BaseMap", "state", ...) and, after "with: ", the set of them together, beside the
    /// count of "draws": what makes a renderer take its state afresh between two draws.
    static void traceChanges(std::map<std::string, int64_t>* counts);

private:
    /// Where a draw's uniforms come from, first to last.
    struct Values {
        const Material* material = nullptr;
        const PropertySet* overrides = nullptr;
        const Texture* texture = nullptr;
        PropertyId textureId;

        const PropertyValue* find(PropertyId id) const;
        bool operator==(const Values&) const = default;
    };

    void drawOne(const DrawCommand& command, const PassSetup& setup);
    void beginCount();
    void endCount(const Shader& shader, const PassSetup& setup);
    /// Draws `call` and, while timing, charges what it took to the shader and mesh.
    template <class Call> void timed(const Shader& shader, const PassSetup& setup, std::string_view mesh, Call call);
    gl::Program* useProgram(const Shader& shader, gl::Variant variant, const Values& values, const PassSetup& setup,
                            bool inSightHole = false);
    /// False when the program holds those numbers already, and nothing was sent.
    bool setUniform(gl::Program::Uniform& uniform, const PropertyValue* value);
    void setLighting(gl::Program& program, const DrawLighting& lighting, const SceneLighting& scene,
                     std::span<const Vec4> lamps);
    /// While tracing, keeps the change, and the property's name after it: a name is looked up only then.
    void note(std::string_view change);
    void note(std::string_view change, PropertyId property);
    void noteDrawn();
    void setState(const RenderState& state);
    void setMasks(const MeshDraw& draw);
    void loadBones(std::span<const Mat4> skin);
    void pointAtInstances(uint32_t first);
    void submit(const DrawCommand& command);
    void handOver(int64_t triangles);
    void endPass();

    gl::Buffer m_view;
    gl::Buffer m_bones;
    gl::Buffer m_instances;
    gl::Buffer m_indices;
    size_t m_indexCapacity = 0;
    gl::VertexArray m_noVertices;
    std::array<Asset<Texture>, 5> m_blanks; ///< By BlankTexture.
    Asset<Texture> m_noise;
    Asset<Shader> m_shadowShader;
    /// Its pass for the depth laid before the scene's colour, which cuts the player's line of sight as the colour does.
    uint8_t m_depthPass = 0;
    std::vector<InstanceRows> m_boneRows;
    std::vector<float> m_numbers;

    // What the last call left set.
    gl::Program* m_program = nullptr;
    Values m_values;
    std::optional<RenderState> m_state;
    const Mat4* m_skin = nullptr;
    bool m_masked = false;
    GLenum m_frontFace = 0;
    /// While tracing, what was sent since the last draw.
    std::vector<std::string> m_changes;
    /// Set by `fillRows`: the first row and the count.
    std::optional<std::pair<int, int>> m_fillRows;

    /// A software renderer holds every triangle of a pass in memory until the pass is drawn: a night street's is
    /// some 50 MB. Handed over in batches, with few of them in flight, it holds a few batches' worth: about 0.7 kB a
    /// triangle at "Alto". Smaller batches flush more often, which "Baixo" did not measure as slower.
    static constexpr int64_t kSoftwareBatch = 5000;
    static constexpr size_t kSoftwareBatchesInFlight = 2;
    int64_t m_unsentTriangles = 0;
    std::array<GLsync, kSoftwareBatchesInFlight> m_batches{};
    size_t m_nextBatch = 0;
};

} // namespace engine
