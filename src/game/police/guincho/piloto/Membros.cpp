/*
 * Bends limbs by writing world rotations straight to the bones. Mirar swings one bone towards a
 * direction; DoisOssos finds the bend with the law of cosines and calls Mirar for the upper bone,
 * then the lower. That order matters, because the second aim reads where the first one left the
 * middle joint. Cadeias gathers the bones these work on, and AcharClipe looks up a clip by its
 * exact name.
 */
#include "game/police/guincho/piloto/Membros.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorGraph.h"

namespace KelsaGuincho::Membros {

bool Cadeias(const Animator& anim, std::array<Cadeia, 4>& cadeias) {
    const auto osso = [&](HumanBone qual) { return anim.bone(qual); };
    cadeias = {Cadeia{osso(HumanBone::LeftUpperArm), osso(HumanBone::LeftLowerArm), osso(HumanBone::LeftHand)},
               Cadeia{osso(HumanBone::RightUpperArm), osso(HumanBone::RightLowerArm), osso(HumanBone::RightHand)},
               Cadeia{osso(HumanBone::LeftUpperLeg), osso(HumanBone::LeftLowerLeg), osso(HumanBone::LeftFoot)},
               Cadeia{osso(HumanBone::RightUpperLeg), osso(HumanBone::RightLowerLeg), osso(HumanBone::RightFoot)}};
    // On false the array is still filled, with null in place of the missing bones.
    return std::ranges::all_of(cadeias, [](const Cadeia& c) { return c.alto && c.baixo && c.fim; });
}

void Mirar(const Ref<Transform>& osso, const Ref<Transform>& filho, Vec3 direcao, float peso) {
    if (!osso || !filho || direcao.lengthSquared() < 1e-8f) return;
    const Vec3 agora = filho->position() - osso->position();
    if (agora.lengthSquared() < 1e-8f) return;
    // The shortest turn between the two directions, applied in world space, so the bone gains no
    // extra twist about its own length.
    const Quat giro = Quat::fromTo(agora.normalized(), direcao.normalized());
    osso->setRotation(slerp(Quat::identity(), giro, peso) * osso->rotation());
}

void DoisOssos(const Cadeia& cadeia, Vec3 alvo, Vec3 polo, float peso) {
    if (peso <= 0.001f || !cadeia.alto || !cadeia.baixo || !cadeia.fim) return;
    const Vec3 a = cadeia.alto->position();
    const Vec3 b = cadeia.baixo->position();
    const Vec3 c = cadeia.fim->position();
    const float l1 = distance(a, b);
    const float l2 = distance(b, c);
    const float d = distance(alvo, a);
    if (l1 < 1e-4f || l2 < 1e-4f || d < 1e-4f) return;
    const Vec3 dir = (alvo - a) / d;
    // Keeps the triangle solvable and the limb just short of straight: bones of 0.30 and 0.25 m
    // allow a reach from 0.051 to about 0.549 m.
    const float alcance = std::clamp(d, std::abs(l1 - l2) + 0.001f, (l1 + l2) * 0.999f);
    // The bend the pose already has wins; `polo` decides only when the middle joint is less than 1
    // cm off the line to the target.
    Vec3 dobra = projectOnPlane(b - a, dir);
    if (dobra.lengthSquared() < 1e-4f) dobra = projectOnPlane(polo, dir);
    if (dobra.lengthSquared() < 1e-8f) return;
    dobra = dobra.normalized();
    // With both bones and the reach at 0.3 m, cosA is 0.5, so the upper bone leans 60 degrees off
    // the line.
    const float cosA = std::clamp((l1 * l1 + alcance * alcance - l2 * l2) / (2 * l1 * alcance), -1.0f, 1.0f);
    const float sinA = std::sqrt(std::max(0.0f, 1 - cosA * cosA));
    Mirar(cadeia.alto, cadeia.baixo, dir * cosA + dobra * sinA, peso);
    Mirar(cadeia.baixo, cadeia.fim, (alvo - cadeia.baixo->position()).normalized(), peso);
}

Asset<AnimationClip> AcharClipe(const Ref<SceneObject>& jogador, std::string_view nome, Ref<Animator>* dono) {
    if (!jogador) return {};
    for (const Ref<Animator>& anim : jogador->getAllInChildren<Animator>(Inactive::Include)) {
        if (!anim->graph()) continue;
        for (const Asset<AnimationClip>& clipe : anim->graph()->clips()) {
            if (clipe && clipe->name() == nome) {
                if (dono) *dono = anim;
                return clipe;
            }
        }
    }
    return {};
}

} // namespace KelsaGuincho::Membros
