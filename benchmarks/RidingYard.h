/*
 * Swaps the city's scene recipe for a bare yard, then clones a bike, gets the player on it through
 * simulated input and starts the engine. All of this happens in the constructor, so a benchmark
 * builds one yard and steps frames from there. The loop is global, and the destructor resets it.
 */
#pragma once

#include "City.h"
#include "Frames.h"
#include "GameStart.h"
#include "Measure.h"
#include "allocations/AllocationCounter.h"
#include "app/Assemble.h"
#include "content/bikes/BikeTemplates.h"
#include "content/jobs/Jobs.h"
#include "content/player/Player.h"
#include "content/scenes/CityScene.h"
#include "engine/input/SimulatedInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Files.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/engine/LqmBikeEngineSound.h"
#include "game/bike/rider/LqmBikeDriveSource.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace bench {

/// The assembled game with the player seated on a running bike in an empty yard.
struct RidingYard {
    engine::Ref<KelsaBikeIntegration::LqmBikeDriveSource> bike;

    explicit RidingYard(const std::string& bikeTemplate = content::bikeTemplatePath("Vevir")) {
        using namespace engine;
        // Filled by the scene recipe through a reference; startGameIn loads the scene before it
        // returns, so it is set by the time mountFromLeft needs it.
        Ref<onfoot::CharacterMotor> player;
        bench::startGameIn(content::kCitySceneName, [&] {
            Scenes::define(content::kCitySceneName, SceneRecipe::Build([&player] {
                               bench::addFlatGround(4000, 4000);
                               content::addActionBanner();
                               player = content::addPlayer(nullptr, {{-3, 0, 0}, {}})->get<onfoot::CharacterMotor>();
                           }));
        });
        bike = clone(Resources::loadTemplate(bikeTemplate), Vec3(), Quat())
                   ->get<KelsaBikeIntegration::LqmBikeDriveSource>();
        // One simulated second, so the bike has come to rest on the ground before its mount point
        // is read.
        frames(60);
        bench::mountFromLeft(*player, *bike);
        frames(120);
        bike->IgnicaoAtiva()->Ligar();
        frames(60);
    }
    ~RidingYard() { engine::Loop::reset(); }
};

} // namespace bench
