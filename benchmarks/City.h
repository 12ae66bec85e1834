#pragma once

#include "Frames.h"
#include "GameStart.h"
#include "content/scenes/CityScene.h"
#include "engine/input/SimulatedInput.h"
#include "framework/onfoot/CharacterMotor.h"
#include "game/bike/rider/LqmBikeDriveSource.h"
#include "game/world/weather/SistemaClimatico.h"

// What the benchmarks played in the whole town share.
namespace bench {

/// The whole town with its clock held at `hour`, after `settle` frames.
inline void startCityAt(float hour, int settle = 120) {
    startGameIn(content::kCitySceneName);
    KelsaClima::SistemaClimatico::FixarHora(hour);
    frames(settle);
}

/// A key held for two frames and let go, as a tap.
inline void press(engine::Key key) {
    engine::SimulatedInput::key(key, true);
    frames(2);
    engine::SimulatedInput::key(key, false);
}

/// Stands the player by the bike's left side and gets him on by F, as a player does; waits at most ten seconds.
inline bool mountFromLeft(onfoot::CharacterMotor& player, KelsaBikeIntegration::LqmBikeDriveSource& bike,
                          engine::Quat facing = {}) {
    player.place(bike.MountPointGround(-1) - bike.LevelFrame()->right() * 0.3f, facing);
    frames(20);
    press(engine::Key::F);
    for (int i = 0; i < 600 && !bike.Montado(); ++i) frames(1);
    return bike.Montado();
}

} // namespace bench
