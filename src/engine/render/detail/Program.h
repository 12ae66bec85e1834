#pragma once

#include "engine/core/Result.h"
#include "engine/render/ShaderSource.h"
#include "engine/render/detail/Gl.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Shader;

namespace gl {

/// One way of compiling a shader.
struct Variant {
    uint32_t switches = 0; ///< A bit for each of the source's.
    uint8_t pass = 0;
    uint8_t shadowFilter = 0; ///< 0 for no shadows; 1 to 3 are ever wider.
    bool lamps = false;
    uint8_t skinned = 0; ///< The bone slots that a skinned vertex reads, 1, 2 or 4; 0 for no skinning.
    bool overlay = false;
    bool direct = false;   ///< Finishes its pixels itself, straight into the screen.
    bool adds = false;     ///< Direct, and added to what is behind it.
    bool cheap = false;    ///< Leaves out what costs much and shows little.
    bool counting = false; ///< Adds one step of red wherever it shades, for counting what it costs.

    auto operator<=>(const Variant&) const = default;
};

/// A linked variant, and where its uniforms are.
class Program {
public:
    struct Uniform {
        PropertyId id;
        GLint location = -1;
        GLenum type = GL_FLOAT;
        int length = 1; ///< Above 1 for arrays.
        int textureUnit = 0;
        BlankTexture blank = BlankTexture::White;
        /// What was last sent, which the program keeps until another value is: empty before the first.
        std::vector<float> sent;
    };

    static Result<std::unique_ptr<Program>> build(const ShaderSource& source, const Variant& variant);
    /// With the variant's macro lines already made.
    static Result<std::unique_ptr<Program>> build(const ShaderSource& source, const std::string& defines);

    /// False when it was in use already.
    bool use() { return useProgram(m_program.name()); }

    /// Called after each frame: once a frame has linked nothing, the compiler's tables are let go until the next
    /// program. They take megabytes in a software driver, and only linking reads them.
    static void releaseIdleCompiler();

    /// Those that materials and the globals fill.
    std::vector<Uniform> uniforms;
    GLint reflectionStrength = -1;
    GLint lightCount = -1;
    GLint lamps = -1;
    /// What the lighting last sent them.
    std::vector<float> sentLighting;

private:
    Status attach(GLenum stage, const std::string& code);
    /// Frees the stages, which were deleted once attached.
    void detachStages();
    void findUniforms(const ShaderSource& source);
    bool takeEngineUniform(const std::string& name, GLint location);

    Object<ObjectKind::Program> m_program;
};

/// The variants of one shader that have been asked for.
class ProgramSet {
public:
    explicit ProgramSet(const Shader& shader) : m_shader(shader) {}

    /// Null, with an error logged once, when it does not compile. Variants that define the same macros share one.
    Program* get(const Variant& variant);
    /// How many programs the variants asked for have needed.
    size_t linkedCount() const;

private:
    const Shader& m_shader;
    std::map<Variant, Program*> m_programs;
    std::map<std::string, std::unique_ptr<Program>, std::less<>> m_linked; ///< By their macro lines.
};

} // namespace gl
} // namespace engine
