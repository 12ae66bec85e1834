/*
 * Finds what an AI can see: colliders within a distance, inside a view angle, with an allowed tag
 * and no obstacle before them. Setup has to come first, as it gives the AI and sizes the buffer
 * that scans write to. Update then scans at intervals and keeps the nearest living target, while
 * the IsOnView checks test a single target on demand and leave that state alone.
 */
#include "game/kits/kqo/ai/FieldOfView.h"

#include "engine/physics/Collider.h"
#include "game/kits/kqo/core/KqoCharacterController.h"
#include "game/kits/kqo/core/KqoHealth.h"
#include "game/kits/kqo/core/KqoMath.h"

#include <algorithm>

namespace Kqo::CharacterSystem::AI {

using namespace KqoTPS::KqoMath;

Vec3 FieldOfView::Center() const {
    if (Pivot) return Pivot->position();
    return _ai ? _ai->Center() : Vec3{};
}

// The pivot decides if there is one, then the point the character looks at, then the AI's own
// facing. A look-at point within 0.1 of the AI is passed over, as it gives no steady direction.
Vec3 FieldOfView::Forward() const {
    if (Pivot) return Horizontal(Pivot->forward());
    if (!_ai) return Vec3::forward();
    if (_ai->Character) {
        const Vec3 v = _ai->Character->LookAtPosition - _ai->Position();
        if (v.length() > 0.1f) return Normalized(Horizontal(v));
    }
    return _ai->Forward();
}

void FieldOfView::Setup(KqoCharacterAIBase& ai) {
    _ai = &ai;
    // One slot more than MaxDetections, with a negative setting taken as 0, so after Setup the
    // buffer is never empty.
    _detections.assign(size_t(std::max(MaxDetections, 0) + 1), nullptr);
}

void FieldOfView::Update() {
    if (!Enabled) {
        NearestColliderInView = nullptr;
        return;
    }
    _scanTimer += Time::delta();
    if (_scanTimer > RefreshRate) {
        _scanTimer = 0;
        Scan();
    }
}

bool FieldOfView::TagAllowed(const SceneObject& object) const {
    return TargetTags.empty() || std::find(TargetTags.begin(), TargetTags.end(), object.tag()) != TargetTags.end();
}

void FieldOfView::Scan() {
    NearestColliderInView = nullptr;
    if (!_ai || _detections.empty()) return;
    const Vec3 c = Center();
    const Vec3 f = Forward();
    std::fill(_detections.begin(), _detections.end(), nullptr);
    const int n = Physics::overlap(Probe::sphere(c, Distance), _detections, TargetsLayer);
    if (n < 1) return;
    const Ref<SceneObject> own = _ai->object();
    for (int i = 0; i < n; ++i) {
        Ref<Collider>& found = _detections[size_t(i)];
        if (!found) continue;
        const Ref<SceneObject> object = found->object();
        const Vec3 center = found->bounds().center;
        bool drop = object == own;
        // The tests are chained so that the raycast, the costliest, runs only for candidates that
        // passed the others.
        drop = drop || KqoTPS::KqoMath::Angle(f, center - c) > Angle;
        drop = drop || !TagAllowed(*object);
        if (!drop) {
            const std::optional<RayHit> hit = Physics::raycastBetween(c, center, ObstaclesLayer, Triggers::Ignore);
            // A ray that hits the target itself is not blocked, as the target may be on an
            // obstacle layer too.
            drop = hit && hit->collider != found;
        }
        if (drop) found = nullptr;
    }
    float best = std::numeric_limits<float>::infinity();
    for (int i = 0; i < n; ++i) {
        const Ref<Collider>& found = _detections[size_t(i)];
        if (!found) continue;
        const Ref<KqoTPS::KqoHealth> health = found->object()->get<KqoTPS::KqoHealth>();
        // The dead are passed over as nearest target but stay in _detections.
        if (health && health->IsDead()) continue;
        const float d = distance(found->bounds().center, c);
        if (d < best) {
            best = d;
            NearestColliderInView = found;
        }
    }
    // Not cleared when the target is lost, so the last place it was seen remains known.
    if (NearestColliderInView) LastColliderViewedPosition = NearestColliderInView->bounds().center;
}

// Unlike a scan, this sets no distance limit and measures the angle from the AI's own facing, not
// from the pivot or look-at point.
bool FieldOfView::IsOnView(const Ref<Collider>& collider) const {
    if (!collider || !_ai) return false;
    if (!TagAllowed(*collider->object())) return false;
    const Vec3 p = collider->bounds().center;
    const Vec3 c = Center();
    if (KqoTPS::KqoMath::Angle(_ai->Forward(), p - c) > Angle) return false;
    const std::optional<RayHit> hit = Physics::raycastBetween(c, p, ObstaclesLayer, Triggers::Ignore);
    return !hit || hit->collider == collider;
}

bool FieldOfView::IsOnView(const Ref<SceneObject>& object) const {
    if (!object || !_ai) return false;
    if (!TagAllowed(*object)) return false;
    const Vec3 p = object->transform()->position();
    const Vec3 c = Center();
    if (KqoTPS::KqoMath::Angle(_ai->Forward(), p - c) > Angle) return false;
    const std::optional<RayHit> hit = Physics::raycastBetween(c, p, ObstaclesLayer, Triggers::Ignore);
    // Hitting any collider of the object itself counts as seeing it.
    return !hit || (hit->collider && hit->collider->object() == object);
}

bool FieldOfView::IsOnView(Vec3 point) const {
    if (!_ai) return false;
    return IsOnView(Center(), _ai->Forward(), point);
}

bool FieldOfView::IsOnView(Vec3 center, Vec3 forward, Vec3 point) const {
    if (KqoTPS::KqoMath::Angle(forward, point - center) > Angle) return false;
    // A bare point has no collider to compare with, so any hit blocks the view.
    return !Physics::raycastBetween(center, point, ObstaclesLayer, Triggers::Ignore);
}

} // namespace Kqo::CharacterSystem::AI
