#include "framework/onfoot/camera/CharacterCamera.h"

#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "framework/onfoot/CharacterMotor.h"
#include "framework/onfoot/abilities/RideAbility.h"

namespace onfoot {
namespace {

constexpr float kSnap = -1;
constexpr float kLowestPitch = -65;
constexpr float kHighestPitch = 75;
constexpr float kRestingPitch = 9;
/// Rates a second at which the pivot catches up: slower vertically, which irons out stairs.
constexpr Vec3 kFollowRates(18, 9, 18);
constexpr float kLongestLag = 1;
constexpr float kReturnRate = 3.5f;
/// Wide enough to keep the corners of the near plane out of walls.
constexpr float kLensRadius = 0.2f;
/// Poles and trunks no wider than this pass in front of the lens instead of yanking it in.
constexpr float kThinObstacle = 0.7f;
/// Above the character's root. The eyes of one who lies on his back would look into his own chest.
constexpr float kLowestEyes = 0.5f;

float share(float rate, float delta) {
    return delta < 0 ? 1 : 1 - std::exp(-rate * delta);
}

bool isThin(const Collider& collider) {
    const Vec3 size = collider.bounds().size();
    return math::max(size.x, size.z) <= kThinObstacle;
}

} // namespace

Ref<CharacterCamera> CharacterCamera::following(const SceneEntity* character) {
    const Ref<CharacterMotor> motor = character ? character->get<CharacterMotor>() : nullptr;
    return motor ? motor->camera : nullptr;
}

void CharacterCamera::setCharacter(Ref<CharacterMotor> character) {
    if (m_character && m_character->camera == this) m_character->camera = nullptr;
    m_character = character;
    if (character) character->camera = this;
}

void CharacterCamera::onStart() {
    snap();
}

void CharacterCamera::onLateUpdate() {
    if (m_character) film(Time::delta());
}

void CharacterCamera::setView(CameraView view) {
    if (std::exchange(m_view, view) != view && m_character && isActiveAndEnabled()) film(kSnap);
}

void CharacterCamera::turn(Vec2 degrees) {
    m_yaw = math::repeat(m_yaw + degrees.x, 360);
    m_pitch = math::clamp(m_pitch - degrees.y, kLowestPitch, kHighestPitch);
}

void CharacterCamera::snap() {
    if (!m_character) return;
    m_yaw = m_lastCharacterYaw = characterYaw();
    m_pitch = isFirstPerson() ? 0 : kRestingPitch;
    film(kSnap);
}

float CharacterCamera::characterYaw() const {
    const Vec3 forward = m_character->rotation().forward();
    return std::atan2(forward.x, forward.z) * math::kRadToDeg;
}

Vec3 CharacterCamera::anchorPoint() const {
    if (anchor) return anchor->position() + m_character->rotation() * anchorOffset;
    // The view sinks with a crouching character, and stays under a low ceiling.
    const float highest = m_character->mover.height - kLensRadius;
    return m_character->transform()->pose().transformPoint(anchorOffset.withY(math::min(anchorOffset.y, highest)));
}

void CharacterCamera::followCharacterYaw() {
    const float yaw = characterYaw();
    const float turned = math::deltaAngle(m_lastCharacterYaw, yaw);
    m_lastCharacterYaw = yaw;
    if (m_view == CameraView::FreeLook)
        m_yaw = yaw + math::clamp(math::deltaAngle(yaw, m_yaw + turned), freeLookMinYaw, freeLookMaxYaw);
    else if (m_view == CameraView::FirstPerson && !m_character->isSteeredByPlayer())
        m_yaw += turned;
}

void CharacterCamera::film(float delta) {
    followCharacterYaw();
    if (isFirstPerson()) {
        const FirstPerson& view = m_view == CameraView::FreeLook ? freeLook : firstPerson;
        const Vec3 eyes = anchorPoint() + lookRotation() * view.lookOffset;
        const float height = dot(eyes - m_character->position(), m_character->up());
        transform()->setPose(eyes + m_character->up() * math::max(kLowestEyes - height, 0), lookRotation());
        setLens(view.fieldOfView, view.nearPlane);
        return;
    }
    const float lag = std::pow(1 - math::clamp01(thirdPerson.rotationSpeed), delta * 60);
    m_shownRotation = slerp(m_shownRotation, lookRotation(), delta < 0 ? 1 : 1 - lag);
    transform()->setPose(thirdPersonPosition(delta), m_shownRotation);
    setLens(thirdPerson.fieldOfView, thirdPerson.nearPlane);
}

Vec3 CharacterCamera::thirdPersonPosition(float delta) {
    const Vec3 head = anchorPoint();
    const Vec3 shares(share(kFollowRates.x, delta), share(kFollowRates.y, delta), share(kFollowRates.z, delta));
    m_pivot = head + clampLength((m_pivot - head) * (Vec3::one() - shares), kLongestLag);

    m_mountedShare = math::lerp(m_mountedShare, m_character->isActive<RideAbility>(), share(kReturnRate, delta));
    const Vec3 boom = lerp(thirdPerson.offset, thirdPerson.mountedOffset, m_mountedShare);
    // Cast from the head, which is always in the open; the lagging pivot may be round a corner.
    const Vec3 offset = m_pivot + m_shownRotation * boom - head;
    const float wanted = offset.length();
    if (wanted < kShortestVector) return head;
    const float clear = clearDistance(head, offset / wanted, wanted) / wanted;
    m_reach = math::min(clear, math::lerp(m_reach, clear, share(kReturnRate, delta)));
    return head + offset * m_reach;
}

float CharacterCamera::clearDistance(Vec3 from, Vec3 direction, float distance) const {
    std::array<RayHit, 16> hits;
    const int count = Physics::sweepAll(Probe::sphere(from, kLensRadius), direction, hits, distance, obstacleLayers,
                                        Triggers::Ignore);
    const Vec3 lens = from + direction * distance;
    for (const RayHit& hit : std::span(hits).first(count)) {
        const Collider& collider = *hit.collider;
        if (collider.transform()->isChildOf(m_character->transform())) continue;
        if (hit.body && m_character->carrier() == hit.body->transform()) continue;
        if (isThin(collider) && engine::distance(collider.closestPoint(lens), lens) > kLensRadius) continue;
        if (hit.distance > 0) return hit.distance;
        // The head grazes this one, so only a ray can tell whether it is in the way.
        if (const auto crossing = collider.raycast({from, direction}, distance))
            return math::max(crossing->distance - kLensRadius, 0);
    }
    return distance;
}

void CharacterCamera::setLens(float fieldOfView, float nearPlane) {
    const Ref<Camera> camera = get<Camera>();
    if (!camera) return;
    camera->fieldOfView = fieldOfView;
    camera->nearPlane = nearPlane;
}

} // namespace onfoot
