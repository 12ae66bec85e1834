#pragma once

#include "engine/render/Renderer.h"

#include <vector>

namespace engine {

class Material;

/// Casts the shadows of the mesh renderers at and under its object as one skinned draw, at a quality level with
/// `QualityLevel::lightCasters`: a software renderer spends about as much on a call's own set-up as on a small part's
/// triangles, and a bike is some twenty parts. Each rigid renderer is one bone of the merged mesh, a skinned one
/// brings its bones. Meanwhile its members cast nothing of their own. Only renderers of one level of one group, or of
/// none, join, and only those whose shadow is their plain triangles; the rest cast as before. Which renderers show,
/// and their meshes, are looked at after every late update; at other levels it holds nothing.
class MergedCaster : public Renderer {
public:
    static constexpr int kOrder = kEngineOrder;

    /// How many renderers it casts for now.
    int memberCount() const { return static_cast<int>(m_members.size()); }
    /// The merged mesh, null while it casts for none.
    const Mesh* castMesh() const { return m_mesh.get(); }

    Bounds localBounds() const override;
    /// Around its members' own.
    Bounds bounds() const override;
    void collectDraws(const Viewpoint& viewpoint, std::vector<MeshDraw>& draws) override;

    void onCreate();
    void onEnable();
    void onLateUpdate();
    void onDisable();
    void onDestroy();

private:
    struct Member {
        Ref<Renderer> renderer;
        const Mesh* mesh = nullptr;
        uint32_t version = 0;
        int firstBone = 0;
        int boneCount = 0;
        std::vector<Mat4> rest; ///< A skinned member's bind poses; none for a rigid one.
    };

    /// The mesh that casts for it, or null when it cannot join.
    const Mesh* castingMeshOf(const Renderer& renderer) const;
    bool sameMembers(std::span<const Ref<Renderer>> found) const;
    void rebuild(std::span<const Ref<Renderer>> found);
    void release();

    Transient<std::vector<Member>> m_members;
    Transient<std::vector<Ref<Renderer>>> m_found;
    Transient<Asset<Mesh>> m_mesh;
    Transient<Asset<Material>> m_material;
    Transient<std::vector<Mat4>> m_skin;
};

} // namespace engine
