#pragma once

#include "engine/render/Renderer.h"

namespace engine {

/// Draws a mesh at its object's transform.
class MeshRenderer : public Renderer {
public:
    /// Adds one to `object`, ready to draw.
    static Ref<MeshRenderer> addTo(SceneObject& object, Asset<Mesh> mesh, std::vector<Asset<Material>> materials);
    /// Marks every mesh renderer at and under `root`, inactive ones too.
    static void markStatic(SceneObject& root);

    RendererKind kind() const override { return RendererKind::Mesh; }
    Asset<Mesh> mesh() const override;
    void setMesh(Asset<Mesh> mesh);

    /// A static renderer is drawn together with all others of its material, merged or instanced, and is still culled
    /// and switched on its own. One that is moved or changed after all just leaves its batch.
    bool isStatic() const { return m_static; }
    void setStatic(bool isStatic);

    Bounds localBounds() const override;
    void collectDraws(const Viewpoint& viewpoint, std::vector<MeshDraw>& draws) override;
    void collectShadowDraws(const Viewpoint& viewpoint, std::vector<MeshDraw>& draws) override;

private:
    Asset<Mesh> m_mesh;
    bool m_static = false;
};

} // namespace engine
