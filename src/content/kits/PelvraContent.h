#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vec.h"

namespace engine {
class SceneObject;
}

namespace content::people {
struct Look;
}

namespace content::pelvra {

/// The humanoid kit's character, its camera rig, its animator and its clips.
inline constexpr const char* kCharacterPath = "Kits/Pelvra/Personagem";
inline constexpr const char* kCameraRigPath = "Kits/Pelvra/Camera";
inline constexpr const char* kGraphPath = "Kits/Pelvra/Controlador";
inline constexpr const char* kClipFolder = "Kits/Pelvra/Clips/";

/// NPCs of the kit and their patrols.
inline constexpr const char* kNpcPath = "Kits/Pelvra/Npc";

/// Where the plaza's walkers may go, and the pool's pit in it.
struct PlazaLayout {
    engine::Vec2 walkLow, walkHigh;
    engine::Vec2 pitLow, pitHigh;
    float waterLevel = 0;
};

void defineClips();
void defineNpcs();
void releaseNpcs();
/// The plaza's navigation meshes, the NPCs' waypoint groups and the NPCs, who patrol them.
void addNpcs(const engine::SceneObject& plaza, const PlazaLayout& layout);
/// A kit character dressed as `look`, tagged as the player, without controls or a brain: what the player and the
/// NPCs are made of.
engine::Ref<engine::SceneObject> buildHumanoid(const people::Look& look, const char* name);
void defineCharacter();

} // namespace content::pelvra
