#pragma once

#include "engine/ui/Widget.h"

#include <memory>
#include <span>

namespace engine {

namespace ui {
class CanvasBatches;
}

/// How an overlay canvas turns its units into pixels.
struct CanvasScaling {
    enum class Mode {
        Fixed,  ///< `factor` pixels a unit.
        Blend,  ///< Follows the screen's width (`match` 0), its height (1) or a geometric mean in between.
        Expand, ///< The reference always fits on the screen.
        Shrink  ///< The reference always covers the screen.
    };

    Mode mode = Mode::Fixed;
    Vec2 reference{1920, 1080};
    float match = 0.5f;
    float factor = 1;

    static CanvasScaling blend(Vec2 reference, float match = 0.5f) { return {Mode::Blend, reference, match}; }
    static CanvasScaling expand(Vec2 reference) { return {Mode::Expand, reference}; }

    float scaleFor(Vec2 screen) const;
};

/// Draws the graphics below it, parents first and siblings in order. An overlay canvas covers the screen and owns its
/// rectangle and transform; a world canvas is placed like any object and is read from its -z side. A canvas inside
/// another takes its mode and scale from the root. Disabling one hides its graphics and leaves their objects running.
class Canvas : public Widget {
public:
    enum class Mode { Overlay, World };

    static constexpr int kOrder = kEngineOrder + 1;

    Canvas();
    Canvas(const Canvas& other);
    ~Canvas() override;

    Mode mode() const { return root()->m_settings.mode; }
    void setMode(Mode mode);

    /// Higher is drawn later and touched first; equals keep the order in which they were created.
    int sortOrder() const { return m_settings.sortOrder; }
    void setSortOrder(int order);
    /// Whether a nested canvas uses its own sort order, escaping the masks above it, or is drawn in its place.
    bool sortsItself() const { return m_settings.sortsItself; }
    void setSortsItself(bool own) { m_settings.sortsItself = own; }

    const CanvasScaling& scaling() const { return m_settings.scaling; }
    void setScaling(const CanvasScaling& scaling);
    /// Pixels a unit; 1 in the world.
    float scaleFactor() const;

    /// Whether its own graphics take pointers. On at first.
    bool touchable() const { return m_settings.touchable; }
    void setTouchable(bool touchable) { m_settings.touchable = touchable; }
    /// A screen in the world that shines by itself keeps its painted brightness under the night's grade.
    bool backlit() const { return root()->m_settings.backlit; }
    void setBacklit(bool backlit) { m_settings.backlit = backlit; }

    /// The camera through which a world canvas is touched (the main one unless set); null for an overlay.
    Ref<Camera> camera() const;
    void setCamera(Ref<Camera> camera) { m_settings.camera = camera; }

    bool isRoot() const { return root() == this; }
    Ref<Canvas> root() const;
    /// A root, or a nested overlay that sorts itself.
    bool isDrawnApart() const;
    /// From the root's space to the world, which for an overlay is the screen.
    Mat4 toWorld() const;

    static std::span<Canvas* const> enabledCanvases();
    /// Differs whenever a widget's root canvas or a root's scale may have changed since it was last read: an object
    /// gained or lost a parent or a component anywhere, a canvas's mode or scaling changed, or the screen's size.
    static uint64_t scalesVersion();
    /// The enabled canvases of that mode that are drawn apart, back to front.
    static std::vector<Ref<Canvas>> inDrawOrder(Mode mode);
    /// The same into a list kept by the caller, which allocates only while it grows: a moving finger probes every
    /// frame.
    static void inDrawOrder(Mode mode, std::vector<Ref<Canvas>>& into);

    /// Sizes an overlay to the screen. Runs by itself every frame and on a resize.
    void fitToScreen();
    ui::CanvasBatches& batches();

    void onEnable();
    void onDisable();
    void onParentChanged() {
        m_fitted.reset();
        fitToScreen();
    }

private:
    /// Where it stood before it was fitted to the screen, for when it turns out to be nested or in the world.
    struct OwnPose {
        Placement placement;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };

    struct Settings {
        Mode mode = Mode::Overlay;
        CanvasScaling scaling;
        Ref<Camera> camera;
        std::optional<OwnPose> ownPose;
        int sortOrder = 0;
        bool sortsItself = false;
        bool touchable = true;
        bool backlit = false;
    };

    /// What an overlay was last fitted for: while its world pose, the screen, the canvases' settings and its rectangle
    /// stay so, fitting it again would write nothing.
    struct Fitted {
        uint32_t version = 0;
        Vec2 screen;
        uint64_t settings = 0;
        Rect rect;
    };

    void restoreOwnPose();

    Settings m_settings;
    std::optional<Fitted> m_fitted;
    std::unique_ptr<ui::CanvasBatches> m_batches;
};

} // namespace engine
