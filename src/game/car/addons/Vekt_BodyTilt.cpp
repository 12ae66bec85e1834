#include "game/car/addons/Vekt_BodyTilt.h"

#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/damage/Vekt_DetachablePart.h"
#include "game/car/settings/Vekt_Settings.h"
#include "game/car/util/CarMath.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

namespace {

/// Degrees of lean for each rad/s, before the multipliers.
constexpr float kPitchGain = 3.5f, kRollGain = 0.75f;

/// Null for a kind of collider that is not known here.
Ref<Collider> copyShape(const Collider& source, SceneObject& holder) {
    if (const auto* box = dynamic_cast<const BoxCollider*>(&source)) {
        const Ref<BoxCollider> copy = holder.add<BoxCollider>();
        copy->setCenter(box->center());
        copy->setSize(box->size());
        return copy;
    }
    if (const auto* sphere = dynamic_cast<const SphereCollider*>(&source)) {
        const Ref<SphereCollider> copy = holder.add<SphereCollider>();
        copy->setCenter(sphere->center());
        copy->setRadius(sphere->radius());
        return copy;
    }
    if (const auto* capsule = dynamic_cast<const CapsuleCollider*>(&source)) {
        const Ref<CapsuleCollider> copy = holder.add<CapsuleCollider>();
        copy->setCenter(capsule->center());
        copy->setRadius(capsule->radius());
        copy->setHeight(capsule->height());
        copy->setAxis(capsule->axis());
        return copy;
    }
    if (const auto* mesh = dynamic_cast<const MeshCollider*>(&source)) {
        const Ref<MeshCollider> copy = holder.add<MeshCollider>();
        copy->setConvex(mesh->isConvex());
        copy->setMesh(mesh->mesh());
        return copy;
    }
    return nullptr;
}

void moveCollider(Collider& source, const SceneObject& group) {
    const Ref<SceneObject> holder = SceneObject::create(source.name() + "_Collider", &group);
    holder->transform()->setPose(source.transform()->position(), source.transform()->rotation());
    holder->transform()->setLocalScale(source.transform()->worldScale());
    if (const Ref<Collider> copy = copyShape(source, *holder)) {
        copy->setTrigger(source.isTrigger());
        copy->setMaterial(source.material());
    } else {
        Log::warning("[CarTilt] Unsupported collider type '{}' on '{}'. It will be destroyed.", source.typeName(),
                     source.name());
    }
    destroy(&source);
}

template <class Part> void putOnLayer(const SceneEntity& root, const std::string& layer) {
    for (const Ref<Part>& part : root.getAllInChildren<Part>(Inactive::Include))
        part->object()->setLayerRecursively(Layers::find(layer));
}

} // namespace

Ref<Transform> Vekt_BodyTilt::_tiltRoot() {
    if (!_tiltRootInstance) _tiltRootInstance = SceneObject::create("TiltRoot", this)->transform();
    return _tiltRootInstance;
}

void Vekt_BodyTilt::onStart() {
    std::erase(tiltTargets, nullptr);
    for (const Ref<Transform>& target : tiltTargets) target->setParent(_tiltRoot());
    TransferCollidersFromTiltTargets();
    SetLayers();
}

void Vekt_BodyTilt::TransferCollidersFromTiltTargets() {
    const Ref<RigidBody> carBody = getInParent<RigidBody>(Inactive::Include);
    for (const Ref<Transform>& target : tiltTargets) {
        if (!target) continue;
        const Ref<SceneObject> group = SceneObject::create(target->name() + "_Colliders", this);
        for (const Ref<Collider>& collider : target->getAllInChildren<Collider>(Inactive::Include))
            if (collider->getInParent<RigidBody>(Inactive::Include) == carBody) moveCollider(*collider, *group);
    }
}

void Vekt_BodyTilt::SetLayers() {
    const Asset<Vekt_Settings>& settings = VektSettings();
    if (!settings) return;
    if (!settings->VektLayer.empty()) object()->setLayerRecursively(Layers::find(settings->VektLayer));
    if (!settings->VektWheelColliderLayer.empty())
        putOnLayer<Vekt_WheelCollider>(*this, settings->VektWheelColliderLayer);
    if (!settings->VektDetachablePartLayer.empty())
        putOnLayer<Vekt_DetachablePart>(*this, settings->VektDetachablePartLayer);
}

void Vekt_BodyTilt::onUpdate() {
    constexpr float kUnseenDegrees = 0.001f;
    const Ref<RigidBody> body = CarController() ? CarController()->Rigid() : nullptr;
    if (!body) return;
    const Vec3 spin = transform()->inverseTransformDirection(body->angularVelocity());
    // Only reversing flips the roll; a car spinning on the spot still leans.
    const float way = dot(body->velocity(), body->transform()->forward()) < 0 ? -1.0f : 1.0f;
    const Vec3 target{math::clamp(spin.x * forwardTiltMultiplier * kPitchGain, -maxTiltAngle / 2, maxTiltAngle / 2), 0,
                      math::clamp(spin.y * sidewaysTiltMultiplier * kRollGain * way, -maxTiltAngle, maxTiltAngle)};
    if (distance(target, _currentTiltEuler) < kUnseenDegrees) return; // A parked car's parts are left unmoved.
    carMath::approach(_currentTiltEuler, target, tiltSmoothSpeed > 0 ? Time::delta() * tiltSmoothSpeed : 1);
    _tiltRoot()->setLocalEulerAngles(_currentTiltEuler);
}
