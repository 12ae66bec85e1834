#pragma once

#include "engine/physics/JointSettings.h"
#include "engine/scene/Component.h"

#include <memory>

namespace engine {

class RigidBody;

namespace physics {
class Link;
class SceneLink;
} // namespace physics

/// A six-axis joint from the RigidBody on its object (added when missing) to another body or to the world. Every
/// motion starts free, and everything may be changed while it runs. Changing the connected body, an anchor or the
/// axes joins the two anew, as they then stand.
class Joint : public Component {
public:
    static constexpr int kOrder = kEngineOrder;

    /// Null is the world.
    Ref<RigidBody> connectedBody() const { return m_connectedBody; }
    void setConnectedBody(Ref<RigidBody> body);

    const JointSettings& settings() const { return m_settings; }
    void setSettings(const JointSettings& settings);

    // Short ways to change one setting.
    void setAnchor(Vec3 anchor);
    void setConnectedAnchor(std::optional<Vec3> anchor);
    void setAxes(Vec3 axis, Vec3 secondaryAxis = Vec3::up());
    JointMotion motion(JointAxis axis) const { return m_settings[axis].motion; }
    void setMotion(JointAxis axis, JointMotion motion);
    void setAllMotions(JointMotion motion);
    /// Also makes the motion Limited.
    void setLimits(JointAxis axis, float low, float high);
    void setDrive(JointAxis axis, const JointDrive& drive);
    void setMassScales(float own, float connected);

    void onCreate();
    void onEnable();
    void onDisable();

protected:
    JointSettings m_settings;

private:
    friend class physics::SceneLink;

    template <class Change> void edit(Change change);
    void changed(bool joinAnew);

    Ref<RigidBody> m_connectedBody;
    Transient<std::shared_ptr<physics::Link>> m_link;
};

/// Turns about its axis only. Limit or drive it through JointAxis::AboutX.
class HingeJoint final : public Joint {
public:
    HingeJoint();
};

/// A shoulder or a hip: twists about its axis and swings about the other two, within limits in degrees.
class SwingTwistJoint final : public Joint {
public:
    SwingTwistJoint();

    void setTwistLimits(float low, float high) { setLimits(JointAxis::AboutX, low, high); }
    /// To either side: about the secondary axis, and about the third.
    void setSwingLimits(float aboutSecondary, float aboutThird);
};

} // namespace engine
