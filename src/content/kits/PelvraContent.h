#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vec.h"

#include <vector>

namespace engine {
class SceneEntity;
class SceneObject;
struct AnimatorState;
} // namespace engine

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

/// The kit's arms: three weapons lying loose, the rocket they fire, and their effects.
inline constexpr const char* kPistolPath = "Kits/Pelvra/Armas/Pistola";
inline constexpr const char* kRiflePath = "Kits/Pelvra/Armas/Fuzil";
inline constexpr const char* kLauncherPath = "Kits/Pelvra/Armas/Lanca-foguetes";
inline constexpr const char* kRocketPath = "Kits/Pelvra/Armas/Foguete";
inline constexpr const char* kItemDatabasePath = "Kits/Pelvra/Itens";
inline constexpr const char* kCrosshairPath = "Kits/Pelvra/Hud/Mira";
/// The database's records that the scene's pickups hand over.
inline constexpr int kFirstAidRecord = 0, kVestRecord = 1, kWeaponRecord = 2, kRadioRecord = 3;

/// The emote layer's states, which the emote list names.
inline constexpr const char* kWaveState = "Aceno";
inline constexpr const char* kCheerState = "Comemorar";
inline constexpr float kWaveSeconds = 2.2f;
inline constexpr float kCheerSeconds = 1.8f;

void defineClips();
void defineNpcs();
void releaseNpcs();
/// The plaza's navigation meshes, the NPCs' waypoint groups and the NPCs, who patrol them.
void addNpcs(const engine::SceneObject& plaza, const PlazaLayout& layout);
/// A kit character dressed as `look`, tagged as the player, without controls or a brain: what the player and the
/// NPCs are made of.
engine::Ref<engine::SceneObject> buildHumanoid(const people::Look& look, const char* name);
void defineEmoteClips();
void defineCharacter();
void defineArms();
/// The emote layer's states: an empty one and one for each emote.
std::vector<engine::AnimatorState> emoteStates();
/// The weapons, collectables, floors, crates and HUD of the humanoid kit's plaza, round its player.
void layOutArms(const engine::SceneEntity* plaza, const engine::Ref<engine::SceneObject>& player);
/// Lets go of the arms' templates and resources, once their scene has gone.
void releaseArms();
/// The character's emotes, footsteps and pick-up, added to its template.
void equipCharacter(const engine::Ref<engine::SceneObject>& root, const engine::Ref<engine::SceneObject>& model);

} // namespace content::pelvra
