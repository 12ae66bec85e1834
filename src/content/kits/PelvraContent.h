#pragma once

namespace content::pelvra {

/// The humanoid kit's character, its camera rig, its animator and its clips.
inline constexpr const char* kCharacterPath = "Kits/Pelvra/Personagem";
inline constexpr const char* kCameraRigPath = "Kits/Pelvra/Camera";
inline constexpr const char* kGraphPath = "Kits/Pelvra/Controlador";
inline constexpr const char* kClipFolder = "Kits/Pelvra/Clips/";

void defineClips();
void defineCharacter();

} // namespace content::pelvra
