#pragma once

#include "engine/math/Vec.h"

#include <array>
#include <string_view>

namespace content {

/// The demo scenes' names; none of them is the city.
namespace demoScene {
inline constexpr const char* kAllInOne = "Vekt_Demo/AIO";
inline constexpr const char* kCarSelection = "Vekt_Demo/CarSelection";
inline constexpr const char* kBlank = "Vekt_Demo/Blank";
inline constexpr const char* kDamage = "Vekt_Demo/Damage";
inline constexpr const char* kStabilityTest = "Vekt_Demo/StabilityTest";
inline constexpr const char* kFeatureLab = "Vekt_Demo/FeatureLab";
/// The behaviour bench's flat ground; no menu lists it.
inline constexpr const char* kBehaviorTest = "Vekt_Demo/BehaviorTest";
/// The stability program's bench, on flat ground of its own; no menu lists it.
inline constexpr const char* kEspTest = "Vekt_Demo/ESPDetailedTest";
/// The crash-camera, camera-mode and time-scale probes' open ground; no menu lists it.
inline constexpr const char* kProbeTest = "Vekt_Demo/ProbeTest";
} // namespace demoScene

/// The fully fitted test car, which the benches and the test scenes drive.
inline constexpr std::string_view kTestCarId = "Testes/CarroCompleto";

/// The catalogue cars that the demo cars copy. The benches spawn the third by default, so the test car stands there.
inline constexpr std::array<std::string_view, 8> kDemoCarIds = {"vizoduvo", "sabre",   kTestCarId, "windsor",
                                                                "SW4NQ",    "journey", "burrito",  "monsterb"};

/// The place of a catalogue car among the demo cars, or -1.
constexpr int demoCarIndex(std::string_view id) {
    for (size_t i = 0; i < kDemoCarIds.size(); ++i)
        if (kDemoCarIds[i] == id) return int(i);
    return -1;
}

/// Defines the demo cars, the three registries and the demo scenes, and lets go of the cars when a demo scene goes.
void installDemoContent();
void installDemoScenes();

/// The gas, repair and customisation stations in a row from `at` along x, and a teleporter whose target lies 40 m
/// back along z, for a demo scene.
void addDemoStations(engine::Vec3 at);

} // namespace content
