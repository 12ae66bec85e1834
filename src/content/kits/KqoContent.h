#pragma once

namespace content::kqo {

/// The on-foot kit's character, its camera rig, its animator, its clips and its weapons.
inline constexpr const char* kCharacterPath = "Kits/Kqo/Personagem";
inline constexpr const char* kCameraRigPath = "Kits/Kqo/Camera";
inline constexpr const char* kGraphPath = "Kits/Kqo/Controlador";
inline constexpr const char* kClipFolder = "Kits/Kqo/Clips/";
inline constexpr const char* kPistolPath = "Kits/Kqo/Armas/Pistola";
inline constexpr const char* kRiflePath = "Kits/Kqo/Armas/Fuzil";
inline constexpr const char* kMachetePath = "Kits/Kqo/Armas/Facao";

void defineClips();
void defineCharacter();
/// Lets go of the templates above, once the scene that used them is gone.
void releaseCharacter();

} // namespace content::kqo
