#pragma once

#include "framework/onfoot/Ability.h"
#include "framework/onfoot/CapsuleMover.h"

namespace engine {
class Animator;
}

namespace onfoot {

class CharacterCamera;
class CharacterInput;

/// Which way a walking character faces in third person. In first person he always faces where the camera does.
enum class Facing { Travel, Camera };

struct Placement {
    /// Cuts to the right animation and moves the camera at once.
    bool snap = true;
    bool stopAbilities = true;
};

/// Moves a character on foot and runs the `Ability` components on its object, whose origin is at the feet.
///
/// Abilities think in update. The character then moves once a frame, in the animation phase: after its model's animator
/// has moved on, so that root motion and clip times are this frame's, and before the pose is written.
class CharacterMotor : public Behaviour {
public:
    static constexpr int kOrder = -5;

    /// An ability started (true) or stopped.
    Event<Ref<Ability>, bool> abilityActiveChanged;
    /// An ability that waits for something in reach became able (true) or unable to start.
    Event<Ref<Ability>, bool> abilityAvailableChanged;
    /// The model's animator passed an event; see `moment`.
    Event<const std::string&> animationEvent;
    /// With the speed of the fall, in metres a second.
    Event<float> landed;

    /// Size, step, slope, solid layers.
    CapsuleMover mover;
    float walkSpeed = 2.2f;
    /// Metres a second squared, on the ground and in the air.
    float acceleration = 18;
    float airAcceleration = 5;
    float gravity = 20;
    Facing facing = Facing::Travel;

    bool usesGravity = true;
    bool collides = true;
    /// Whether root motion moves, and turns, the character during a scripted ability.
    bool rootMotionMoves = true;
    bool rootMotionTurns = true;

    /// Where buttons and sticks are read; may be replaced at any time.
    Ref<CharacterInput> input;
    /// The camera that walking is relative to. It sets this itself.
    Ref<CharacterCamera> camera;

    // Pose

    Vec3 position() const { return transform()->position(); }
    Quat rotation() const { return transform()->rotation(); }
    /// Puts the character somewhere at once, at rest.
    void place(Vec3 position, Quat rotation, Placement options = {});
    /// Over the last move, not counting what a platform added.
    Vec3 velocity() const { return m_velocity; }
    bool isGrounded() const { return m_grounded; }
    /// What he stands on; null in the air.
    Ref<Collider> groundCollider() const { return m_groundCollider; }
    /// Seconds since he last stood on something.
    float airTime() const { return m_airTime; }
    bool isDead() const;
    /// Leaves the ground at this speed along up.
    void launch(float speed);
    /// Also resizes the capsule collider on the object, if there is one.
    void setHeight(float height);

    /// The character turns to stand along it.
    Vec3 up() const { return mover.up; }
    void setUp(Vec3 up) { mover.up = up.normalized(); }
    Vec3 gravityDirection() const { return m_gravityDirection; }
    void setGravityDirection(Vec3 direction) { m_gravityDirection = direction.normalized(); }

    /// What carries him along: the one that was set, else the body he stands on.
    Ref<Transform> platform() const { return m_platform; }
    /// Holds until set to null.
    void setPlatform(Ref<Transform> platform);
    /// The vehicle that his object was made a child of; null when on his own.
    Ref<Transform> carrier() const { return m_carrier; }
    /// Null gives him back his own parent.
    void setCarrier(Ref<Transform> carrier);

    // Collision

    LayerMask solidLayers() const { return mover.solidLayers; }
    /// The solid colliders on his own object.
    const std::vector<Ref<Collider>>& colliders() const { return m_colliders; }
    void setCollidersEnabled(bool enabled);
    /// His own movement passes through these. Contacts in the physics are a separate matter.
    bool ignores(const Ref<Collider>& collider) const;
    void setIgnored(const Ref<Collider>& collider, bool ignored = true);

    // Control

    /// The stick: x right and y forward of the camera, at most 1 long.
    Vec2 moveInput() const { return m_moveInput; }
    void setMoveInput(Vec2 stick) { m_moveInput = clampLength(stick, 1); }
    /// The stick as a direction in the world.
    Vec3 stickDirection() const;
    /// While off, the player's input reaches neither him nor his camera.
    bool takesGameplayInput() const { return m_takesGameplayInput; }
    void setTakesGameplayInput(bool takes) { m_takesGameplayInput = takes; }
    /// `input`, unless it is disabled or gameplay input is off.
    Ref<CharacterInput> listenedInput() const;

    // The move being made, for `Ability::updateRotation` and `Ability::updatePosition` to change.

    /// In the world.
    Vec3 desiredMovement;
    /// Applied on the right of his rotation.
    Quat desiredTurn;
    /// This frame's root motion, in the world, whether or not it is used.
    Vec3 rootMotion() const { return m_rootMotion; }

    // Abilities

    /// In order of priority.
    const std::vector<Ref<Ability>>& abilities() const { return m_abilities; }
    template <class T> Ref<T> ability() const { return get<T>(); }
    template <class T> bool isActive() const {
        const Ref<T> found = get<T>();
        return found && found->isActive();
    }
    /// The foremost active ability that has an animation; null when he just stands or walks.
    Ref<Ability> animatedAbility() const;
    /// False while an ability decides where he goes and faces.
    bool isSteeredByPlayer() const;
    void stopAllAbilities();

    // The model

    /// The animator of the model on show; may be null.
    Ref<Animator> animator() const { return m_animator; }
    /// Writes the animator's parameters now, rather than with the next update.
    void refreshAnimator();
    /// Tells the abilities and listeners of an event as if the model's animator had passed it, for whoever watches
    /// the animator's states from outside its graph.
    void raiseAnimationEvent(const std::string& name) { relayAnimationEvent(name); }

    void onCreate();
    void onUpdate();
    void onLateUpdate();

private:
    friend class Ability;
    friend class CharacterModel;

    void addAbility(Ability& ability);
    void setAnimator(Ref<Animator> animator);
    void relayAnimationEvent(const std::string& name);
    /// Safe against abilities that start, stop or add others.
    template <class Action> void forActiveAbilities(Action action) const {
        for (std::size_t index = 0; index < m_abilities.size(); ++index)
            if (Ability* each = m_abilities[index]; each && each->isActive()) action(*each);
    }

    /// Does nothing the second time in a frame.
    void move(Vec3 rootTravel, Quat rootTurn);
    Control strongestControl() const;
    bool facesView() const;
    Vec3 viewForward() const;
    MoveIntent intent();
    void planWalk(const MoveIntent& wanted, float delta);
    void moveThroughWorld(float delta);
    Vec3 walk(Vec3 feet, Vec3 motion) const;
    Vec3 fall(Vec3 feet, float delta);
    void standOn(const Ground& ground);
    void leaveGround();
    void followPlatform();
    void rememberPlatform();

    std::vector<Ref<Ability>> m_abilities;
    std::vector<Ref<Collider>> m_colliders;
    Ref<Animator> m_animator;
    AbilityAnimation m_shownAnimation;

    Vec2 m_moveInput;
    bool m_takesGameplayInput = true;
    bool m_moveIsDue = false;
    Vec3 m_rootMotion;
    Vec3 m_gravityDirection = Vec3::down();
    /// Across the ground, as he means to go; `m_velocity` is what came of it.
    Vec3 m_walkVelocity;
    float m_fallSpeed = 0;
    Vec3 m_velocity;
    bool m_grounded = true;
    float m_airTime = 0;
    Ref<Collider> m_groundCollider;

    Ref<Transform> m_platform;
    bool m_platformWasSet = false;
    Pose m_poseOnPlatform;
    Ref<Transform> m_carrier;
    Ref<Transform> m_ownParent;
};

} // namespace onfoot
