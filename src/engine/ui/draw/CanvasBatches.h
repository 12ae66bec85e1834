#pragma once

#include "engine/render/MeshDraw.h"
#include "engine/render/PropertySet.h"
#include "engine/ui/draw/CanvasWalk.h"
#include "engine/ui/draw/PictureShapes.h"

namespace engine::ui {

/// Turns a canvas into few draws. Every drawn frame it lists what is showing; only where that list differs from the
/// last one are meshes put together again.
class CanvasBatches {
public:
    /// As many as the shader has samplers for.
    static constexpr int kTextureSlots = 4;
    static constexpr int kMaskSlots = 3;

    void collectDraws(const Canvas& canvas, std::vector<MeshDraw>& draws);
    /// How many times a batch's mesh has been put together.
    int batchesBuilt() const { return m_batchesBuilt; }

private:
    static constexpr int kNone = -1;
    static constexpr float kNoReach = Inherited::kUnbounded;

    struct Mask {
        int outer = kNone;
        Texture* texture = nullptr;
        Patch patch;
        Mat4 toCanvas;

        bool operator==(const Mask&) const = default;
    };

    /// A graphic with everything that decides its vertices.
    struct Item {
        Graphic* graphic = nullptr;
        std::uint64_t meshStamp = 0;
        Mat4 toCanvas;
        Color tint;
        Rect clip;
        Rect bounds;
        Texture* texture = nullptr;
        Material* material = nullptr;
        int mask = kNone;
        bool letters = false;

        bool operator==(const Item&) const = default;
    };

    /// The items that share a draw.
    struct Plan {
        std::vector<Item> items;
        std::vector<Texture*> textures;
        bool letters = false;
        /// Where the renderer runs every branch at every pixel, a plan draws letters or one picture, since its
        /// shader then reads only what it draws with.
        bool apart = false;

        bool accepts(const Item& item) const;
        bool has(const Texture* texture) const;
        bool covers(Rect area) const;
        void add(const Item& item);
        bool operator==(const Plan&) const = default;
    };

    struct Batch {
        Plan plan;
        Asset<Mesh> mesh;
        Asset<Material> material;
        PropertySet properties;
    };

    struct Listing {
        std::vector<Item> items;
        std::vector<Mask> masks;

        bool operator==(const Listing&) const = default;
    };

    void list(const Canvas& canvas);
    void listBelow(const Transform& object, const Parts& parts, Inherited state, int mask);
    void listGraphic(Graphic& graphic, const Inherited& state, int mask);
    std::vector<Plan> plan() const;
    void rebuild();
    void buildMesh(Batch& batch);
    void bindProperties(Batch& batch) const;
    void bindMasks(PropertySet& properties, int innermost) const;

    Listing m_listing;
    Listing m_drawn;
    std::vector<Batch> m_batches;
    int m_batchesBuilt = 0;
    /// How far past its clip, in the canvas's units, a graphic's triangles are kept.
    float m_clipReach = kNoReach;
    /// The screen in the canvas's units, for an overlay; no bound in the world.
    Rect m_screen = Inherited::kNoClip;
};

} // namespace engine::ui
