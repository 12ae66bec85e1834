/*
 * Gathers the three joints of an arm or leg, measures its length and reach, and hands the bending
 * to the two-bone solver.
 */
#include "game/bike/rider/Membro.h"

#include "engine/animation/Animator.h"
#include "game/bike/rider/LqmBikeDriveSource.h"

namespace KelsaBikeIntegration {

Membro Membro::De(Ref<Animator> humanoide, Limb qual) {
    if (!humanoide) return {};
    const HumanBone raiz = upperBoneOf(qual);
    // Relies on each limb's bones being consecutive in HumanBone, from the root outwards.
    return {humanoide->bone(raiz), humanoide->bone(raiz + 1), humanoide->bone(raiz + 2)};
}

std::array<Membro, 2> Membro::Bracos(Ref<Animator> humanoide) {
    return {De(humanoide, Limb::LeftHand), De(humanoide, Limb::RightHand)};
}

std::array<Membro, 2> Membro::Pernas(Ref<Animator> humanoide) {
    return {De(humanoide, Limb::LeftFoot), De(humanoide, Limb::RightFoot)};
}

float Membro::Comprimento() const {
    return distance(upper->position(), lower->position()) + distance(lower->position(), end->position());
}

float Membro::Alcance(Vec3 alvo, float folga) const {
    const float comprimento = Comprimento();
    // Avoids dividing by zero.
    if (comprimento * folga == 0) return 1;
    return 1 - math::smooth01((distance(upper->position(), alvo) - comprimento) / (folga * comprimento));
}

void Membro::Levar(Vec3 alvo, float peso) const {
    LqmBikeDriveSource::SolveTwoBoneIK(upper, lower, end, alvo, peso);
}

} // namespace KelsaBikeIntegration
