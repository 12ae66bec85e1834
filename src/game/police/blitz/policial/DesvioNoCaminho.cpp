/*
 * Finds a clear way for a walker by sweeping a sphere at knee height along the wanted direction
 * and then along directions turned ever further aside from the list of angles. The caller keeps
 * `lado` between calls, so each walker remembers its own side.
 */
#include "game/police/blitz/policial/DesvioNoCaminho.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Queries.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/police/blitz/policial/PolicialDaBlitz.h"

namespace KelsaBlitz {
namespace {

// Shared by every walker: calls come one at a time on the main thread.
std::array<RayHit, 12> s_Toques;

bool Abaixo(const Transform& t, const Ref<Transform>& ancestral) {
    return ancestral && t.isChildOf(ancestral.get());
}

} // namespace

Vec3 DesvioNoCaminho::Direcao(Vec3 pe, Vec3 desejada, float distancia, float raio, Ref<Transform> eu,
                              Ref<Transform> ignorar, bool soEstatico, int& lado) {
    const float alcance = std::min(distancia, k_Alcance);
    if (alcance < 0.15f || desejada.lengthSquared() < 0.000001f) return desejada;
    // A zero would cancel the angle, and every try would repeat the straight direction.
    if (lado == 0) lado = 1;
    const Vec3 origem = pe + Vec3::up() * k_AlturaDoJoelho;
    if (!Fechado(origem, desejada, alcance, raio, eu, ignorar, soEstatico)) return desejada;
    for (const float angulo : k_Angulos) {
        // The remembered side is tried first at each angle, which keeps a walker from swinging
        // left and right around one obstacle. With `lado` 1, a way found at the negative angle
        // stores -1, and the next call starts there.
        for (const int sinal : {lado, -lado}) {
            const Vec3 d = Quat::angleAxis(angulo * float(sinal), Vec3::up()) * desejada;
            if (!Fechado(origem, d, alcance, raio, eu, ignorar, soEstatico)) {
                lado = sinal;
                return d;
            }
        }
    }
    // With every angle blocked the wanted direction comes back unchanged; the caller gets no sign
    // of it.
    return desejada;
}

bool DesvioNoCaminho::Fechado(Vec3 origem, Vec3 dir, float alcance, float raio, Ref<Transform> eu,
                              Ref<Transform> ignorar, bool soEstatico) {
    const int n =
        Physics::sweepAll(Probe::sphere(origem, raio), dir, s_Toques, alcance, Physics::kDefaultMask, Triggers::Ignore);
    for (int i = 0; i < n; ++i) {
        const RayHit& toque = s_Toques[size_t(i)];
        // Skips what the sphere already overlaps at the start, and surfaces tilted less than about
        // 45 degrees, which are ground rather than walls.
        if (!toque.collider || toque.distance <= 0 || toque.normal.y > 0.7f) continue;
        const Ref<RigidBody> corpo = toque.collider->body();
        if (soEstatico && corpo) continue;
        const Transform& t = *toque.collider->transform();
        if (Abaixo(t, eu) || Abaixo(t, ignorar)) continue;
        // Officers and characters with a body do not count as obstacles.
        if (corpo && (toque.collider->getInParent<PolicialDaBlitz>(Inactive::Include) ||
                      toque.collider->getInParent<onfoot::CharacterMotor>(Inactive::Include))) {
            continue;
        }
        return true;
    }
    return false;
}

} // namespace KelsaBlitz
