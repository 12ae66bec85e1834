/*
 * Keeps a 3D texture on the graphics chip in step with a volume's texels, and binds it for
 * drawing. A bind makes the twin on first use, allocates storage when the size differs, uploads
 * when the version differs, and only then binds to the unit asked for.
 */
#include "engine/render/detail/VolumeObject.h"

namespace engine::gl {

VolumeObject::~VolumeObject() = default;

bool VolumeObject::bind(const VolumeTexture& volume, int unit) {
    if (!volume.m_chip) volume.m_chip = std::make_shared<VolumeObject>();
    VolumeObject& object = *volume.m_chip;
    const bool resized =
        object.m_width != volume.width() || object.m_height != volume.height() || object.m_depth != volume.depth();
    if (resized || object.m_version != volume.version()) {
        // On the upload unit, so that what the draws left bound stays as it is.
        glActiveTexture(GL_TEXTURE0 + kUploadUnit);
        if (resized) object.allocate(volume);
        // After a resize allocate() has set the version to 0, so a volume at version 1 is sent
        // again even if it was sent before.
        if (object.m_version != volume.version()) {
            glBindTexture(GL_TEXTURE_3D, object.m_texture.name());
            object.m_version = volume.version();
            // Rows are read as tightly packed, whatever alignment an earlier upload left set.
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexSubImage3D(GL_TEXTURE_3D, 0, 0, 0, 0, object.m_width, object.m_height, object.m_depth, GL_RGBA,
                            GL_UNSIGNED_BYTE, volume.texels().data());
        }
    }
    return bindTexture(unit, GL_TEXTURE_3D, object.m_texture.name());
}

bool VolumeObject::bindBlank(int unit) {
    static const Asset<VolumeTexture> blank = VolumeTexture::create(1, 1, 1);
    return bind(*blank, unit);
}

void VolumeObject::allocate(const VolumeTexture& volume) {
    // Storage from glTexStorage3D cannot change size, so another size needs another texture.
    m_texture.reset();
    m_width = volume.width();
    m_height = volume.height();
    m_depth = volume.depth();
    m_version = 0;
    glBindTexture(GL_TEXTURE_3D, m_texture.name());
    glTexStorage3D(GL_TEXTURE_3D, 1, GL_RGBA8, m_width, m_height, m_depth);
    const GLint filter = volume.options().filter == TextureFilter::Nearest ? GL_NEAREST : GL_LINEAR;
    // Only one level exists, and the default minifying filter would expect mipmaps.
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_3D, GL_TEXTURE_MAG_FILTER, filter);
    for (const GLenum axis : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
        glTexParameteri(GL_TEXTURE_3D, axis, GL_CLAMP_TO_EDGE);
}

} // namespace engine::gl
