/*
 * Keeps a joint's settings and connected body, and queues the joint with SceneLink when they
 * change. The short setters go through edit(), which alters a copy and hands it to setSettings(),
 * where values that are not finite are refused. changed() is also told whether to join the link
 * anew, which resets the pose that the limits are measured from. The derived joints start with
 * other motions locked, limited or free.
 */
#include "engine/physics/Joint.h"

#include "engine/physics/RigidBody.h"
#include "engine/physics/detail/Checks.h"
#include "engine/physics/detail/Link.h"
#include "engine/physics/detail/SceneLink.h"

namespace engine {
namespace {

using physics::SceneLink;

constexpr float kDefaultTwist = 20;
constexpr float kDefaultSwing = 40;

bool isFinite(const JointFreedom& freedom) {
    const JointDrive& drive = freedom.drive;
    // One sum stands for six tests, as any infinity or NaN in it carries through to the result.
    // The force limit is tested apart because infinity is its default.
    return std::isfinite(freedom.low + freedom.high + drive.spring + drive.damper + drive.target +
                         drive.targetVelocity) &&
           !std::isnan(drive.maxForce);
}

bool isFinite(const JointSettings& settings) {
    const Vec3 points =
        settings.anchor + settings.axis + settings.secondaryAxis + settings.connectedAnchor.value_or(Vec3());
    return points.isFinite() && std::isfinite(settings.massScale + settings.connectedMassScale) &&
           std::ranges::all_of(settings.freedoms, [](const JointFreedom& freedom) { return isFinite(freedom); });
}

// Only what places the joint counts. A new limit, drive or mass scale leaves it joined as it is,
// so its zero pose does not shift.
bool hasSameFrame(const JointSettings& one, const JointSettings& other) {
    return one.anchor == other.anchor && one.axis == other.axis && one.secondaryAxis == other.secondaryAxis &&
           one.connectedAnchor == other.connectedAnchor;
}

} // namespace

template <class Change> void Joint::edit(Change change) {
    JointSettings settings = m_settings;
    change(settings);
    setSettings(settings);
}

void Joint::changed(bool joinAnew) {
    // The flag is cleared even while the joint is disabled, when nothing is queued, so the request
    // is not lost.
    if (joinAnew && m_link) m_link->joined = false;
    if (isActiveAndEnabled()) SceneLink::instance().queue(*this);
}

void Joint::setConnectedBody(Ref<RigidBody> body) {
    if (std::exchange(m_connectedBody, body) != body) changed(true);
}

void Joint::setSettings(const JointSettings& settings) {
    if (!physics::accepts(*this, isFinite(settings), "setting")) return;
    // Compared before the old settings are overwritten, or no difference would ever be found.
    const bool joinAnew = !hasSameFrame(settings, m_settings);
    m_settings = settings;
    changed(joinAnew);
}

void Joint::setAnchor(Vec3 anchor) {
    edit([&](JointSettings& settings) { settings.anchor = anchor; });
}

void Joint::setConnectedAnchor(std::optional<Vec3> anchor) {
    edit([&](JointSettings& settings) { settings.connectedAnchor = anchor; });
}

void Joint::setAxes(Vec3 axis, Vec3 secondaryAxis) {
    edit([&](JointSettings& settings) {
        settings.axis = axis;
        settings.secondaryAxis = secondaryAxis;
    });
}

void Joint::setMotion(JointAxis axis, JointMotion motion) {
    edit([&](JointSettings& settings) { settings[axis].motion = motion; });
}

void Joint::setAllMotions(JointMotion motion) {
    edit([&](JointSettings& settings) {
        for (JointFreedom& freedom : settings.freedoms) freedom.motion = motion;
    });
}

void Joint::setLimits(JointAxis axis, float low, float high) {
    // Replaces the whole freedom but passes its present drive back in, so that a spring survives
    // new limits.
    edit([&](JointSettings& settings) { settings[axis] = {JointMotion::Limited, low, high, settings[axis].drive}; });
}

void Joint::setDrive(JointAxis axis, const JointDrive& drive) {
    edit([&](JointSettings& settings) { settings[axis].drive = drive; });
}

void Joint::setMassScales(float own, float connected) {
    edit([&](JointSettings& settings) {
        settings.massScale = own;
        settings.connectedMassScale = connected;
    });
}

void Joint::onCreate() {
    getOrAdd<RigidBody>();
}

void Joint::onEnable() {
    // Two bodies keep the pose they were joined in; a joint to the world holds on where it wakes.
    changed(m_connectedBody.id() == 0);
}

void Joint::onDisable() {
    SceneLink::instance().world().remove(SceneLink::linkOf(*this));
}

HingeJoint::HingeJoint() {
    // Each motion starts Free, so all six are locked before one is let go.
    for (JointFreedom& freedom : m_settings.freedoms) freedom.motion = JointMotion::Locked;
    m_settings[JointAxis::AboutX].motion = JointMotion::Free;
}

SwingTwistJoint::SwingTwistJoint() {
    for (JointFreedom& freedom : m_settings.freedoms) freedom.motion = JointMotion::Locked;
    m_settings[JointAxis::AboutX] = {JointMotion::Limited, -kDefaultTwist, kDefaultTwist};
    m_settings[JointAxis::AboutY] =
        m_settings[JointAxis::AboutZ] = {JointMotion::Limited, -kDefaultSwing, kDefaultSwing};
}

void SwingTwistJoint::setSwingLimits(float aboutSecondary, float aboutThird) {
    // One value serves both sides: 30 becomes the range from -30 to 30 degrees.
    setLimits(JointAxis::AboutY, -aboutSecondary, aboutSecondary);
    setLimits(JointAxis::AboutZ, -aboutThird, aboutThird);
}

} // namespace engine
