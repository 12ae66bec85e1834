#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

/// Any texture, such as a camera's target, stretched over the rectangle.
class RawPicture : public Graphic {
public:
    Asset<Texture> texture() const override { return m_texture; }
    void setTexture(Asset<Texture> texture) { m_texture = std::move(texture); }

    /// The part of the texture shown; beyond 0..1 the texture's wrapping decides.
    Rect uv() const { return m_uv; }
    void setUv(Rect uv) { change(m_uv, uv); }

protected:
    void buildMesh(UiMesh& mesh) override { mesh.addRect(rect(), color(), m_uv); }

private:
    Asset<Texture> m_texture;
    Rect m_uv{0, 0, 1, 1};
};

} // namespace engine
