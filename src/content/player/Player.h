#pragma once

#include "engine/Prelude.h"

namespace content {

/// The player's character, with every skin under "Personagens/" as a model.
inline constexpr const char* kPlayerTemplate = "Jogador/Jogador";
inline constexpr const char* kPlayerGraph = "Jogador/Animador";

void installPlayer();

/// Adds the player, standing at `start`, and the main camera that follows him. Returns the player.
Ref<SceneObject> addPlayer(const SceneEntity* parent, const Pose& start);
/// The templates that the player is made from, in the order they are first built: his skins, then himself.
std::vector<std::string> playerTemplates();

} // namespace content
