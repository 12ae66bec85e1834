#pragma once

#include "engine/core/Ref.h"

#include <string_view>

namespace engine {
class SceneObject;
}

namespace content::people {
struct Look;
}

namespace content::kqo {

/// The on-foot kit's character, its camera rig, its animator, its clips and its weapons.
inline constexpr const char* kCharacterPath = "Kits/Kqo/Personagem";
inline constexpr const char* kCameraRigPath = "Kits/Kqo/Camera";
/// Computer characters on the same body: a guard with the player's three weapons, and an unarmed zombie. Their AI
/// drives them; their default input is off.
inline constexpr const char* kSoldierPath = "Kits/Kqo/Guarda";
inline constexpr const char* kZombiePath = "Kits/Kqo/Zumbi";
inline constexpr const char* kGraphPath = "Kits/Kqo/Controlador";
inline constexpr const char* kZombieGraphPath = "Kits/Kqo/ControladorZumbi";
inline constexpr const char* kClipFolder = "Kits/Kqo/Clips/";
inline constexpr const char* kPistolPath = "Kits/Kqo/Armas/Pistola";
inline constexpr const char* kRiflePath = "Kits/Kqo/Armas/Fuzil";
inline constexpr const char* kMachetePath = "Kits/Kqo/Armas/Facao";

/// A character of the kit in that look, tagged so (the player is "Player"), with the pistol, the rifle and the machete
/// in his inventory when armed. For recipes only: the result is a template's tree.
engine::Ref<engine::SceneObject> makeCharacter(const people::Look& look, std::string_view name, std::string_view tag,
                                               bool armed);

/// The yard's guard and zombie with their AIs, their round, the zombie's corner and the spill the guard keeps out of;
/// and the ears they hear the player by.
void addComputerCharacters(engine::SceneObject& player);

void defineClips();
void defineCharacter();
/// Lets go of the templates above, once the scene that used them is gone.
void releaseCharacter();

} // namespace content::kqo
