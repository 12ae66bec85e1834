#include "game/kits/kqo/fx/DestructibleObject.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/RigidBody.h"
#include "game/kits/kqo/core/KqoCharacterController.h"
#include "game/kits/kqo/fx/KqoSlowmotion.h"

namespace KqoTPS::DestructibleSystem {

namespace {
bool isBullet(const Ref<SceneObject>& object) {
    return object && object->tag() == "Bullet";
}
} // namespace

void DestructibleObject::onTriggerEnter(Ref<Collider> other) {
    if (other && isBullet(other->object())) startRoutine(DestroyObject());
}

void DestructibleObject::onContactBegin(const Contact& contact) {
    if (isBullet(contact.otherObject)) startRoutine(DestroyObject());
    if (!contact.otherBody) return;
    // Its speed as it came in, against ours: by the time we are told, the solver has already slowed it.
    if (contact.relativeVelocity.length() > kBreakingSpeed) startRoutine(DestroyObject());
}

void DestructibleObject::onContactStay(const Contact& contact) {
    if (isBullet(contact.otherObject)) startRoutine(DestroyObject());
}

Routine DestructibleObject::DestroyObject() {
    if (IsFractured) co_return;
    if (FracturedObject) {
        startRoutine(FractureLater(TimeToFracture));
        if (DestructionFX) {
            const Ref<SceneObject> burst =
                clone(DestructionFX.get(), transform()->position(), transform()->rotation(), this);
            // The template waits switched off.
            burst->setActive(true);
            m_Bursts.push_back(burst);
        }
    } else {
        Log::warning("There is no 'Fractured Object' linked in {}", name());
    }
    if (DoSlowmotionWhenDestroy) FX::KqoSlowmotion::DoSlowMotion(0.1f, 5);
    if (DoSlowmotionWhenPlayerIsJumping) {
        const Ref<KqoCharacterController> first = Find::first<KqoCharacterController>();
        if (first && first->IsJumping) FX::KqoSlowmotion::DoSlowMotion(0.1f, 5);
    }
    co_await endOfFrame();
}

Routine DestructibleObject::FractureLater(float delay) {
    co_await seconds(delay);
    FractureThisObject();
}

void DestructibleObject::FractureThisObject() {
    if (IsFractured) return;
    if (!FracturedObject) {
        Log::warning("There is no 'Fractured Object' linked in {}", name());
        return;
    }
    const Ref<SceneObject> broken =
        clone(FracturedObject.get(), transform()->position() + PositionOffset, transform()->rotation());
    // The pieces are cut for a crate of 1 m: a smaller or larger one breaks into pieces of its own size.
    broken->transform()->setLocalScale(transform()->worldScale());
    broken->setActive(true);
    // The intact object goes at once; its bursts stay where they are and play out, rather than going with it.
    for (const Ref<SceneObject>& burst : m_Bursts)
        if (burst) {
            burst->transform()->setParent(nullptr, Keep::World);
            destroy(burst.get(), kBurstLifeTime);
        }
    m_Bursts.clear();
    destroy(object().get(), 0.01f);
    destroy(broken.get(), TimeToDestroy);
    IsFractured = true;
}

} // namespace KqoTPS::DestructibleSystem
