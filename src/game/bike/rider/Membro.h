#pragma once

#include "engine/Prelude.h"

#include "engine/animation/HumanBone.h"

namespace engine {
class Animator;
}

namespace KelsaBikeIntegration {

/// An arm or a leg of a humanoid.
struct Membro {
    Ref<Transform> upper;
    Ref<Transform> lower;
    Ref<Transform> end;

    /// Empty without a humanoid.
    static Membro De(Ref<Animator> humanoide, Limb qual);
    /// Left, then right.
    static std::array<Membro, 2> Bracos(Ref<Animator> humanoide);
    static std::array<Membro, 2> Pernas(Ref<Animator> humanoide);

    explicit operator bool() const { return upper && lower && end; }
    float Comprimento() const;
    /// 1 for a goal within reach, fading to 0 at `folga` lengths beyond it.
    float Alcance(Vec3 alvo, float folga) const;
    /// Bends it so that its end moves `peso` of the way to the goal.
    void Levar(Vec3 alvo, float peso) const;
};

} // namespace KelsaBikeIntegration
