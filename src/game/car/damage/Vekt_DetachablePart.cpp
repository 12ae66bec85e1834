/*
 * Carries a body panel from locked to loose to broken off, and back again on repair. onCreate
 * moves the panel's origin onto the joint's anchor, stores the joint's settings and then may lock
 * it; loosening and repair both read that stored copy. OnCollision and RestoreState change
 * strength and leave the outcome to CheckJoint, which compares it with the two thresholds. Once
 * broken is set, hits and checks return at once until OnRepair clears it.
 */
#include "game/car/damage/Vekt_DetachablePart.h"

#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/physics/RigidBody.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/Vekt_Events.h"
#include "game/car/addons/Vekt_BodyTilt.h"
#include "game/car/addons/Vekt_OtherAddons.h"
#include "game/car/damage/Vekt_PartConstraint.h"
#include "game/car/settings/Vekt_Settings.h"

const std::map<Vekt_DetachablePart::DetachablePartType, float>& Vekt_DetachablePart::damageMultipliers() {
    static const std::map<DetachablePartType, float> multipliers{
        {DetachablePartType::Hood, 1},        {DetachablePartType::Trunk, 1.2f},    {DetachablePartType::Door, 0.8f},
        {DetachablePartType::Bumper_F, 1.5f}, {DetachablePartType::Bumper_R, 1.5f}, {DetachablePartType::Other, 1}};
    return multipliers;
}

Ref<engine::Joint> Vekt_DetachablePart::Joint() {
    if (!joint) joint = get<engine::Joint>();
    return joint;
}

Ref<RigidBody> Vekt_DetachablePart::Rigid() {
    if (!rigid) rigid = get<RigidBody>();
    return rigid;
}

void Vekt_DetachablePart::onCreate() {
    Vekt_Component::onCreate();
    if (!Joint()) {
        Log::warning("Configurable Joint not found for {}!", name());
        setEnabled(false);
        return;
    }
    if (m_created) return;
    m_created = true;
    CreatePivot();
    orgStrength = strength;
    const Asset<Vekt_Settings> settings = Vekt_Settings::Instance();
    partColliders = getAllInChildren<Collider>(Inactive::Include);
    if (settings)
        for (const Ref<Collider>& collider : partColliders)
            collider->setExcludedLayers(collider->excludedLayers() | Layers::bit(Layers::find(settings->VektLayer)));
    // The body takes its centre of mass in the part's own space, so the marker is converted only
    // after CreatePivot has moved that space's origin.
    if (COM && Rigid()) Rigid()->setCenterOfMass(transform()->inverseTransformPoint(COM->position()));
    // Sits between CreatePivot and LockPart so that the stored copy has the new anchor and the
    // joint's motions from before locking.
    GetJointProperties();
    if (lockAtStart) Vekt_Joint::LockPart(*Joint());
    if (settings) {
        const int layer = Layers::find(settings->VektDetachablePartLayer);
        if (layer >= 0) {
            object()->setLayer(layer);
            for (const Ref<Transform>& below : getAllInChildren<Transform>(Inactive::Include))
                below->object()->setLayer(layer);
        }
    }
}

void Vekt_DetachablePart::CreatePivot() {
    // Moves the part's origin onto the joint's anchor, leaving its children where they are.
    const Ref<SceneObject> holder = SceneObject::create("TempContainerForRepivot");
    std::vector<Ref<Transform>> moved;
    // Walks a copy of the child list, since setParent takes children out of the real one during
    // the loop.
    for (const Ref<Transform>& child : transform()->childrenCopy())
        if (child->object()->activeSelf()) {
            child->setParent(holder->transform(), Keep::World);
            moved.push_back(child);
        }
    // The anchor is in the part's space. For an unrotated, unscaled part at (1, 0, 0) with anchor
    // (0, 0.5, 0), the origin goes to (1, 0.5, 0).
    transform()->setPosition(transform()->transformPoint(Joint()->settings().anchor));
    for (const Ref<Transform>& child : moved) child->setParent(transform(), Keep::World);
    destroyNow(holder.get());
    JointSettings settings = Joint()->settings();
    // With the origin on the old anchor point, a zero anchor names the same place in the world.
    settings.anchor = {};
    settings.connectedAnchor.reset();
    Joint()->setSettings(settings);

    // The body tilt leans what is drawn of the car; the panel, with a body of its own, leans with it.
    const Ref<Vekt_CarController> car = CarController();
    const Ref<Vekt_OtherAddons> addons = car ? car->OtherAddonsManager() : nullptr;
    if (const Ref<Vekt_BodyTilt> tilt = addons ? addons->BodyTilt() : nullptr) {
        const Ref<Vekt_PartConstraint> constraint = getOrAdd<Vekt_PartConstraint>();
        constraint->source = tilt->_tiltRoot();
        // Read after the origin has moved, so the offset belongs to the new pivot.
        constraint->translationOffset = transform()->localPosition();
        constraint->constraintActive = true;
        constraint->translationAxes = constraint->rotationAxes = {true, true, true};
    }
}

void Vekt_DetachablePart::GetJointProperties() {
    jointProperties = {};
    jointProperties.GetProperties(*Joint());
}

void Vekt_DetachablePart::OnCollision(float impulse) {
    if (!enabled() || broken) return;
    const auto found = damageMultipliers().find(partType);
    const float weight = useDamageWeighting && found != damageMultipliers().end() ? found->second : 1;
    // An impulse of 2 on a front bumper costs 2 * 5 * 1.5 = 15, taking strength from 100 to 85;
    // without weighting it costs 10.
    const float amount = impulse * 5 * weight;
    strength = std::max(strength - amount, 0.0f);
    // Listeners get the whole amount, even when less strength than that was left, and they run
    // before CheckJoint can loosen or detach the part.
    onDamaged.raise(amount);
    CheckJoint();
}

// Detaching is tested first because a strength that low usually meets loosePoint too. With the
// default points, 60 changes nothing, 50 loosens and 0 detaches; a part that is not detachable
// stays on, loose, even at 0.
void Vekt_DetachablePart::CheckJoint() {
    if (broken) return;
    if (isDetachable && strength <= float(detachPoint)) {
        // Set before the event goes out, so a listener that calls back into OnCollision or
        // CheckJoint returns at once.
        broken = true;
        if (Joint()) Vekt_Joint::LoosePart(*Joint());
        transform()->setParent(nullptr, Keep::World);
        startRoutine(DisablePart(deactiveAfterSeconds));
        Vekt_Events::Event_OnVektPartDetached(CarController(), this);
        if (const Ref<Vekt_PartConstraint> constraint = get<Vekt_PartConstraint>())
            constraint->constraintActive = false;
        return;
    }
    if (strength <= float(loosePoint) && Joint()) {
        // Starts from the live settings and replaces the motions alone, so the anchor and the rest
        // stay as they are.
        JointSettings settings = Joint()->settings();
        for (int axis = 0; axis < JointSettings::kAxes; ++axis)
            settings.freedoms[size_t(axis)].motion = jointProperties.settings.freedoms[size_t(axis)].motion;
        Joint()->setSettings(settings);
    }
    if (strength <= float(loosePoint))
        if (const Ref<Vekt_PartConstraint> constraint = get<Vekt_PartConstraint>()) {
            // Only the height still follows the tilt. Rotation is left to physics, otherwise the
            // drawn panel would hide its own flapping.
            constraint->translationAxes = {false, true, false};
            constraint->rotationAxes = {false, false, false};
            constraint->constraintActive = true;
        }
}

void Vekt_DetachablePart::onPhysicsStep() {
    if (broken || addTorqueAfterLoose.lengthSquared() < 1e-10f || strength > float(loosePoint) || !Rigid()) return;
    // Speed along the part's own z axis, negative in reverse. A torque setting of (2, 0, 0) gives
    // (20, 0, 0) at 10 m/s and (-10, 0, 0) at -5 m/s.
    const float forward = transform()->inverseTransformDirection(Rigid()->velocity()).z;
    Rigid()->addLocalTorque(addTorqueAfterLoose * forward);
}

Routine Vekt_DetachablePart::DisablePart(float delay) {
    co_await seconds(delay);
    // A repair during the wait clears broken, and the part then stays switched on.
    if (broken) object()->setActive(false);
}

void Vekt_DetachablePart::OnRepair() {
    broken = false;
    strength = orgStrength;
    if (!Joint()) joint = object()->add<engine::Joint>();
    if (!object()->activeSelf()) object()->setActive(true);
    // The stored settings hold the unlocked motions, so they go in before LockPart; the other way
    // round they would undo the lock.
    jointProperties.SetProperties(*Joint());
    Vekt_Joint::LockPart(*Joint());
    if (const Ref<Vekt_PartConstraint> constraint = get<Vekt_PartConstraint>()) {
        constraint->translationAxes = constraint->rotationAxes = {true, true, true};
        constraint->constraintActive = true;
    }
    startRoutine(FixInterpolation());
}

// Switches interpolation on after one physics step and off after the next, asking for the body
// again after each wait.
Routine Vekt_DetachablePart::FixInterpolation() {
    co_await physicsStep();
    if (Rigid()) Rigid()->setInterpolated(true);
    co_await physicsStep();
    if (Rigid()) Rigid()->setInterpolated(false);
}

void Vekt_DetachablePart::RestoreState(float savedStrength, bool savedBroken) {
    if (!enabled()) return;
    // The repair has to come first: CheckJoint does nothing while broken is set, and OnRepair
    // resets strength, which the next line then overwrites.
    if (broken && !savedBroken) OnRepair();
    // With an orgStrength of 100, a saved 30 stays 30, 140 is cut to 100, and -1 or a part saved
    // as broken gives 0.
    strength = savedStrength < 0 || savedBroken ? 0 : std::min(orgStrength, savedStrength);
    CheckJoint();
}
