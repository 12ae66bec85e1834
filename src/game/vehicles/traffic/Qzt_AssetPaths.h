#pragma once

#include "engine/Prelude.h"

class Qzt_CarController;

/// The templates that a scene's spawner is stocked from.
struct Qzt_AssetPaths : Resource {
    static constexpr const char* kPath = "Qzt_AssetPaths";

    std::vector<Ref<Qzt_CarController>> demoVehicles;

    static Asset<Qzt_AssetPaths> Instance() { return Resources::load<Qzt_AssetPaths>(kPath); }
};
