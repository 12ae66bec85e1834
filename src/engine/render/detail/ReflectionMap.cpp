/*
 * Keeps a cube map of the surroundings for reflections. A capture asks for the viewpoint and
 * target of each face, draws it, then calls `finishCapture`, which fills the smaller mips and
 * notes the time and daylight. `age` and `lightChange` measure against those notes how stale the
 * capture is.
 */
#include "engine/render/detail/ReflectionMap.h"

#include "engine/core/Time.h"

#include <bit>

namespace engine::gl {
namespace {

// The distance as a share of the longer colour, ignoring w: halving a colour gives about 0.5. The
// small addend makes two blacks compare as 0 instead of dividing by zero.
float relativeChange(Vec4 before, Vec4 after) {
    return distance(before.xyz(), after.xyz()) / (std::max(before.xyz().length(), after.xyz().length()) + 0.001f);
}

} // namespace

// The faces follow OpenGL's order, +X, -X, +Y, -Y, +Z, -Z, as `faceTarget` adds the same index to
// the first. The side faces have down as their up because cube map rows run that way.
Viewpoint ReflectionMap::faceViewpoint(int face, Vec3 position) {
    constexpr Vec3 kForward[kFaces] = {Vec3::right(), Vec3::left(),    Vec3::up(),
                                       Vec3::down(),  Vec3::forward(), Vec3::back()};
    constexpr Vec3 kUp[kFaces] = {Vec3::down(), Vec3::down(), Vec3::forward(),
                                  Vec3::back(), Vec3::down(), Vec3::down()};
    return {position, cross(kForward[face], kUp[face]), kUp[face], kForward[face]};
}

Target ReflectionMap::faceTarget(int face) {
    glBindFramebuffer(GL_FRAMEBUFFER, m_framebuffer.name());
    // The depth buffer's existence stands for the whole setup, which runs once; the framebuffer
    // must be bound by then to take the attachment.
    if (!m_depth.exists()) {
        bindForUpload();
        // The bit width is the length of a full mip chain: a side of 128 would need 8 levels, down
        // to 1.
        glTexStorage2D(GL_TEXTURE_CUBE_MAP, std::bit_width<unsigned>(kSide), capabilities().hdrFormat(), kSide, kSide);
        glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glBindRenderbuffer(GL_RENDERBUFFER, m_depth.name());
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, kSide, kSide);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, m_depth.name());
    }
    // All faces share one framebuffer, so a face must be drawn before the next is asked for.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, m_cube.name(),
                           0);
    return {m_framebuffer.name(), kSide, kSide};
}

// Call it after the last face, since the mips are made from what the faces hold then.
void ReflectionMap::finishCapture(const ViewUniforms& daylight) {
    bindForUpload();
    glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
    m_captured = true;
    m_capturedAt = Time::unscaledNowPrecise();
    m_daylight = daylight;
}

// Infinite before the first capture, so that it counts as older than any limit.
double ReflectionMap::age() const {
    return m_captured ? std::abs(Time::unscaledNowPrecise() - m_capturedAt) : math::kInfinity;
}

// The largest of the four changes decides, so one strong shift is not averaged away by three
// steady colours.
float ReflectionMap::lightChange(const ViewUniforms& daylight) const {
    if (!m_captured) return math::kInfinity;
    return std::max({relativeChange(m_daylight.skySun, daylight.skySun),
                     relativeChange(m_daylight.sunColor, daylight.sunColor),
                     relativeChange(m_daylight.ambientSky, daylight.ambientSky),
                     relativeChange(m_daylight.fogColor, daylight.fogColor)});
}

// Leaves the upload unit active, which the texture calls that follow rely on.
void ReflectionMap::bindForUpload() {
    glActiveTexture(GL_TEXTURE0 + kUploadUnit);
    glBindTexture(GL_TEXTURE_CUBE_MAP, m_cube.name());
}

bool ReflectionMap::bind() {
    return bindTexture(kReflectionUnit, GL_TEXTURE_CUBE_MAP, m_cube.name());
}

} // namespace engine::gl
