#pragma once

#include "engine/core/Asset.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/PropertySet.h"
#include "engine/scene/Component.h"

#include <limits>
#include <vector>

namespace engine {

class LodGroup;
class StaticBatch;
struct Visibility;

enum class RendererKind : uint8_t { Mesh, SkinnedMesh, Particles, Line, Trail, Custom };
enum class ShadowMode : uint8_t { Off, On, ShadowsOnly };

/// Where a renderer is being seen from.
struct Viewpoint {
    Vec3 position;
    Vec3 right;
    Vec3 up;
    Vec3 forward;
    /// How tall the picture is a metre away, for sizes held on the screen; 0 where it has no perspective.
    float span = 0;
};

/// Anything drawn in the world. A new kind gives its bounds and its draws; if it declares enable or disable hooks,
/// they must call these.
class Renderer : public Component {
public:
    static constexpr int kOrder = kEngineOrder;
    static constexpr int kAllSlots = -1;

    virtual RendererKind kind() const { return RendererKind::Custom; }
    /// The mesh it was given, for the kinds that take one.
    virtual Asset<Mesh> mesh() const;

    /// Slot i draws sub-mesh i; slots beyond the last sub-mesh draw that one again. These are shared, not copies.
    const std::vector<Asset<Material>>& materials() const { return m_materials; }
    Asset<Material> material(int slot = 0) const;
    void setMaterial(Asset<Material> material, int slot = 0);
    void setMaterials(std::vector<Asset<Material>> materials);
    /// The slot's material as a copy that only this renderer uses, made at the first call.
    Asset<Material> ownMaterial(int slot = 0);

    /// Values that take the place of the materials' own. A slot that has any ignores those for all slots.
    const PropertySet& overrides(int slot = kAllSlots) const;
    PropertySet& editOverrides(int slot = kAllSlots);
    void setOverrides(const PropertySet& values, int slot = kAllSlots) { editOverrides(slot) = values; }

    ShadowMode shadowMode() const { return m_shadowMode; }
    void setShadowMode(ShadowMode mode);
    bool receivesShadows() const { return m_receivesShadows; }
    void setReceivesShadows(bool receives);
    /// A lighter mesh of the same shape, slots and bones that casts the shadow in place of the shown one, while the
    /// shown one is the mesh it was set for: giving the renderer another mesh lets it go. Not for static renderers.
    void setShadowMesh(Asset<Mesh> mesh);
    /// The stand-in that casts now, or null.
    const Mesh* castingMesh() const;
    /// Hides it while leaving the enabled switch to whoever owns that.
    bool isForcedOff() const { return m_forcedOff; }
    void setForcedOff(bool off);
    /// Metres from the camera beyond which it is not drawn.
    float drawDistance() const { return m_drawDistance; }
    void setDrawDistance(float metres);
    /// Among transparent draws of one queue, lower goes first, whatever the distance.
    int sortOrder() const { return m_sortOrder; }
    void setSortOrder(int order);

    virtual Bounds localBounds() const = 0;
    /// In the world. Like `isVisible`, it is right whether or not anything is drawn.
    virtual Bounds bounds() const;
    /// Whether an enabled camera has it in view; what stands in between does not count.
    bool isVisible() const;

    /// Appends this view's draws, with world matrices. Transparent ones keep their order among themselves.
    virtual void collectDraws(const Viewpoint& viewpoint, std::vector<MeshDraw>& draws) = 0;
    /// The draws of its shadow: those of `castingMesh` where it has one.
    virtual void collectShadowDraws(const Viewpoint& viewpoint, std::vector<MeshDraw>& draws);

    void onEnable();
    void onDisable();
    void onDestroy();

protected:
    /// One draw a material slot.
    void collectSlots(const Mesh& mesh, const Mat4& matrix, std::vector<MeshDraw>& draws) const;
    /// To be called when anything changes that a static batch has copied.
    void leaveBatch();

private:
    friend class LodGroup;
    friend class MergedCaster;
    friend class RenderWorld;
    friend class StaticBatch;
    friend class ViewCuller;

    /// The screen heights of its group between which it shows.
    struct DetailRange {
        Ref<LodGroup> group;
        float smallest = 0;
        float largest = std::numeric_limits<float>::infinity();
        int level = -1;
    };

    /// Where the render world keeps it: in a batch, or in the list of those that may move.
    struct Place {
        StaticBatch* batch = nullptr;
        int index = -1;
        int departures = 0; ///< How often it has left a batch.
        bool enabled = false;
    };

    Visibility visibility(const Bounds& box) const;
    /// Narrows the limits to the range of its level of detail, measured from its group's centre.
    void limitByLevel(Visibility& limits) const;

    std::vector<Asset<Material>> m_materials;
    std::vector<PropertySet> m_overrides; ///< The first is for all slots.
    ShadowMode m_shadowMode = ShadowMode::On;
    Asset<Mesh> m_shadowMesh;
    const Mesh* m_shadowMeshFor = nullptr;
    bool m_receivesShadows = true;
    bool m_forcedOff = false;
    int m_sortOrder = 0;
    float m_drawDistance = std::numeric_limits<float>::infinity();
    Transient<std::vector<Asset<Material>>> m_ownMaterials;
    Transient<DetailRange> m_detail;
    Transient<Place> m_place;
    /// The merged caster that casts its shadow for it, so that it casts none of its own.
    Transient<const Renderer*> m_castBy;
};

} // namespace engine
