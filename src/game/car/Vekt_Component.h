#pragma once

#include "game/car/Vekt_GenericComponent.h"

class Vekt_CarController;
class Vekt_ChangableWheels;

/// Anything below a car that is told of it when the car is created.
class IVekt_Component {
public:
    virtual ~IVekt_Component() = default;
    virtual void Initialize(Ref<Vekt_CarController> car) = 0;
};

/// The base of every car part. A part that declares one of these hooks calls the base's first.
class Vekt_Component : public Vekt_GenericComponent, public IVekt_Component {
public:
    /// Looked for among the parents while unset; a find registers the part.
    Ref<Vekt_CarController> CarController();
    /// Without registering.
    void SetCarController(Ref<Vekt_CarController> car) { _carController = car; }
    const Asset<Vekt_ChangableWheels>& VektChangableWheels();

    void Initialize(Ref<Vekt_CarController> car) override;
    /// Clears the run-time state. Called whenever the part is enabled or disabled.
    virtual void Reload() {}

    void onCreate();
    void onEnable() { Reload(); }
    void onDisable() { Reload(); }

protected:
    void Register(Ref<Vekt_CarController> car);

private:
    bool MaySitOutsideACar();

    Transient<Asset<Vekt_ChangableWheels>> _VektChangableWheels;
    Ref<Vekt_CarController> _carController;
};
