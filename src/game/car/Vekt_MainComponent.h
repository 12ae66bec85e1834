#pragma once

#include "game/car/Vekt_GenericComponent.h"

namespace engine {
class RigidBody;
} // namespace engine

class IVekt_Component;
class IVekt_UpgradeComponent;
class Vekt_AeroDynamics;
class Vekt_Audio;
class Vekt_Axle;
class Vekt_Axles;
class Vekt_CarController;
class Vekt_Clutch;
class Vekt_Component;
class Vekt_Customizer;
class Vekt_Damage;
class Vekt_DamageMechanics;
class Vekt_DeformationSolver;
class Vekt_Differential;
class Vekt_Engine;
class Vekt_Gearbox;
class Vekt_Input;
class Vekt_Lights;
class Vekt_Lod;
class Vekt_OtherAddons;
class Vekt_Particles;
class Vekt_Stability;
class Vekt_WheelCollider;

/// Finds and keeps the parts of a car. A missing part is null.
class Vekt_MainComponent : public Vekt_GenericComponent {
public:
    using AxleList = std::vector<Ref<Vekt_Axle>>;

    /// Everything below the car when it was created.
    std::vector<Ref<IVekt_Component>> components;
    std::vector<Ref<IVekt_UpgradeComponent>> upgradeComponents;

    Ref<Vekt_CarController> CarController();
    Ref<RigidBody> Rigid();

    // Each is the part that registered last, or else the one on the first direct child that has one.
    Ref<Vekt_Input> Inputs();
    Ref<Vekt_Engine> Engine();
    Ref<Vekt_Clutch> Clutch();
    Ref<Vekt_Gearbox> Gearbox();
    Ref<Vekt_Axles> AxleManager();
    Ref<Vekt_AeroDynamics> AeroDynamics();
    Ref<Vekt_Stability> Stability();
    Ref<Vekt_Audio> Audio();
    Ref<Vekt_Lights> Lights();
    Ref<Vekt_Damage> Damage();
    Ref<Vekt_DamageMechanics> DamageMechanics();
    Ref<Vekt_DeformationSolver> DeformationSolver();
    Ref<Vekt_Particles> Particles();
    Ref<Vekt_Customizer> Customizer();
    Ref<Vekt_Lod> LOD();
    Ref<Vekt_OtherAddons> OtherAddonsManager();

    // Each stores the part that its getter hands out from now on, found or not.
    void SetInputs(Ref<Vekt_Input> part) { _inputs = part; }
    void SetEngine(Ref<Vekt_Engine> part) { _engine = part; }
    void SetClutch(Ref<Vekt_Clutch> part) { _clutch = part; }
    void SetGearbox(Ref<Vekt_Gearbox> part) { _gearbox = part; }
    void SetAxleManager(Ref<Vekt_Axles> part) { _axles = part; }
    void SetAeroDynamics(Ref<Vekt_AeroDynamics> part) { _aero = part; }
    void SetStability(Ref<Vekt_Stability> part) { _stability = part; }
    void SetAudio(Ref<Vekt_Audio> part) { _audio = part; }
    void SetLights(Ref<Vekt_Lights> part) { _lights = part; }
    void SetDamage(Ref<Vekt_Damage> part) { _damage = part; }
    void SetDamageMechanics(Ref<Vekt_DamageMechanics> part) { _damageMechanics = part; }
    void SetDeformationSolver(Ref<Vekt_DeformationSolver> part) { _deformationSolver = part; }
    void SetParticles(Ref<Vekt_Particles> part) { _particles = part; }
    void SetCustomizer(Ref<Vekt_Customizer> part) { _customizer = part; }
    void SetLOD(Ref<Vekt_Lod> part) { _LOD = part; }
    void SetOtherAddonsManager(Ref<Vekt_OtherAddons> part) { _otherAddons = part; }
    void SetDifferentials(std::vector<Ref<Vekt_Differential>> parts) { _differentials = std::move(parts); }
    void SetAllWheelColliders(std::vector<Ref<Vekt_WheelCollider>> parts) { _allWheelColliders = std::move(parts); }

    /// Puts the part in the slot of its kind. False when the container that it belongs in is missing.
    bool Adopt(Vekt_Component& part);

    /// Anywhere below the car, inactive ones too.
    const std::vector<Ref<Vekt_Differential>>& Differentials();
    void UpdateDifferentials();
    /// How many of them are running and drive an axle.
    int ActiveDifferentials();
    const std::vector<Ref<Vekt_WheelCollider>>& AllWheelColliders();

    /// Empty without an axles container.
    const AxleList& AllAxles();
    /// By where their left wheels are; null with fewer than two axles.
    Ref<Vekt_Axle> FrontAxle();
    Ref<Vekt_Axle> RearAxle();
    // Each call refills the same list.
    const AxleList& PoweredAxles();
    const AxleList& BrakedAxles();
    const AxleList& SteeredAxles();
    const AxleList& HandbrakedAxles();

    /// The middle of what is drawn, in the world.
    Vec3 CenterPosition();

    void onCreate();

private:
    /// The axle whose left wheel is furthest along the car's z times this sign.
    Ref<Vekt_Axle> OutermostAxle(float sign);
    const AxleList& AxlesWith(bool Vekt_Axle::*role, AxleList& list);

    Ref<RigidBody> _rigid;
    Ref<Vekt_Input> _inputs;
    Ref<Vekt_Engine> _engine;
    Ref<Vekt_Clutch> _clutch;
    Ref<Vekt_Gearbox> _gearbox;
    std::optional<std::vector<Ref<Vekt_Differential>>> _differentials;
    Ref<Vekt_Axles> _axles;
    AxleList _poweredAxles, _brakedAxles, _steeredAxles, _handbrakedAxles;
    Ref<Vekt_AeroDynamics> _aero;
    Ref<Vekt_Audio> _audio;
    Ref<Vekt_Lights> _lights;
    Ref<Vekt_Stability> _stability;
    Ref<Vekt_Damage> _damage;
    Ref<Vekt_DamageMechanics> _damageMechanics;
    Ref<Vekt_DeformationSolver> _deformationSolver;
    Ref<Vekt_Particles> _particles;
    Ref<Vekt_OtherAddons> _otherAddons;
    std::vector<Ref<Vekt_WheelCollider>> _allWheelColliders;
    Ref<Vekt_Customizer> _customizer;
    Ref<Vekt_Lod> _LOD;
    Ref<Transform> _centerPosition;
};
