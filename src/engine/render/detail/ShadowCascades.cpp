#include "engine/render/detail/ShadowCascades.h"

#include "engine/render/Quality.h"

namespace engine {
namespace {

/// Where each cascade ends, as a share of the shadow distance, by the number of cascades.
constexpr float kSplits[ShadowCascades::kMost][ShadowCascades::kMost] = {
    {1}, {0.22f, 1}, {0.1f, 0.33f, 1}, {0.055f, 0.16f, 0.42f, 1}};
/// How far towards the sun a hill or a tower may stand and still cast, in metres.
constexpr float kCasterReach = 300;
/// Kept clear at a tile's edge for the filter.
constexpr float kBorderTexels = 6;
constexpr float kSmallestCasterTexels = 4;
constexpr float kFadeShare = 0.15f;
/// The field of view breathes with speed; the cascades only follow it in steps of this many degrees.
constexpr float kAngleStep = 6;
/// How far the sun may move while the far cascade is held: a quarter of a degree.
constexpr float kHeldSunCosine = 0.99999f;

/// What the view sees from `nearer` to the shadows' reach: all that can read a cascade, since whatever is nearer lies
/// within the finer cascades' squares, which hold every point of the view up to their own reach.
Mat4 receiversBeyond(const View& view, CameraSettings within, float nearer, const Mat4& all) {
    if (nearer <= within.nearPlane) return all;
    within.nearPlane = std::min(nearer, within.farPlane - 0.01f);
    return View::projectionOf(within, view.aspect) * view.worldToView;
}

} // namespace

ShadowCascades::ShadowCascades(const View& view, const QualityLevel& quality, ViewUniforms& uniforms, Held* held)
    : m_count(std::clamp(quality.shadowCascades, 1, kMost)), m_atlasSize(std::clamp(quality.shadowMapSize, 128, 4096)) {
    const float distance = std::min(quality.shadowDistance, view.settings.farPlane);
    const Vec3 shining = -uniforms.sunDirection.xyz();
    m_holds = held && m_count > 1;
    if (m_holds && keeps(*held, view, distance, shining)) {
        m_nearest = held->nearest;
        m_farthest = held->farthest;
        ++held->age;
    } else {
        fitDepth(shining, view.eye.position, distance + (m_holds ? kHeldSlack : 0));
        m_redraws = m_holds;
        if (m_holds)
            *held = {.worldToSun = m_worldToSun,
                     .nearest = m_nearest,
                     .farthest = m_farthest,
                     .square = squareAround(view, distance, kHeldSlack),
                     .shining = shining,
                     .eye = view.eye.position,
                     .distance = distance,
                     .count = m_count,
                     .tileSize = tileSize(),
                     .valid = true};
    }
    describeDepth(distance, uniforms);
    uniforms.cascadeReach = {-1, -1, -1, -1};

    // What the view sees within the shadows' reach: nothing else is shaded by them.
    CameraSettings within = view.settings;
    within.farPlane = std::max(distance, within.nearPlane + 0.01f);
    const Mat4 toReceivers = View::projectionOf(within, view.aspect) * view.worldToView;
    const Mat4 fromReceivers = toReceivers.inverse();
    float floor = math::kInfinity;
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 clip(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
        floor = std::min(floor, fromReceivers.projectPoint(clip).y);
    }

    Square previous;
    float nearer = within.nearPlane;
    for (int index = 0; index < m_count; ++index) {
        const float reach = distance * kSplits[m_count - 1][index];
        const bool far = index == m_count - 1;
        const Square square = m_holds && far ? held->square : squareAround(view, reach);
        const float texel = 2 * square.halfSize / tileSize();
        Cascade& cascade = m_cascades[index];
        cascade.viewProjection = projectionOnto(square);
        cascade.volume = {Frustum(cascade.viewProjection),
                          true,
                          {},
                          math::square(kSmallestCasterTexels * texel),
                          Frustum(receiversBeyond(view, within, nearer, toReceivers)),
                          -uniforms.sunDirection.xyz(),
                          floor,
                          kCasterReach};
        previous.halfSize -= 2 * kBorderTexels * texel;
        if (previous.halfSize > 0) cascade.volume.covered = Frustum(projectionOnto(previous));
        if (m_redraws && far) {
            // Held, the finer square moves on and the view turns, so this takes in what may cast then.
            m_lasting = cascade.volume;
            m_lasting.receivers.reset();
            m_lasting.covered.reset();
            previous.halfSize -= 2 * kHeldSlack;
            if (previous.halfSize > 0) m_lasting.covered = Frustum(projectionOnto(previous));
        }
        cascade.tileX = index % 2 * tileSize();
        cascade.tileY = index / 2 * tileSize();
        describe(index, square, uniforms);
        previous = square;
        nearer = std::max(reach, within.nearPlane);
    }
}

/// Whether the held square still holds all that the view sees within the shadows' reach, in the held sun's frame,
/// which it then takes.
bool ShadowCascades::keeps(const Held& held, const View& view, float distance, Vec3 shining) {
    if (!held.valid || held.tileSize != tileSize() || held.count != m_count || held.distance != distance ||
        held.age + 1 >= kHeldFrames || dot(held.shining, shining) < kHeldSunCosine ||
        (view.eye.position - held.eye).lengthSquared() > math::square(kHeldSlack))
        return false;
    m_worldToSun = held.worldToSun;
    const Square needed = squareAround(view, distance);
    const Vec2 shift = needed.center - held.square.center;
    return std::max(std::abs(shift.x), std::abs(shift.y)) + needed.halfSize <= held.square.halfSize;
}

void ShadowCascades::fitDepth(Vec3 shining, Vec3 eye, float distance) {
    // The sun circles about a level axis, so the frame never has to flip on its way over the zenith.
    m_worldToSun = Mat4::rotate(Quat::fromTo(Vec3::down(), shining) * Quat::euler(90, 0, 0)).transposed();
    const float eyeDepth = m_worldToSun.transformPoint(eye).z;
    m_nearest = eyeDepth - distance - kCasterReach;
    m_farthest = eyeDepth + distance;
}

void ShadowCascades::describeDepth(float distance, ViewUniforms& uniforms) const {
    const float depthPerMetre = 1 / (m_farthest - m_nearest);
    uniforms.shadowSpace = Mat4::scale({1, 1, depthPerMetre}) * Mat4::translate({0, 0, -m_nearest}) * m_worldToSun;
    uniforms.shadow = Vec4(m_atlasSize, -1 / (distance * kFadeShare), 1 / kFadeShare, depthPerMetre);
}

/// Around the smallest sphere that holds all that the view sees within `distance`.
/// Wider by `margin` on every side.
ShadowCascades::Square ShadowCascades::squareAround(const View& view, float distance, float margin) const {
    // A shifted lens reaches further off its axis on the shifted side.
    const Vec2 lens = view.settings.orthographic ? Vec2() : view.settings.lensShift;
    const Vec2 shift{std::abs(lens.x), std::abs(lens.y)};
    const float diagonal = std::hypot(1.0f + shift.y, view.aspect * (1.0f + shift.x));
    float ahead = distance / 2;
    float radius = std::hypot(ahead, view.settings.orthographicSize * diagonal);
    if (!view.settings.orthographic) {
        const float spread = math::atan2Deg(math::tanDeg(view.settings.fieldOfView / 2) * diagonal, 1);
        const float angle = std::ceil(spread / kAngleStep) * kAngleStep;
        ahead = angle > 45 ? distance * math::cosDeg(angle) : distance / (2 * math::cosDeg(angle));
        radius = angle > 45 ? distance * math::sinDeg(angle) : ahead;
    }
    const float halfSize = radius / (1 - 2 * (kBorderTexels + 1) / tileSize()) + margin;
    const float texel = 2 * halfSize / tileSize();
    const Vec3 center = m_worldToSun.transformPoint(view.eye.position + view.eye.forward * ahead);
    return {Vec2(std::floor(center.x / texel), std::floor(center.y / texel)) * texel, halfSize};
}

Mat4 ShadowCascades::projectionOnto(const Square& square) const {
    const Vec2 low = square.center - Vec2::one() * square.halfSize;
    const Vec2 high = square.center + Vec2::one() * square.halfSize;
    return Mat4::orthographic(low.x, high.x, low.y, high.y, m_nearest, m_farthest) * m_worldToSun;
}

void ShadowCascades::describe(int index, const Square& square, ViewUniforms& uniforms) const {
    const float texel = 2 * square.halfSize / tileSize();
    const float scale = 1 / (texel * m_atlasSize);
    const Cascade& cascade = m_cascades[index];
    const Vec2 tileCenter =
        (Vec2(cascade.tileX, cascade.tileY) + Vec2::one() * (tileSize() / 2.0f)) / float(m_atlasSize);
    const Vec2 offset = tileCenter - square.center * scale;
    uniforms.cascadeTiles.columns[index] = {offset.x, offset.y, scale, texel};
    uniforms.cascadeX[index] = square.center.x;
    uniforms.cascadeY[index] = square.center.y;
    uniforms.cascadeReach[index] = square.halfSize - kBorderTexels * texel;
}

} // namespace engine
