#pragma once

#include "engine/Prelude.h"
#include "game/police/cars/KqoWheeledVehicle.h"

namespace engine {
class ActionSet;
}

namespace KqoTPS::VehicleSystem {

/// The keys and pad of a kit vehicle's driver: throttle, steering and brake, live only while someone sits in it.
class KqoVehicleControls : public Behaviour {
public:
    Ref<KqoWheeledVehicle> Vehicle;

    void onCreate();
    void onUpdate();
    void onDisable();

private:
    Asset<engine::ActionSet> m_Actions;
    KqoVehicleInputAsset m_Inputs;
    bool m_Braking = false;
};

} // namespace KqoTPS::VehicleSystem
