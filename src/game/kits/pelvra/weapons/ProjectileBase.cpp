#include "game/kits/pelvra/weapons/ProjectileBase.h"

#include "game/kits/pelvra/HumanoidCore.h"
#include "game/kits/pelvra/HumanoidHealth.h"
#include "game/kits/pelvra/HumanoidRagdoll.h"

namespace Pelvra::Weapon {

namespace {

// Shared by every burst: they happen one at a time on the main thread.
Static<std::array<Ref<Collider>, ProjectileBase::kMaxColliders>> s_found;

} // namespace

Ref<Transform> characterRoot(Transform& part) {
    // Characters placed under a group object in a scene still count as themselves.
    for (Transform* at = &part; at; at = at->parent().get())
        if (at->get<Player::HumanoidCore>()) return at;
    return part.root();
}

int ProjectileBase::DamageAt(int damage, float metres) {
    // A root within a metre counts as one metre away, not as a division by nothing.
    const int whole = std::isfinite(metres) ? static_cast<int>(std::min(std::abs(metres), 1e6f)) : 1;
    return damage / std::max(whole, 1);
}

void explosionPush(RigidBody& body, float force, Vec3 centre, float radius) {
    const Vec3 away = body.worldCenterOfMass() - centre;
    const float distance = away.length();
    if (!(radius > 0) || distance >= radius) return;
    const Vec3 direction = distance > 1e-4f ? away / distance : Vec3::up();
    body.addForce(direction * (force * (1 - distance / radius)), Push::Force);
}

void ProjectileBase::onCreate() {
    rb = get<RigidBody>();
}

void ProjectileBase::onStart() {
    destroy(object().get(), kLifetime);
    // After its launcher has turned it to the crosshair's point.
    if (rb && addForce == DoForce::AtStart) rb->addForce(transform()->forward() * force, Push::Acceleration);
}

void ProjectileBase::onPhysicsStep() {
    if (rb && addForce == DoForce::InPhysicsStep && !m_burst)
        rb->addForce(transform()->forward() * force, Push::Acceleration);
}

void ProjectileBase::onContactBegin(const Contact&) {
    if (m_burst) return;
    m_burst = true;
    Explode();
}

void ProjectileBase::Explode() {
    const Vec3 at = transform()->position();
    std::array<Ref<Collider>, kMaxColliders>& found = *s_found;
    const int count = Physics::overlap(Probe::sphere(at, explosionRadius), found);
    const int humanoid = Layers::find("Humanoid");
    // Those knocked down by this burst, whose limbs it flings too: the default query layers miss the bones.
    std::array<Ref<Player::HumanoidCore>, 8> toppled;
    std::size_t toppledCount = 0;
    for (int i = 0; i < count; ++i) {
        const Ref<Collider> collider = std::exchange(found[i], nullptr);
        if (!collider) continue;
        const Ref<RigidBody> body = collider->body();
        if (!body || body == rb) continue;
        if (humanoid >= 0 && collider->object()->layer() == humanoid) {
            const Ref<Transform> root = characterRoot(*collider->transform());
            if (const Ref<Player::HumanoidCore> core = root->get<Player::HumanoidCore>()) {
                // The kit's root stays where the character was put; his body is what moves.
                const Vec3 where = core->rb ? core->rb->position() : root->position();
                if (const Ref<Player::HumanoidHealth> health = root->get<Player::HumanoidHealth>())
                    health->Damage(DamageAt(damage, distance(at, where)));
                if (!core->Ragdolled()) {
                    core->ToggleRagdoll();
                    if (core->Ragdolled() && toppledCount < toppled.size()) toppled[toppledCount++] = core;
                }
            }
        }
        explosionPush(*body, explosionForce, at, explosionRadius);
    }
    for (std::size_t i = 0; i < toppledCount; ++i)
        for (const Ref<RigidBody>& bone : toppled[i]->boneRb)
            if (bone && !bone->isKinematic()) explosionPush(*bone, explosionForce, at, explosionRadius);
    if (particle) destroy(clone(particle.get(), at, Quat::identity()).get(), kEffectSeconds);
    if (trail) {
        trail->setParent(nullptr);
        destroy(trail->object().get(), kTrailSeconds);
    }
    destroy(object().get());
}

} // namespace Pelvra::Weapon
