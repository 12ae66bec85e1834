#pragma once

#include "engine/Prelude.h"

class Vekt_CarController;

/// The demo cars' templates, as the demo scenes, the car chooser and the test benches list them.
class Vekt_DemoVehicles : public Resource {
public:
    static constexpr const char* kResource = "Vekt_DemoVehicles";

    int instanceId = 0;
    /// Controllers of templates. An entry may be empty.
    std::vector<Ref<Vekt_CarController>> vehicles;

    /// Loaded on first use and kept; null when the resource is missing.
    static Asset<Vekt_DemoVehicles> Instance();
    /// Drops the kept one, so that the cars it holds can go with the scene that used them.
    static void Forget();

    static Static<Asset<Vekt_DemoVehicles>> instance;
};
