#pragma once

#include "engine/render/Renderer.h"

namespace engine {

struct MeshData;

/// Draws a mesh bent by bones and blend shapes. The bones are read when it is drawn, after every late update.
/// A mesh without bone weights follows the object's transform.
class SkinnedMeshRenderer : public Renderer {
public:
    static constexpr int kMostBones = 256;

    RendererKind kind() const override { return RendererKind::SkinnedMesh; }
    Asset<Mesh> mesh() const override;
    void setMesh(Asset<Mesh> mesh);

    /// One for each of the mesh's bind poses. A missing bone leaves its vertices with the object.
    const std::vector<Ref<Transform>>& bones() const { return m_bones; }
    void setBones(std::vector<Ref<Transform>> bones) {
        m_bones = std::move(bones);
        m_derived.posed.reset();
    }
    /// Only kept for those who copy a rig: the bounds follow the bones themselves.
    Ref<Transform> rootBone() const { return m_rootBone; }
    void setRootBone(Ref<Transform> bone) { m_rootBone = bone; }

    /// 0 to 100.
    float blendShapeWeight(int shape) const;
    void setBlendShapeWeight(int shape, float weight);

    /// Writes the mesh as it is posed now, without skinning data, in the object's space (its scale undone).
    void bake(Mesh& into) const;

    /// Of the mesh at rest.
    Bounds localBounds() const override;
    /// Of the present pose.
    Bounds bounds() const override;
    /// Sure to hold the present pose, and cheaper than `bounds`: while no bone has moved against what they all hang
    /// from since the bounds were last found out of view (`noteOutOfView`), those bounds carried along by its move,
    /// with a centimetre to spare. None otherwise.
    std::optional<Bounds> heldWithin() const;
    /// Keeps what `heldWithin` needs, for the pose whose bounds were just found out of every view: only for such a
    /// pose can a larger box still say that it is not seen.
    void noteOutOfView() const;
    /// A box that the present pose's bounds hold, for a fraction of their cost: that of the few bones whose vertices
    /// reach farthest each way at rest, the head, hands and feet of a body. Well inside a view, it says that the
    /// whole pose is seen. None where the bounds do not come from the bones.
    std::optional<Bounds> partOfPose() const;
    /// Forgets what `heldWithin` kept, as working out the bounds of a pose found in view does.
    void noteInView() const { m_derived.noted = false; }
    void collectDraws(const Viewpoint& viewpoint, std::vector<MeshDraw>& draws) override;
    /// A stand-in casts on the shown mesh's bones, without its blend shapes.
    void collectShadowDraws(const Viewpoint& viewpoint, std::vector<MeshDraw>& draws) override;

private:
    struct Derived {
        Asset<Mesh> morphed;
        uint32_t morphedVersion = 0;
        std::vector<std::optional<Bounds>> boneBounds; ///< Of the vertices that each bone moves, in the mesh's space.
        uint32_t boneBoundsVersion = 0;
        std::vector<size_t> farthest; ///< The bones whose vertices reach farthest along each axis, at rest.
        /// The pose's bounds as last answered, and what each bone's matrix came from then: its transform and the
        /// version of its place in the world. Several ask each frame whether a model is seen, mostly of bones that
        /// have not moved in between.
        std::optional<Bounds> posed;
        std::vector<std::pair<EntityId, uint32_t>> posedFrom;
        /// What every counted bone hangs from (none for the scene's root) and its world matrix's inverse when `posed`
        /// was found out of view, and each transform between them with its parent and its local place then: while all
        /// of these stay, the pose has only moved as a whole. Gathered again when the counted bones change.
        struct Hung {
            Ref<Transform> node;
            EntityId parent = 0;
            Vec3 position, scale;
            Quat rotation;
        };
        Ref<Transform> hangsFrom;
        bool hangsFromRoot = false;
        Mat4 hangsFromBack;
        std::vector<Hung> between;
        bool gathered = false, noted = false;
        std::vector<Mat4> skin;
        std::vector<Mat4> shadowSkin; ///< Apart, since the shadow may be collected before or after the view.
    };

    bool isSkinned() const;
    Mat4 skinMatrix(size_t bone) const;
    /// The transform whose place a bone's matrix is taken from.
    const Transform& boneTransform(size_t bone) const;
    void applyBlendShapes(MeshData& data) const;
    const Mesh& morphedMesh();
    void measureBones() const;
    /// Finds what the counted bones hang from and the transforms between, when they are not those gathered.
    void gatherBetween() const;

    Asset<Mesh> m_mesh;
    std::vector<Ref<Transform>> m_bones;
    Ref<Transform> m_rootBone;
    std::vector<float> m_shapeWeights;
    mutable Transient<Derived> m_derived;
};

} // namespace engine
