/*
 * Fits overlay canvases to the window, hands world canvases to the cameras through a renderer, and
 * answers which canvas is the root and what scale it has. Enabled canvases stand in s_enabled,
 * from which the draw order is sorted. Roots are kept until the hierarchy changes, and scales
 * until the screen or g_settingsVersion does, so a change to mode or scaling must raise that
 * number before anything is fitted again. An overlay's pose from before its first fit is set aside
 * in its settings and put back once it is nested or in the world.
 */
#include "engine/ui/Canvas.h"

#include "engine/Core.h"
#include "engine/platform/Window.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/detail/KeptSearch.h"
#include "engine/ui/draw/CanvasBatches.h"

namespace engine {
namespace {

Static<std::vector<Canvas*>> s_enabled;
Static<KeptSearch<Canvas>> s_roots;

/// Grows whenever a canvas's mode or scaling changes. Never restored: a scale kept under one value must never meet it
/// again.
uint64_t g_settingsVersion = 1;

/// A root's scale for one screen size, by the root's id: every piece of the HUD asks for it every frame, and a blend
/// takes two powers.
struct KeptScale {
    EntityId root = 0;
    uint64_t settings = 0;
    Vec2 screen;
    float scale = 1;
};
// A power of two, since scaleFactor() masks the id with one less: roots 5 and 261 share slot 5 and
// merely push each other out.
constexpr size_t kKeptScales = 256;
Static<std::array<KeptScale, kKeptScales>> s_scales;

/// What `scalesVersion` was last counted for.
struct KeptScalesVersion {
    uint64_t hierarchy = 0;
    uint64_t settings = 0;
    Vec2 screen;
    uint64_t count = 0;
};
Static<KeptScalesVersion> s_scalesVersion;

/// Puts a world canvas among the things that cameras draw.
class WorldCanvasRenderer : public Renderer {
public:
    Bounds localBounds() const override {
        const Ref<UiRect> area = get<UiRect>();
        return area ? Bounds(Vec3(area->rect().center()), Vec3(area->rect().size())) : Bounds();
    }

    // A canvas that has a renderer but is now nested yields nothing here, because only a root's
    // batches are collected.
    void collectDraws(const Viewpoint&, std::vector<MeshDraw>& draws) override {
        const Ref<Canvas> canvas = get<Canvas>();
        if (canvas && canvas->isActiveAndEnabled() && canvas->isRoot()) canvas->batches().collectDraws(*canvas, draws);
    }
};

} // namespace

// For a 960x1080 screen and a 1920x1080 reference the ratios are 0.5 and 1: Expand gives 0.5,
// Shrink 1, and Blend with match 0.5 about 0.71.
float CanvasScaling::scaleFor(Vec2 screen) const {
    const Vec2 ratio = screen / reference;
    switch (mode) {
    case Mode::Blend: return std::pow(ratio.x, 1 - match) * std::pow(ratio.y, match);
    case Mode::Expand: return std::min(ratio.x, ratio.y);
    case Mode::Shrink: return std::max(ratio.x, ratio.y);
    default: return factor;
    }
}

Canvas::Canvas() = default;

// The settings carry ownPose along, so the copy of a fitted overlay still knows its pose from
// before the fit. The fit record and the batches start empty and are made anew for the copy.
Canvas::Canvas(const Canvas& other) : Widget(other), m_settings(other.m_settings) {}

// Defined here, where CanvasBatches is a complete type, as the unique_ptr needs to delete it.
Canvas::~Canvas() = default;

void Canvas::onEnable() {
    s_enabled.push_back(this);
    fitToScreen();
}

void Canvas::onDisable() {
    std::erase(s_enabled, this);
}

std::span<Canvas* const> Canvas::enabledCanvases() {
    return *s_enabled;
}

// Several changes between two calls raise the count by only one, so compare it for equality and do
// not read it as a number of changes.
uint64_t Canvas::scalesVersion() {
    KeptScalesVersion& kept = *s_scalesVersion;
    const uint64_t hierarchy = Hierarchy::version();
    const Vec2 screen = Window::size();
    if (hierarchy != kept.hierarchy || g_settingsVersion != kept.settings || screen != kept.screen)
        kept = {hierarchy, g_settingsVersion, screen, kept.count + 1};
    return kept.count;
}

std::vector<Ref<Canvas>> Canvas::inDrawOrder(Mode mode) {
    std::vector<Ref<Canvas>> sorted;
    sorted.reserve(s_enabled.size());
    inDrawOrder(mode, sorted);
    return sorted;
}

void Canvas::inDrawOrder(Mode mode, std::vector<Ref<Canvas>>& into) {
    into.clear();
    for (Canvas* canvas : s_enabled) {
        if (canvas->mode() == mode && canvas->isDrawnApart()) into.emplace_back(canvas);
    }
    // The id settles equal sort orders. s_enabled alone would not do, as a canvas switched off and
    // on again moves to its end.
    std::ranges::sort(into, {}, [](const Ref<Canvas>& canvas) { return std::pair(canvas->sortOrder(), canvas.id()); });
}

// Finds the nearest canvas above and lets that one answer in turn, so each level's answer is kept
// too. Inactive ones are included because Hierarchy::version() does not follow activity, and an
// answer that hung on it could go stale.
Ref<Canvas> Canvas::root() const {
    // Its mode, scale and camera all ask, every frame, and the search walks every ancestor.
    return s_roots.find(*this, [this] {
        const Ref<Transform> parent = transform()->parent();
        const Ref<Canvas> outer = parent ? parent->getInParent<Canvas>(Inactive::Include) : nullptr;
        return outer ? outer->root() : Ref(const_cast<Canvas*>(this));
    });
}

bool Canvas::isDrawnApart() const {
    return isRoot() || (sortsItself() && mode() == Mode::Overlay);
}

void Canvas::setMode(Mode mode) {
    m_settings.mode = mode;
    // Raised before the fit below, which would otherwise accept a fit or scale kept under the old
    // mode.
    ++g_settingsVersion;
    if (mode == Mode::Overlay) {
        destroyNow(get<WorldCanvasRenderer>());
        return fitToScreen();
    }
    restoreOwnPose();
    const auto renderer = getOrAdd<WorldCanvasRenderer>();
    renderer->setShadowMode(ShadowMode::Off);
    renderer->setSortOrder(sortOrder());
}

void Canvas::setSortOrder(int order) {
    m_settings.sortOrder = order;
    if (const auto renderer = get<WorldCanvasRenderer>()) renderer->setSortOrder(order);
}

void Canvas::setScaling(const CanvasScaling& scaling) {
    m_settings.scaling = scaling;
    ++g_settingsVersion;
    fitToScreen();
}

float Canvas::scaleFactor() const {
    const Ref<Canvas> top = root();
    const Vec2 screen = Window::size();
    KeptScale& kept = (*s_scales)[top->id() & (kKeptScales - 1)];
    if (kept.root == top->id() && kept.settings == g_settingsVersion && kept.screen == screen) return kept.scale;
    float scale = 1;
    if (top->m_settings.mode != Mode::World) {
        const float fitted = top->m_settings.scaling.scaleFor(screen);
        // A window of no size gives 0 and a zero reference gives no finite number. 1 stands in for
        // both, since fitToScreen() divides by the scale.
        scale = fitted > 0 && std::isfinite(fitted) ? fitted : 1;
    }
    kept = {top->id(), g_settingsVersion, screen, scale};
    return scale;
}

Ref<Camera> Canvas::camera() const {
    const Settings& settings = root()->m_settings;
    if (settings.mode == Mode::Overlay) return nullptr;
    return settings.camera ? settings.camera : Camera::main();
}

// Empties ownPose as it reads it, so a second call does nothing and the next fit saves the pose
// afresh.
void Canvas::restoreOwnPose() {
    if (!m_settings.ownPose) return;
    const OwnPose pose = *std::exchange(m_settings.ownPose, std::nullopt);
    transform()->setLocalPose(pose.position, pose.rotation);
    transform()->setLocalScale(pose.scale);
    uiRect()->place(pose.placement);
}

// At scale 2 on a 1920x1080 screen, a root overlay gets a 960x540 rectangle centred on its origin
// and stands at (960, 540). Each write is made only if the value differs.
void Canvas::fitToScreen() {
    if (m_settings.mode != Mode::Overlay || !isRoot()) {
        m_fitted.reset();
        return restoreOwnPose();
    }
    Transform& self = *transform();
    const Vec2 screen = Window::size();
    // Its scale is its own scaling's for this screen, which the settings' count follows.
    if (m_fitted && m_fitted->version == self.version() && m_fitted->screen == screen &&
        m_fitted->settings == g_settingsVersion && m_fitted->rect == rect())
        return;
    // Saved only while none is held, or a refit would record the fitted pose as the canvas's own.
    if (!m_settings.ownPose)
        m_settings.ownPose = {uiRect()->placement(), self.localPosition(), self.localRotation(), self.localScale()};

    const float scale = scaleFactor();
    const Vec2 size = screen / scale;
    if (rect() != Rect(size * -0.5f, size)) uiRect()->place(Placement::centered({}, size));

    // Wherever its parent stands, the canvas's world is the screen.
    const Vec3 centre(screen / 2);
    // Divides the parent's scale out: under a parent scaled by 2, a factor of 1 becomes 0.5
    // locally. A parent scaled to zero gives no finite result, and the old scale stays.
    const Vec3 localScale = Vec3::one() * scale / (self.parent() ? self.parent()->worldScale() : Vec3::one());
    if (self.position() != centre || self.rotation() != Quat::identity()) self.setPose(centre, Quat::identity());
    if (localScale.isFinite() && self.localScale() != localScale) self.setLocalScale(localScale);
    // Taken after the writes, which can themselves change the version and rectangle; earlier
    // values would fail the next call's check.
    m_fitted = Fitted{self.version(), screen, g_settingsVersion, rect()};
}

// For an overlay this comes from the window and not the transform: at scale 2 on 1920x1080, the
// point (10, 0) lands on (980, 540). The zero flattens depth.
Mat4 Canvas::toWorld() const {
    if (mode() == Mode::World) return root()->transform()->localToWorld();
    return Mat4::trs(Vec3(Window::size() / 2), Quat::identity(), {scaleFactor(), scaleFactor(), 0});
}

ui::CanvasBatches& Canvas::batches() {
    if (!m_batches) m_batches = std::make_unique<ui::CanvasBatches>();
    return *m_batches;
}

} // namespace engine
