#include "engine/ui/pointer/HitTest.h"

#include "engine/Core.h"
#include "engine/render/Camera.h"
#include "engine/ui/draw/CanvasWalk.h"

namespace engine::ui {
namespace {

/// Finds the graphics of one canvas under a point, the topmost first.
class CanvasProbe {
public:
    CanvasProbe(Vec2 screenPoint, const Camera* camera, std::vector<UiHit>& hits)
        : m_screenPoint(screenPoint), m_camera(camera), m_hits(hits) {}

    void probe(const Canvas& canvas) {
        if (const auto state = Inherited::at(*canvas.transform()))
            probeBelow(*canvas.transform(), Parts(canvas), state->touchable, canvas);
    }

private:
    void probeBelow(const Transform& object, const Parts& parts, bool touchable, const Canvas& canvas) {
        if (isOpenAtPoint(object, parts)) {
            for (int index = object.childCount() - 1; index >= 0; --index) {
                const Transform& child = *object.children()[index];
                if (!child.object()->activeSelf()) continue;
                const Parts childParts(child);
                if (isLeftOut(childParts)) continue;
                probeBelow(child, childParts, childParts.touchableUnder(touchable),
                           childParts.canvas ? *childParts.canvas : canvas);
            }
        }
        if (touchable && canvas.touchable() && parts.graphic && parts.graphic->touchable())
            probeGraphic(*parts.graphic);
    }

    bool isOpenAtPoint(const Transform& object, const Parts& parts) const {
        const auto window = parts.window();
        if (!window) return true;
        const auto local = object.get<UiRect>()->fromScreen(m_screenPoint, m_camera);
        return local && window->contains(*local);
    }

    void probeGraphic(Graphic& graphic) {
        const auto local = graphic.uiRect()->fromScreen(m_screenPoint, m_camera);
        if (!local || !graphic.hitMargins().shrink(graphic.rect()).contains(*local) || !graphic.takesPoint(*local))
            return;
        const Vec3 point = graphic.transform()->transformPoint(Vec3(*local));
        m_hits.push_back(
            {graphic.object(), &graphic, m_camera ? distance(point, m_camera->transform()->position()) : 0});
    }

    Vec2 m_screenPoint;
    const Camera* m_camera;
    std::vector<UiHit>& m_hits;
};

float distanceFromCamera(const Canvas& canvas) {
    return distance(canvas.transform()->position(), canvas.camera()->transform()->position());
}

/// Refilled on every probe, which then allocates nothing once they have grown.
Static<std::vector<Ref<Canvas>>> s_overlays;
Static<std::vector<Ref<Canvas>>> s_inWorld;

/// The pose of each canvas in the world as the last frame showed it. A kept list, refilled every frame without
/// allocating; there are few such canvases.
Static<std::vector<std::pair<EntityId, Mat4>>> s_shown;

/// A finger lands on what the player saw. A canvas that has moved since, as one on a vehicle does in the physics steps
/// that come before the pointers, is probed at the point where the seen spot now stands.
Vec2 whereSeen(Vec2 screenPoint, const Canvas& canvas, const Camera& camera) {
    const auto shown = std::ranges::find(*s_shown, canvas.id(), &std::pair<EntityId, Mat4>::first);
    const Mat4& now = canvas.transform()->localToWorld();
    if (shown == s_shown.end() || shown->second == now) return screenPoint;
    const Mat4& then = shown->second;
    const Ray ray = camera.screenRay(screenPoint);
    const Vec3 normal = cross(then.columns[0].xyz(), then.columns[1].xyz());
    const float facing = dot(ray.direction, normal);
    if (math::abs(facing) < 1e-9f) return screenPoint;
    const float along = dot(then.position() - ray.origin, normal) / facing;
    if (along <= 0) return screenPoint;
    const Vec3 seen = camera.worldToScreen(now.transformPoint(then.inverse().transformPoint(ray.at(along))));
    return seen.isFinite() ? seen.xy() : screenPoint;
}

} // namespace

void rememberShownCanvases() {
    s_shown.clear();
    for (Canvas* canvas : Canvas::enabledCanvases())
        if (canvas->mode() == Canvas::Mode::World && canvas->isDrawnApart())
            s_shown.emplace_back(canvas->id(), canvas->transform()->localToWorld());
}

void hitTest(Vec2 screenPoint, std::vector<UiHit>& hits) {
    hits.clear();
    std::vector<Ref<Canvas>>& overlays = *s_overlays;
    Canvas::inDrawOrder(Canvas::Mode::Overlay, overlays);
    for (auto canvas = overlays.rbegin(); canvas != overlays.rend(); ++canvas)
        CanvasProbe(screenPoint, nullptr, hits).probe(**canvas);

    std::vector<Ref<Canvas>>& inWorld = *s_inWorld;
    Canvas::inDrawOrder(Canvas::Mode::World, inWorld);
    std::erase_if(inWorld, [&](const Ref<Canvas>& canvas) {
        const Ref<Camera> camera = canvas->camera();
        return !camera || !camera->seesLayer(canvas->object()->layer()) ||
               dot(camera->screenRay(screenPoint).direction, canvas->transform()->forward()) <= 0;
    });
    std::ranges::sort(inWorld, {}, [](const Ref<Canvas>& canvas) {
        return std::pair(-canvas->sortOrder(), distanceFromCamera(*canvas));
    });
    for (const Ref<Canvas>& canvas : inWorld)
        CanvasProbe(whereSeen(screenPoint, *canvas, *canvas->camera()), canvas->camera(), hits).probe(*canvas);
}

} // namespace engine::ui
