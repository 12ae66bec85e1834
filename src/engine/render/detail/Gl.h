#pragma once

#include <GLES3/gl3.h>

#include <string>
#include <utility>

/// The thin layer over OpenGL ES. All of it needs the context current, except that objects may die anywhere.
namespace engine::gl {

enum class ObjectKind : uint8_t { Buffer, Texture, VertexArray, Framebuffer, Renderbuffer, Program };

GLuint create(ObjectKind kind);
/// Safe on any thread: the object is deleted by the next `emptyBin`.
void discard(ObjectKind kind, GLuint name);
void emptyBin();

/// Owns one object, made on first use.
template <ObjectKind Kind> class Object {
public:
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object() { reset(); }

    GLuint name() { return m_name ? m_name : m_name = create(Kind); }
    bool exists() const { return m_name != 0; }
    /// Takes over another's object, letting go of its own.
    void adopt(Object& other) {
        reset();
        m_name = std::exchange(other.m_name, 0);
    }
    void reset() {
        if (m_name) discard(Kind, std::exchange(m_name, 0));
    }

private:
    GLuint m_name = 0;
};

using Buffer = Object<ObjectKind::Buffer>;
using VertexArray = Object<ObjectKind::VertexArray>;
using Framebuffer = Object<ObjectKind::Framebuffer>;
using Renderbuffer = Object<ObjectKind::Renderbuffer>;

struct Capabilities {
    std::string chip;
    bool software = false;
    bool floatTargets = false;
    bool packedFloatTargets = false; ///< Floats of 11, 11 and 10 bits, with as many samples as `hdrFormat`.
    float anisotropy = 1;
    int mostSamples = 1;
    int longestTextureSide = 2048;

    /// For the scene's light; without float targets, whatever is brighter than white is clipped.
    GLenum hdrFormat() const { return floatTargets ? GL_RGBA16F : GL_SRGB8_ALPHA8; }
    /// The same light with no alpha, in half the memory where the chip allows.
    GLenum opaqueHdrFormat() const { return packedFloatTargets ? GL_R11F_G11F_B10F : hdrFormat(); }
};

const Capabilities& capabilities();

/// A rectangle of a framebuffer, which it does not own.
struct Target {
    GLuint framebuffer = 0;
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    bool part = false; ///< Only a piece of its framebuffer, such as a camera's viewport on the screen.

    void bind() const;
    /// Binds it and clears the whole framebuffer, or only the piece that a `part` is: colour, depth and stencil, as
    /// far as `mask` says.
    void clear(GLbitfield mask, float red = 0, float green = 0, float blue = 0, float alpha = 0) const;
};

inline constexpr GLbitfield kDepthAndStencil = GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT;
inline constexpr GLbitfield kAllBuffers = GL_COLOR_BUFFER_BIT | kDepthAndStencil;

/// Binds a texture to a unit, sending nothing when it is bound there already: most draws bind what the one before
/// them bound, and each call costs the driver's checks. Leaves `unit` active only when it sent something, and says
/// whether it did.
bool bindTexture(int unit, GLenum target, GLuint name);
/// The same for the program in use.
bool useProgram(GLuint name);

// Texture units. Materials count up from 0.
inline constexpr int kUploadUnit = 12;
inline constexpr int kNoiseUnit = 13;
inline constexpr int kReflectionUnit = 14;
inline constexpr int kShadowUnit = 15;

// Uniform block bindings.
inline constexpr int kViewBlock = 0;
inline constexpr int kBonesBlock = 1;

/// Offsets into buffers are passed as pointers.
inline const void* offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

} // namespace engine::gl
