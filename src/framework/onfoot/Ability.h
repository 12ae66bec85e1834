#pragma once

#include "engine/Prelude.h"
#include "framework/onfoot/AnimationNames.h"

namespace onfoot {

class ApproachPoint;
class CharacterMotor;

/// How much of the character's movement an active ability takes.
enum class Control {
    Free,    ///< He walks as usual.
    Rooted,  ///< He cannot walk, but falls and collides.
    Scripted ///< No walking, gravity or collision: only root motion and the ability move him.
};

/// How the character means to walk this frame.
struct MoveIntent {
    /// In the world, at most 1 long.
    Vec3 direction;
    float speed = 0;
    /// The way to turn to; null keeps his heading.
    Vec3 facing;
};

enum class StartMode { Manual, Automatic, OnPress, WhileHeld };
enum class StopMode { Manual, OnPress, OnRelease };

struct StartOptions {
    bool ignorePriority = false;
    /// Does not ask `canStart`.
    bool skipCheck = false;
    /// Starts where he stands, without walking to an approach point.
    bool skipApproach = false;
};

/// Priorities of the stock abilities; the lower wins.
namespace ability_priority {
enum : int { kDeath, kKnockdown, kDrive, kRide, kMoveTowards, kJump, kFall, kCrouch, kRun };
}

/// Something a character does, as a component beside its `CharacterMotor`. Only one ability that is not concurrent is
/// active at a time: starting it stops one of lower priority, and is refused by one of higher. Any active ability may
/// also block others. Disabling an ability stops it. A subclass that declares a create or disable hook calls the one
/// here.
class Ability : public Behaviour {
public:
    StartMode startMode = StartMode::Manual;
    StopMode stopMode = StopMode::Manual;
    /// The input that the modes listen to.
    std::string button;

    bool isActive() const { return m_active; }
    /// Seconds since it started.
    float activeTime() const { return Time::now() - m_startedAt; }
    CharacterMotor& motor() const;

    /// True when it started, and also when the character set off for its approach point and will start it there.
    bool tryStart(StartOptions options = {});
    /// Asks it to stop. False when it refuses, or needs time and will stop by itself.
    bool tryStop();
    void forceStop();

    virtual int priority() const = 0;
    virtual bool isConcurrent() const { return false; }
    virtual Control control() const { return Control::Free; }
    virtual AbilityAnimation animation() const { return {}; }
    virtual float animationBlend() const { return 0; }

    // Starting, in the order asked.

    virtual bool canStart() { return true; }
    /// While active: whether `other` may not start.
    virtual bool blocks(const Ability& other) const { return false; }
    /// The character must stand on one of these first.
    virtual std::vector<Ref<ApproachPoint>> approachPoints() { return {}; }
    /// The last chance to refuse.
    virtual bool willStart() { return true; }

    void onCreate();
    void onDisable() { forceStop(); }

protected:
    virtual void started() {}
    virtual void updateActive() {}
    virtual void updateInactive() {}
    virtual void steer(MoveIntent& intent) {}
    /// May change the motor's `desiredTurn`, and then its `desiredMovement`.
    virtual void updateRotation() {}
    virtual void updatePosition() {}
    virtual void animationEvent(const std::string& name) {}
    /// Called by `tryStop` before it asks `canStop`.
    virtual void stopRequested() {}
    virtual bool canStop() const { return true; }
    /// It is already inactive.
    virtual void stopped() {}

private:
    friend class CharacterMotor;

    void think();
    bool isRefused(bool ignorePriority) const;
    void activate();

    mutable Ref<CharacterMotor> m_motor;
    bool m_active = false;
    float m_startedAt = 0;
};

} // namespace onfoot
