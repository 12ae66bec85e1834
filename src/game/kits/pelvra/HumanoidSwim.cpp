/*
 * Detects water above the character on each physics step and makes him swim in it. onPhysicsStep
 * sets isSwimming, the core's gravity switch, the animator flag, the target capsule height and the
 * buoyancy force. onUpdate then reads isSwimming to drive the horizontal speed.
 */
#include "game/kits/pelvra/HumanoidSwim.h"

#include "game/kits/pelvra/AnimatorIds.h"
#include "game/kits/pelvra/HumanoidCore.h"
#include "game/kits/pelvra/KitMath.h"

namespace Pelvra::Player {

void HumanoidSwim::onCreate() {
    humanoidCore = get<HumanoidCore>();
    if (humanoidCore && humanoidCore->playerAnimator)
        if (const Ref<CapsuleCollider> capsule = humanoidCore->playerAnimator->get<CapsuleCollider>())
            normalHeight = capsule->height();
    currentHeight = normalHeight;
    if (!humanoidCore || !humanoidCore->playerAnimator)
        Log::warning("[Pelvra.Player.HumanoidSwim] {} has no HumanoidCore with an animator beside it: it never swims",
                     object()->name());
}

void HumanoidSwim::onUpdate() {
    if (!isSwimming || !humanoidCore || !humanoidCore->rb || humanoidCore->rb->isKinematic()) return;
    const Vec3 n = humanoidCore->moveAxis.normalized();
    const float s = humanoidCore->isRunning ? fastSpeed : normalSpeed;
    RigidBody& body = *humanoidCore->rb;
    // The vertical speed is kept, so buoyancy still decides rise and fall.
    body.setVelocity({s * n.x, body.velocity().y, s * n.z});
}

void HumanoidSwim::onPhysicsStep() {
    if (!humanoidCore || !humanoidCore->playerAnimator) return;
    const Ref<Transform> model = humanoidCore->playerAnimator->transform();
    // Runs before the water test, so it eases toward the height chosen on the previous step.
    if (const Ref<CapsuleCollider>& capsule = humanoidCore->capsuleCollider)
        capsule->setHeight(approach(capsule->height(), currentHeight, 5));

    isSwimming = false;
    currentHeight = normalHeight;
    const std::optional<RayHit> hit =
        Physics::raycast(model->position() + Vec3::up() * heightFromGroundRaycast, Vec3::down(),
                         heightFromGroundRaycast + raycastDownDistance, waterLayerMasker);
    // The ray starts 5 units up by default, so a distance under 3.75 means a surface more than
    // 1.25 above the model's origin.
    if (hit && hit->collider && hit->collider->object()->layer() == Layers::find("Water") && hit->distance < 3.75f) {
        isSwimming = true;
        currentHeight = swimHeight;
    }
    humanoidCore->playerFeatures.useGravity = !isSwimming;
    humanoidCore->playerAnimator->setBool(anim::kSwimming, isSwimming);

    const Ref<RigidBody>& body = humanoidCore->rb;
    // A floatHeight of 0, the default, means no buoyancy and also keeps the division below from
    // dividing by zero.
    if (!isSwimming || !body || body->isKinematic() || floatHeight <= 0) return;
    const Vec3 p = model->position();
    const Vec3 o = model->rotation() * buoyancyCentreOffset;
    // 1 at the water level, falling to 0 at floatHeight above it: with level 0 and floatHeight 2,
    // a point at y = 1 gives 0.5 and one at y = -1 gives 1.5.
    float k = 1 - (p.y + o.y - waterLevel) / floatHeight;
    if (k <= 0) return;
    // Rising weakens the lift and sinking strengthens it, which damps the bobbing.
    k -= body->velocity().y * bounceDamp;
    body->addForceAt(-Physics::gravity() * k, p + o, Push::Force);
}

} // namespace Pelvra::Player
