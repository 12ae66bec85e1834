#pragma once

#include "engine/Prelude.h"

namespace onfoot {

class CharacterMotor;

enum class CameraView {
    ThirdPerson,
    FirstPerson, ///< The character turns with the view.
    FreeLook     ///< First person, turning against the character within limits, as a rider's head does.
};

/// Films a character from the camera on its own object, in late update. Disable it to give the camera to something
/// else.
class CharacterCamera : public Behaviour {
public:
    /// After the character has moved, and before a `CameraBrain`.
    static constexpr int kOrder = 80;

    struct ThirdPerson {
        /// From the anchor point, in the view's axes.
        Vec3 offset{0, 0.1f, -3.4f};
        /// The same on an animal, to keep all of it in the picture.
        Vec3 mountedOffset{0, -0.7f, -5.4f};
        float fieldOfView = 60;
        float nearPlane = 0.1f;
        /// The share of a turn that is made in a sixtieth of a second; 1 has no lag.
        float rotationSpeed = 0.6f;
    };

    struct FirstPerson {
        /// From the anchor point to the lens, in the view's axes.
        Vec3 lookOffset{0, 0.08f, 0.16f};
        float fieldOfView = 70;
        float nearPlane = 0.05f;
    };

    ThirdPerson thirdPerson;
    FirstPerson firstPerson;
    FirstPerson freeLook;
    /// Degrees left (negative) and right of the character in free look.
    float freeLookMinYaw = -90;
    float freeLookMaxYaw = 90;
    /// The view that `setFirstPerson(true)` gives.
    CameraView firstPersonView = CameraView::FirstPerson;

    /// The camera turns about this object, or the character when null, plus `anchorOffset` in the character's axes.
    Ref<Transform> anchor;
    Vec3 anchorOffset{0, 1.65f, 0};
    /// What the third-person camera stays out of.
    LayerMask obstacleLayers = Layers::bit(0);

    /// The camera of a character, given by its object or any component; enabled or not.
    static Ref<CharacterCamera> following(const SceneEntity* character);

    Ref<CharacterMotor> character() const { return m_character; }
    void setCharacter(Ref<CharacterMotor> character);

    CameraView view() const { return m_view; }
    /// At once, keeping the direction looked in.
    void setView(CameraView view);
    bool isFirstPerson() const { return m_view != CameraView::ThirdPerson; }
    void setFirstPerson(bool first) { setView(first ? firstPersonView : CameraView::ThirdPerson); }

    /// The way the player looks, level; and with its pitch.
    Quat heading() const { return Quat::angleAxis(m_yaw, Vec3::up()); }
    Quat lookRotation() const { return Quat::euler(m_pitch, m_yaw, 0); }
    /// Degrees right and up.
    void turn(Vec2 degrees);
    /// Puts the camera in its place at once, looking the way the character faces.
    void snap();

    void onStart();
    void onLateUpdate();

private:
    Vec3 anchorPoint() const;
    float characterYaw() const;
    void film(float delta);
    void followCharacterYaw();
    Vec3 thirdPersonPosition(float delta);
    float clearDistance(Vec3 from, Vec3 direction, float distance) const;
    void setLens(float fieldOfView, float nearPlane);

    Ref<CharacterMotor> m_character;
    CameraView m_view = CameraView::ThirdPerson;
    float m_yaw = 0;
    float m_pitch = 0;
    float m_lastCharacterYaw = 0;
    Quat m_shownRotation;
    Vec3 m_pivot;
    /// The share of the third-person offset that walls leave.
    float m_reach = 1;
    float m_mountedShare = 0;
};

} // namespace onfoot
