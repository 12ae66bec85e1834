/*
 * Solves the limb as a triangle: the law of cosines places the middle joint, the root bone swings
 * it there, and the middle bone then swings the end to the reachable point.
 */
#include "game/character/limbs/DoisOssos.h"

#include <algorithm>
#include <cmath>

namespace KelsaPersonagem {

bool DoisOssos::Resolver(Transform& raiz, Transform& meio, Transform& ponta, Vec3 alvo, Vec3 polo, float peso,
                         LimitesDoAlcance limites) {
    const Quat pontaAntes = ponta.rotation();
    const Quat meioAntes = meio.rotation();
    const Vec3 s = raiz.position();
    const Vec3 t = alvo - s;
    if (t.lengthSquared() < 1e-6f) return false;
    const Vec3 e = meio.position();
    const float a = distance(e, s);
    const float b = distance(ponta.position(), e);
    if (a < kShortestVector || b < kShortestVector) return false;
    // By default, bones of 0.3 and 0.25 reach from 0.051 to 0.547. A target beyond that is only
    // pointed at, and the limb never straightens fully.
    const float l = std::clamp(t.length(), std::abs(a - b) + limites.folga, limites.alcance * (a + b));
    const Vec3 dir = t.normalized();
    // Only the part of the pole direction square to the target line sets the bend.
    Vec3 lado = (polo - s) - dir * dot(polo - s, dir);
    if (lado.lengthSquared() < 1e-6f) return false;
    lado = lado.normalized();
    const float cosA = std::clamp((a * a + l * l - b * b) / (2 * a * l), -1.0f, 1.0f);
    const float senA = std::sqrt(1 - cosA * cosA);
    const Vec3 cotovelo = s + (dir * cosA + lado * senA) * a;
    raiz.setRotation(slerp(Quat::identity(), Quat::fromTo(e - s, cotovelo - s), peso) * raiz.rotation());
    // Read again because turning the root moved this joint.
    const Vec3 e2 = meio.position();
    meio.setRotation(slerp(Quat::identity(), Quat::fromTo(ponta.position() - e2, s + dir * l - e2), peso) *
                     meio.rotation());
    if (limites.manterAPonta) ponta.setRotation(meio.rotation() * meioAntes.inverse() * pontaAntes);
    return true;
}

} // namespace KelsaPersonagem
