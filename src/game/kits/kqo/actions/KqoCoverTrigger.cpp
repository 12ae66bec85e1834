/*
 * Keeps one shared list of the enabled cover triggers and does the geometry of each. Enabling and
 * disabling edit the list, and the cover controller walks it with Contains to find where a
 * character stands. Width sets both line ends, and the closest point is taken between them.
 */
#include "game/kits/kqo/actions/KqoCoverTrigger.h"

#include "engine/physics/BoxCollider.h"
#include "game/kits/kqo/core/KqoMath.h"

#include <algorithm>

namespace KqoTPS::ActionScripts {

std::vector<KqoCoverTrigger*>& KqoCoverTrigger::Enabled() {
    static Static<std::vector<KqoCoverTrigger*>> enabled;
    return *enabled;
}

const std::vector<KqoCoverTrigger*>& KqoCoverTrigger::All() {
    return Enabled();
}

void KqoCoverTrigger::onCreate() {
    if (!Box) Box = get<engine::BoxCollider>();
    if (!Box) Log::warning("[Kqo] The cover trigger {} has no box collider: its wall line is a point", name());
}

void KqoCoverTrigger::onEnable() {
    std::vector<KqoCoverTrigger*>& enabled = Enabled();
    // A repeated enable must not list the trigger twice. Where two overlap, the controller takes
    // the one enabled first.
    if (std::find(enabled.begin(), enabled.end(), this) == enabled.end()) enabled.push_back(this);
}

void KqoCoverTrigger::onDisable() {
    std::vector<KqoCoverTrigger*>& enabled = Enabled();
    enabled.erase(std::remove(enabled.begin(), enabled.end(), this), enabled.end());
}

float KqoCoverTrigger::Width() const {
    if (!Box) return 0;
    return std::abs(Box->size().x * transform()->worldScale().x);
}

float KqoCoverTrigger::Height() const {
    return std::abs(transform()->worldScale().y);
}

Vec3 KqoCoverTrigger::LeftEnd() const {
    return transform()->position() - transform()->right() * (Width() / 2);
}

Vec3 KqoCoverTrigger::RightEnd() const {
    return transform()->position() + transform()->right() * (Width() / 2);
}

Vec3 KqoCoverTrigger::GetCoverWallClosestPoint(Vec3 characterPosition) const {
    const Vec3 left = LeftEnd(), right = RightEnd();
    const Vec3 along = right - left;
    const float length2 = along.lengthSquared();
    // A trigger without width is a single point of cover.
    if (length2 < 1e-10f || !characterPosition.isFinite()) return left;
    const float t = math::clamp01(dot(characterPosition - left, along) / length2);
    return left + along * t;
}

bool KqoCoverTrigger::Contains(Vec3 point) const {
    if (!Box || !point.isFinite()) return false;
    // In the trigger's own space a turned or scaled box is tested against its plain size; a point
    // on a face counts as inside.
    const Vec3 local = transform()->inverseTransformPoint(point) - Box->center();
    const Vec3 half = Box->size() * 0.5f;
    return std::abs(local.x) <= half.x && std::abs(local.y) <= half.y && std::abs(local.z) <= half.z;
}

} // namespace KqoTPS::ActionScripts
