/*
 * Creates and deletes OpenGL objects, skips binds that would change nothing, and measures once
 * what the chip can do. Deletion takes two steps: `discard` puts a name in a bin guarded by a
 * mutex, and `emptyBin`, run with the context current, deletes it and strikes it from the
 * remembered bindings. Those bindings hold true only while draws bind their textures and programs
 * through `bindTexture` and `useProgram`.
 */
#include "engine/render/detail/Gl.h"

#include "engine/render/Graphics.h"

#include <GLES2/gl2ext.h>

#include <algorithm>
#include <array>
#include <mutex>
#include <vector>

namespace engine::gl {
namespace {

// An upper limit: a chip that offers 16 is still used at 4.
constexpr float kAnisotropy = 4;

struct Bin {
    std::mutex mutex;
    std::vector<std::pair<ObjectKind, GLuint>> objects;
};

/// Never destroyed: static assets throw their objects in while the program ends.
Bin& bin() {
    static Bin* const instance = new Bin;
    return *instance;
}

/// What the draws left bound on each unit, a name for each kind of texture. Uploads have a unit of their own, which
/// this does not follow.
struct Bindings {
    // Indexed by unit, then by `kindOf`. Zero means nothing bound, which is also how a new context
    // starts.
    std::array<std::array<GLuint, 3>, 16> units{};
    GLuint program = 0;
};

// Gives -1 for a target that is not followed; `bindTexture` then sends the call each time.
int kindOf(GLenum target) {
    return target == GL_TEXTURE_2D ? 0 : target == GL_TEXTURE_CUBE_MAP ? 1 : target == GL_TEXTURE_3D ? 2 : -1;
}

Bindings& bindings() {
    static Bindings bound;
    return bound;
}

/// A deleted name may come back for another object, which would then be taken for bound.
void forget(ObjectKind kind, GLuint name) {
    Bindings& bound = bindings();
    if (kind == ObjectKind::Program && bound.program == name) bound.program = 0;
    if (kind != ObjectKind::Texture) return;
    for (auto& unit : bound.units)
        for (GLuint& held : unit)
            if (held == name) held = 0;
}

void destroy(ObjectKind kind, GLuint name) {
    forget(kind, name);
    switch (kind) {
    case ObjectKind::Buffer: return glDeleteBuffers(1, &name);
    case ObjectKind::Texture: return glDeleteTextures(1, &name);
    case ObjectKind::VertexArray: return glDeleteVertexArrays(1, &name);
    case ObjectKind::Framebuffer: return glDeleteFramebuffers(1, &name);
    case ObjectKind::Renderbuffer: return glDeleteRenderbuffers(1, &name);
    case ObjectKind::Program: return glDeleteProgram(name);
    }
}

std::string text(GLenum name) {
    const GLubyte* value = glGetString(name);
    // `glGetString` gives null on an error, and a string must not be built from null.
    return value ? reinterpret_cast<const char*>(value) : "";
}

Capabilities measure() {
    // The space added here lets the last extension match too. Searching for a name with its space
    // keeps it from matching a longer name that begins the same way.
    const std::string extensions = text(GL_EXTENSIONS) + ' ';
    const auto has = [&](const std::string& name) { return extensions.find(name + ' ') != std::string::npos; };
    Capabilities found{.chip = text(GL_RENDERER)};
    found.software = Graphics::isSoftwareChip(found.chip);
    found.floatTargets = has("GL_EXT_color_buffer_half_float") || has("GL_EXT_color_buffer_float");
    // In software, anisotropic filtering costs more than all the rest of a pixel.
    if (has("GL_EXT_texture_filter_anisotropic") && !found.software) {
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &found.anisotropy);
        found.anisotropy = std::min(found.anisotropy, kAnisotropy);
    }
    // Sample counts come highest first, so asking for one gives the most. `hdrFormat` reads
    // `floatTargets`, which must be set by now.
    glGetInternalformativ(GL_RENDERBUFFER, found.hdrFormat(), GL_SAMPLES, 1, &found.mostSamples);
    found.mostSamples = std::max(found.mostSamples, 1);
    if (has("GL_EXT_color_buffer_float")) {
        GLint packedSamples = 0;
        glGetInternalformativ(GL_RENDERBUFFER, GL_R11F_G11F_B10F, GL_SAMPLES, 1, &packedSamples);
        // Refused if it would cost samples: with 4 for `hdrFormat` and 2 for the packed format,
        // this stays false.
        found.packedFloatTargets = std::max(packedSamples, 1) >= found.mostSamples;
    }
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &found.longestTextureSide);
    return found;
}

} // namespace

GLuint create(ObjectKind kind) {
    GLuint name = 0;
    switch (kind) {
    case ObjectKind::Buffer: glGenBuffers(1, &name); break;
    case ObjectKind::Texture: glGenTextures(1, &name); break;
    case ObjectKind::VertexArray: glGenVertexArrays(1, &name); break;
    case ObjectKind::Framebuffer: glGenFramebuffers(1, &name); break;
    case ObjectKind::Renderbuffer: glGenRenderbuffers(1, &name); break;
    case ObjectKind::Program: name = glCreateProgram(); break;
    }
    return name;
}

void discard(ObjectKind kind, GLuint name) {
    std::lock_guard lock(bin().mutex);
    bin().objects.emplace_back(kind, name);
}

void emptyBin() {
    // Held through all the deletions, so a `discard` on another thread waits. `destroy` must not
    // call `discard`, or it would lock the same mutex twice.
    std::lock_guard lock(bin().mutex);
    for (const auto& [kind, name] : bin().objects) destroy(kind, name);
    bin().objects.clear();
}

bool bindTexture(int unit, GLenum target, GLuint name) {
    const int kind = kindOf(target);
    // Null for the upload unit, for units beyond the table and for targets not followed. Those are
    // bound without being compared or remembered.
    GLuint* held = unit >= 0 && size_t(unit) < bindings().units.size() && unit != kUploadUnit && kind >= 0
                       ? &bindings().units[size_t(unit)][size_t(kind)]
                       : nullptr;
    if (held && *held == name) return false;
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(target, name);
    if (held) *held = name;
    return true;
}

bool useProgram(GLuint name) {
    // The exchange records the new name and compares the old one in a single step.
    if (std::exchange(bindings().program, name) == name) return false;
    glUseProgram(name);
    return true;
}

const Capabilities& capabilities() {
    // Measured on the first call, which therefore needs the context current; later calls only read
    // the result.
    static const Capabilities found = measure();
    return found;
}

void Target::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(x, y, width, height);
}

void Target::clear(GLbitfield mask, float red, float green, float blue, float alpha) const {
    bind();
    glClearColor(red, green, blue, alpha);
    // `glClear` ignores the viewport but obeys the scissor, so a part needs the scissor set to its
    // rectangle. The scissor test is left off afterwards.
    if (!part) return glClear(mask);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, width, height);
    glClear(mask);
    glDisable(GL_SCISSOR_TEST);
}

} // namespace engine::gl
