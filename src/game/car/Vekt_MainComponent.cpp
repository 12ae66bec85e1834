/*
 * Finds a car's parts and keeps references to them for the controller built on top. A part gets
 * into its slot in one of two ways: a getter searches the children on demand, or the part
 * registers itself and Adopt files it. On creation the car collects the parts below it and
 * initializes them, which leads each Vekt_Component back into Adopt. Axles, lights and addons are
 * handed on to the part that manages them, and the axle queries further down are all built on the
 * axle manager's list.
 */
#include "game/car/Vekt_MainComponent.h"

#include "engine/physics/RigidBody.h"
#include "game/car/Vekt_CarController.h"
#include "game/car/addons/Vekt_Lod.h"
#include "game/car/addons/Vekt_OtherAddons.h"
#include "game/car/audio/Vekt_Audio.h"
#include "game/car/customization/IVekt_UpgradeComponent.h"
#include "game/car/customization/Vekt_Customizer.h"
#include "game/car/damage/Vekt_Damage.h"
#include "game/car/damage/Vekt_DamageMechanics.h"
#include "game/car/damage/Vekt_DeformationSolver.h"
#include "game/car/drivetrain/Vekt_Axle.h"
#include "game/car/drivetrain/Vekt_Axles.h"
#include "game/car/drivetrain/Vekt_Clutch.h"
#include "game/car/drivetrain/Vekt_Differential.h"
#include "game/car/drivetrain/Vekt_Engine.h"
#include "game/car/drivetrain/Vekt_Gearbox.h"
#include "game/car/effects/Vekt_Particles.h"
#include "game/car/handling/Vekt_AeroDynamics.h"
#include "game/car/handling/Vekt_Stability.h"
#include "game/car/input/Vekt_Input.h"
#include "game/car/lights/Vekt_Light.h"
#include "game/car/lights/Vekt_Lights.h"
#include "game/car/util/PartSlots.h"
#include "game/car/util/Vekt_GetBounds.h"
#include "game/car/util/Vekt_TryGetComponentInChildren.h"
#include "game/car/wheels/Vekt_WheelCollider.h"

using Children = Vekt_TryGetComponentInChildren;

// Null when this object is not a Vekt_CarController.
Ref<Vekt_CarController> Vekt_MainComponent::CarController() {
    return dynamic_cast<Vekt_CarController*>(this);
}

Ref<RigidBody> Vekt_MainComponent::Rigid() {
    if (!_rigid) _rigid = get<RigidBody>();
    return _rigid;
}

// This getter and those down to OtherAddonsManager share one pattern, using the same slots that
// Adopt fills. Any of them can return null on a car that lacks the part, so callers must check.
Ref<Vekt_Input> Vekt_MainComponent::Inputs() {
    return Children::Cached(_inputs, *this);
}

Ref<Vekt_Engine> Vekt_MainComponent::Engine() {
    return Children::Cached(_engine, *this);
}

Ref<Vekt_Clutch> Vekt_MainComponent::Clutch() {
    return Children::Cached(_clutch, *this);
}

Ref<Vekt_Gearbox> Vekt_MainComponent::Gearbox() {
    return Children::Cached(_gearbox, *this);
}

Ref<Vekt_Axles> Vekt_MainComponent::AxleManager() {
    return Children::Cached(_axles, *this);
}

Ref<Vekt_AeroDynamics> Vekt_MainComponent::AeroDynamics() {
    return Children::Cached(_aero, *this);
}

Ref<Vekt_Stability> Vekt_MainComponent::Stability() {
    return Children::Cached(_stability, *this);
}

Ref<Vekt_Audio> Vekt_MainComponent::Audio() {
    return Children::Cached(_audio, *this);
}

Ref<Vekt_Lights> Vekt_MainComponent::Lights() {
    return Children::Cached(_lights, *this);
}

Ref<Vekt_Damage> Vekt_MainComponent::Damage() {
    return Children::Cached(_damage, *this);
}

Ref<Vekt_DamageMechanics> Vekt_MainComponent::DamageMechanics() {
    return Children::Cached(_damageMechanics, *this);
}

Ref<Vekt_DeformationSolver> Vekt_MainComponent::DeformationSolver() {
    return Children::Cached(_deformationSolver, *this);
}

Ref<Vekt_Particles> Vekt_MainComponent::Particles() {
    return Children::Cached(_particles, *this);
}

Ref<Vekt_Customizer> Vekt_MainComponent::Customizer() {
    return Children::Cached(_customizer, *this);
}

Ref<Vekt_Lod> Vekt_MainComponent::LOD() {
    return Children::Cached(_LOD, *this);
}

Ref<Vekt_OtherAddons> Vekt_MainComponent::OtherAddonsManager() {
    return Children::Cached(_otherAddons, *this);
}

// Returning false makes Vekt_Component::Register disable the part. That happens to an axle without
// an axle manager and to an addon without an addon manager. A part of a kind not handled here is
// accepted without being stored.
bool Vekt_MainComponent::Adopt(Vekt_Component& part) {
    if (storeByKind(part, _engine, _clutch, _gearbox, _axles, _aero, _audio, _inputs, _lights, _stability, _damage,
                    _damageMechanics, _deformationSolver, _particles, _customizer, _LOD, _otherAddons))
        return true;

    if (dynamic_cast<Vekt_Differential*>(&part)) {
        // The whole list is searched again instead of appending, so registering the same
        // differential twice does not list it twice.
        UpdateDifferentials();
    } else if (auto* axle = dynamic_cast<Vekt_Axle*>(&part)) {
        // The getter also fills _axles, which is why the next line can use the field directly.
        if (!AxleManager()) return false;
        _axles->Add(axle);
    } else if (auto* light = dynamic_cast<Vekt_Light*>(&part)) {
        // Unlike an axle, a light without a manager is still accepted; it is just not registered.
        if (Lights()) _lights->RegisterLight(light);
    } else if (Vekt_OtherAddons::IsAddon(part)) {
        if (!OtherAddonsManager()) return false;
        _otherAddons->Adopt(part);
    }
    return true;
}

const std::vector<Ref<Vekt_Differential>>& Vekt_MainComponent::Differentials() {
    // Tests whether a search has been made, not whether it found anything, so a car without
    // differentials is not searched on each call.
    if (!_differentials) UpdateDifferentials();
    return *_differentials;
}

void Vekt_MainComponent::UpdateDifferentials() {
    _differentials = getAllInChildren<Vekt_Differential>(Inactive::Include);
}

// Null entries and differentials that are not driving are left out, so the count can be lower than
// the list's size.
int Vekt_MainComponent::ActiveDifferentials() {
    return int(std::ranges::count_if(Differentials(), [](const auto& each) { return each && each->IsDriving(); }));
}

const std::vector<Ref<Vekt_WheelCollider>>& Vekt_MainComponent::AllWheelColliders() {
    // An empty list means not yet searched, so a car without wheels is searched again on each
    // call.
    if (_allWheelColliders.empty()) getAllInChildren(_allWheelColliders, Inactive::Include);
    return _allWheelColliders;
}

const Vekt_MainComponent::AxleList& Vekt_MainComponent::AllAxles() {
    // Static because the method returns a reference: a local list would be gone by the time the
    // caller reads it.
    static const AxleList kNone;
    return AxleManager() ? _axles->Axles() : kNone;
}

Ref<Vekt_Axle> Vekt_MainComponent::FrontAxle() {
    return OutermostAxle(1);
}

Ref<Vekt_Axle> Vekt_MainComponent::RearAxle() {
    return OutermostAxle(-1);
}

// Multiplying by the sign lets one search for the largest value serve both ends. With wheels at z
// 1.4 and -1.3, a sign of 1 compares 1.4 with -1.3 and picks the first axle; a sign of -1 compares
// -1.4 with 1.3 and picks the second. Axles without a left wheel are skipped, so the result can be
// null even with two axles.
Ref<Vekt_Axle> Vekt_MainComponent::OutermostAxle(float sign) {
    const AxleList& axles = AllAxles();
    // A lone axle counts as neither front nor rear.
    if (axles.size() < 2) return nullptr;
    Ref<Vekt_Axle> outermost;
    float furthest = -math::kMaxFloat;
    for (const Ref<Vekt_Axle>& axle : axles) {
        if (!axle || !axle->leftWheelCollider) continue;
        const float reach = axle->leftWheelCollider->transform()->localPosition().z * sign;
        // At equal reach the later axle wins.
        if (reach < furthest) continue;
        furthest = reach;
        outermost = axle;
    }
    return outermost;
}

const Vekt_MainComponent::AxleList& Vekt_MainComponent::PoweredAxles() {
    return AxlesWith(&Vekt_Axle::isPower, _poweredAxles);
}

const Vekt_MainComponent::AxleList& Vekt_MainComponent::BrakedAxles() {
    return AxlesWith(&Vekt_Axle::isBrake, _brakedAxles);
}

const Vekt_MainComponent::AxleList& Vekt_MainComponent::SteeredAxles() {
    return AxlesWith(&Vekt_Axle::isSteer, _steeredAxles);
}

const Vekt_MainComponent::AxleList& Vekt_MainComponent::HandbrakedAxles() {
    return AxlesWith(&Vekt_Axle::isHandbrake, _handbrakedAxles);
}

// Filters afresh on each call, so a role switched at run time shows at once. The list is a reused
// buffer: the returned reference changes with the next call for the same role and should not be
// kept. Each role has its own buffer, so two roles can be used side by side. Null axles are
// dropped, and callers rely on that.
const Vekt_MainComponent::AxleList& Vekt_MainComponent::AxlesWith(bool Vekt_Axle::*role, AxleList& list) {
    list.clear();
    for (const Ref<Vekt_Axle>& axle : AllAxles())
        if (axle && (*axle).*role) list.push_back(axle);
    return list;
}

// The marker is created once; afterwards only its current position is read.
Vec3 Vekt_MainComponent::CenterPosition() {
    if (!_centerPosition) _centerPosition = Vekt_GetBounds::CreateCenterMarker(*transform());
    return _centerPosition->position();
}

void Vekt_MainComponent::onCreate() {
    // Registering fills the other caches.
    AllWheelColliders();
    // Inactive children are included, so a part that is switched on later already knows its car.
    components = getAllInChildren<IVekt_Component>(Inactive::Include);
    upgradeComponents = getAllInChildren<IVekt_UpgradeComponent>(Inactive::Include);
    for (const Ref<IVekt_Component>& part : components) part->Initialize(CarController());
    // Upgrades come second, so the parts they may work on have already been registered.
    for (const Ref<IVekt_UpgradeComponent>& upgrade : upgradeComponents) upgrade->Initialize(CarController());
}
