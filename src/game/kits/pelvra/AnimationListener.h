#pragma once

#include "engine/Prelude.h"

namespace Pelvra::Player {

class HumanoidCore;
class TransformPathMaker;

/// Takes the animation events of a kit character's clips to its climb path and its core.
class AnimationListener : public Behaviour {
public:
    Ref<TransformPathMaker> pathMaker;
    Ref<HumanoidCore> humanoidCore;

    void PlayPathMaker();
    void ResetPathMaker();
    void NextClimbState();
    void Jump();
    void ResetAttackState();

    void onCreate();
    void onEnable();
    void onDisable();

private:
    void OnEvent(const std::string& name);
};

/// A component of the kit that does nothing at all.
class HumanoidController : public Behaviour {};

} // namespace Pelvra::Player
