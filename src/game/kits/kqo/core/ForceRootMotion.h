#pragma once

#include "engine/Prelude.h"
#include "engine/animation/AnimatorGraph.h"

namespace engine {
class Animator;
}

namespace KqoTPS::CharacterBrain {
class KqoCharacterBrain;
}

namespace KqoTPS {

/// Turns root motion on while one of its states plays: a behaviour of the character's animation states. Its
/// `KqoStateBehaviours` on the animated object tells it when each state is entered, updated and left.
class ForceRootMotion {
public:
    Ref<CharacterBrain::KqoCharacterBrain> Controller;
    bool ForceRootMotionRotation = false;
    bool DisableOnEndTransition = true;

    void OnStateEnter(engine::Animator& animator);
    void OnStateUpdate(engine::Animator& animator);
    void OnStateExit(engine::Animator& animator);

private:
    bool FindController(engine::Animator& animator);
};

/// Runs the state behaviours of an animator's states: enter when a layer's state becomes one of theirs, update
/// every frame while it plays, exit when it is left.
class KqoStateBehaviours : public Behaviour {
public:
    struct Entry {
        int Layer = 0;
        AnimationId State;
        ForceRootMotion Action;
    };
    std::vector<Entry> Entries;

    void onCreate();
    void onLateUpdate();

private:
    Ref<engine::Animator> m_Animator;
    std::vector<bool> m_Inside;
};

} // namespace KqoTPS
