#include "engine/render/detail/Program.h"

#include "engine/core/Heap.h"
#include "engine/core/Log.h"
#include "engine/render/Shader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <utility>

namespace engine::gl {
namespace {

constexpr size_t kLongestMessage = 4096;
constexpr size_t kLongestName = 128;

int g_linkedThisFrame = 0;
bool g_compilerHeld = false;

/// The macros that a variant defines, once each, leaving out those that the source never names: two variants that
/// differ only there compile to the same code, and would otherwise be linked twice.
std::string definesOf(const ShaderSource& source, const Variant& variant) {
    std::string text;
    const auto define = [&](const std::string& macro, int value = 1) {
        if (value == 0 || source.code.find(macro) == std::string::npos) return;
        const std::string line = fmt::format("#define {} {}\n", macro, value);
        if (text.find(line) == std::string::npos) text += line;
    };
    for (size_t i = 0; i < source.switches.size(); ++i) define(source.switches[i].macro, variant.switches >> i & 1U);
    if (variant.pass > 0) define("PASS_" + source.passes[variant.pass - 1].name());
    define("SHADOWS", variant.shadowFilter);
    define("LAMPS", variant.lamps);
    define("SKINNED", variant.skinned);
    define("OVERLAY", variant.overlay);
    define("DIRECT", variant.direct && !variant.overlay);
    define("DIRECT_ADDS", variant.direct && variant.adds && !variant.overlay);
    define("COUNT", variant.counting);
    define("CHEAP", variant.cheap);
    // Without anisotropic filtering, gradients only pick a mip level, which is far cheaper given directly in software.
    define("ISOTROPIC", capabilities().anisotropy <= 1);
    return text;
}

std::string preamble(const std::string& defines, GLenum stage) {
    std::string text = "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision mediump sampler2D;\n";
    text +=
        stage == GL_VERTEX_SHADER ? "#define VERTEX\n#define VARYING out\n" : "#define FRAGMENT\n#define VARYING in\n";
    return text + defines;
}

/// common.glsl renames a direct shader's own main, which writes light; this one finishes what it wrote.
std::string epilogue(const std::string& defines, GLenum stage) {
    if (stage != GL_FRAGMENT_SHADER) return {};
    if (defines.find("#define COUNT ") != std::string::npos)
        return "\n#undef main\nvoid main() {\n    shadeLight();\n    o_painted = vec4(1.0 / 255.0, 0.0, 0.0, 1.0);\n}\n";
    if (defines.find("#define DIRECT ") == std::string::npos) return {};
    return "\n#undef main\nvoid main() {\n    shadeLight();\n    o_painted = finishLight(o_color);\n}\n";
}

std::string fileLegend(const ShaderSource& source) {
    std::string legend;
    for (size_t i = 0; i < source.files.size(); ++i) legend += fmt::format("  file {} is {}\n", i, source.files[i]);
    return legend;
}

} // namespace

Result<std::unique_ptr<Program>> Program::build(const ShaderSource& source, const Variant& variant) {
    return build(source, definesOf(source, variant));
}

Result<std::unique_ptr<Program>> Program::build(const ShaderSource& source, const std::string& defines) {
    ++g_linkedThisFrame;
    // The compiler's tables come back beside all that the frame holds: the pages that the heap keeps free go back
    // first, so that the burst does not stand on them too.
    if (!std::exchange(g_compilerHeld, true)) Heap::trim();
    auto program = std::make_unique<Program>();
    for (GLenum stage : {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER})
        if (Status status = program->attach(stage, preamble(defines, stage) + source.code + epilogue(defines, stage));
            !status)
            return Failure{status.error() + fileLegend(source)};

    const GLuint name = program->m_program.name();
    glLinkProgram(name);
    GLint linked = GL_FALSE;
    glGetProgramiv(name, GL_LINK_STATUS, &linked);
    if (!linked) {
        char message[kLongestMessage] = "";
        glGetProgramInfoLog(name, sizeof message, nullptr, message);
        return Failure{message};
    }
    // The linked program has all it needs: the stages' own compiled forms only take up memory.
    program->detachStages();
    for (const auto& [block, binding] : {std::pair("View", kViewBlock), std::pair("Bones", kBonesBlock)})
        if (const GLuint index = glGetUniformBlockIndex(name, block); index != GL_INVALID_INDEX)
            glUniformBlockBinding(name, index, binding);
    program->findUniforms(source);
    return program;
}

void Program::releaseIdleCompiler() {
    // Programs come in bursts, a frame or a few at a time, which share the compiler.
    if (std::exchange(g_linkedThisFrame, 0) > 0 || !std::exchange(g_compilerHeld, false)) return;
    glReleaseShaderCompiler();
    // Its tables lie among small blocks, whose pages only a trim hands back.
    Heap::trim();
}

Status Program::attach(GLenum stage, const std::string& code) {
    const GLuint shader = glCreateShader(stage);
    const char* text = code.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    char message[kLongestMessage] = "";
    glGetShaderInfoLog(shader, sizeof message, nullptr, message);
    glAttachShader(m_program.name(), shader);
    glDeleteShader(shader);
    return compiled ? Status() : Failure{message};
}

void Program::detachStages() {
    GLuint stages[2] = {};
    GLsizei count = 0;
    glGetAttachedShaders(m_program.name(), GLsizei(std::size(stages)), &count, stages);
    for (GLsizei i = 0; i < count; ++i) glDetachShader(m_program.name(), stages[i]);
}

void Program::findUniforms(const ShaderSource& source) {
    use();
    GLint count = 0;
    glGetProgramiv(m_program.name(), GL_ACTIVE_UNIFORMS, &count);
    int nextUnit = 0;
    for (GLint i = 0; i < count; ++i) {
        Uniform uniform;
        char text[kLongestName] = "";
        glGetActiveUniform(m_program.name(), i, sizeof text, nullptr, &uniform.length, &uniform.type, text);
        uniform.location = glGetUniformLocation(m_program.name(), text);
        const std::string name(text, std::strcspn(text, "["));
        if (uniform.location < 0 || takeEngineUniform(name, uniform.location)) continue;
        uniform.id = name;
        if (uniform.type == GL_SAMPLER_2D || uniform.type == GL_SAMPLER_3D) {
            uniform.textureUnit = nextUnit++;
            glUniform1i(uniform.location, uniform.textureUnit);
            for (const auto& [id, blank] : source.blanks)
                if (id == uniform.id) uniform.blank = blank;
        }
        uniforms.push_back(uniform);
    }
}

bool Program::takeEngineUniform(const std::string& name, GLint location) {
    if (name == "u_noise")
        glUniform1i(location, kNoiseUnit);
    else if (name == "u_reflections")
        glUniform1i(location, kReflectionUnit);
    else if (name == "u_shadowMap")
        glUniform1i(location, kShadowUnit);
    else if (name == "u_reflectionStrength")
        reflectionStrength = location;
    else if (name == "u_lightCount")
        lightCount = location;
    else if (name == "u_lamps")
        lamps = location;
    else
        return false;
    return true;
}

Program* ProgramSet::get(const Variant& variant) {
    const auto [place, isNew] = m_programs.try_emplace(variant);
    if (!isNew) return place->second;
    const std::string defines = definesOf(m_shader.source(), variant);
    const auto [linked, isNewCode] = m_linked.try_emplace(defines);
    if (isNewCode) {
        if (auto built = Program::build(m_shader.source(), defines))
            linked->second = std::move(*built);
        else
            Log::error("The shader '{}' does not compile:\n{}", m_shader.name(), built.error());
    }
    place->second = linked->second.get();
    return place->second;
}

size_t ProgramSet::linkedCount() const {
    return static_cast<size_t>(
        std::ranges::count_if(m_linked, [](const auto& entry) { return entry.second != nullptr; }));
}

} // namespace engine::gl
