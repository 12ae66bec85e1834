#pragma once

#include "engine/core/Asset.h"
#include "engine/ui/UiMesh.h"
#include "engine/ui/Widget.h"

namespace engine {

class Material;
class Texture;

/// Something drawn on a canvas, and the only thing that pointers can hit, however transparent it is. One an object.
/// For a shape of your own, override `buildMesh` and call `markChanged` when it would come out differently.
class Graphic : public Widget {
public:
    Color color() const { return m_color; }
    void setColor(Color color);
    void setAlpha(float alpha) { setColor({m_color.r, m_color.g, m_color.b, alpha}); }

    /// Multiplies the colour without rebuilding anything; controls show their state with it.
    Color tint() const { return m_tint; }
    void setTint(Color tint) { m_tint = tint; }

    /// On at first.
    bool touchable() const { return m_touchable; }
    void setTouchable(bool touchable) { m_touchable = touchable; }
    /// Shrinks the area that takes pointers; negative margins enlarge it.
    Insets hitMargins() const { return m_hitMargins; }
    void setHitMargins(Insets margins) { m_hitMargins = margins; }

    /// Replaces the canvas's own shading; its shader includes "include/canvas.glsl". Costs a draw call.
    const Asset<Material>& material() const { return m_material; }
    void setMaterial(Asset<Material> material);

    /// What the mesh's `uv` refer to; none is plain white.
    virtual Asset<Texture> texture() const;
    /// A finer test than the rectangle, for a point in its own space.
    virtual bool takesPoint(Vec2) const { return true; }

    /// Whether a player could see it now: active, on an enabled canvas, not faded out, not wholly masked or off screen.
    bool isVisible() const;

    /// Size and colour changes are noticed without it.
    void markChanged() { m_changed = true; }
    /// The mesh, rebuilt first when it is out of date.
    const UiMesh& mesh();
    /// As it was last built.
    const UiMesh& builtMesh() const { return m_mesh; }
    /// Changes whenever the mesh is rebuilt, and is never the same for two different meshes.
    std::uint64_t meshStamp() const { return m_meshStamp; }
    Rect meshBounds() const { return m_meshBounds; }
    /// By all graphics so far.
    static std::uint64_t meshesBuilt();

protected:
    /// Fills an empty mesh for the current `rect()` and `color()`.
    virtual void buildMesh(UiMesh& mesh) = 0;
    /// A chance to call `markChanged` just before the mesh is used.
    virtual void checkForChanges() {}

    template <class T> void change(T& field, const T& value) {
        if (field == value) return;
        field = value;
        markChanged();
    }

private:
    Color m_color{1, 1, 1, 1};
    Color m_tint{1, 1, 1, 1};
    Insets m_hitMargins;
    Asset<Material> m_material;
    UiMesh m_mesh;
    Rect m_meshRect;
    Rect m_meshBounds;
    std::uint64_t m_meshStamp = 0;
    bool m_touchable = true;
    bool m_changed = true;
};

} // namespace engine
