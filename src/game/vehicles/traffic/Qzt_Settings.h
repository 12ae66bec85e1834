#pragma once

#include "engine/Prelude.h"

/// The traffic's settings.
struct Qzt_Settings : Resource {
    static constexpr const char* kPath = "Qzt_Settings";
    static constexpr const char* kTrafficLightsLayer = "Qzt_TrafficLight";

    bool layerChildren = true; ///< A vehicle's layer goes to all its objects.
    std::string trafficVehiclesLayer = "Qzt_TrafficVehicle";
    std::string trafficLightsLayer = kTrafficLightsLayer; ///< Empty leaves the lights' layers alone.

    static Asset<Qzt_Settings> Instance() { return Resources::load<Qzt_Settings>(kPath); }
};
