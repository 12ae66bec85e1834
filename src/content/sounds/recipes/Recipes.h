#pragma once

#include "content/sounds/kit/Sound.h"

namespace content::sounds {

/// A key of the sound library.
struct LibrarySound {
    std::string key;
    Sound sound;
    float volume;
    int takes = 1; ///< Alternatives, so that a sound heard often does not repeat exactly.
    float pitchSpread = 0.05f;
};

/// A clip that the game loads by path. With several takes, the paths end in "_1", "_2" and so on.
struct ResourceSound {
    std::string path;
    Sound sound;
    int takes = 1;
};

struct SoundList {
    std::vector<LibrarySound> library;
    std::vector<ResourceSound> resources;

    void add(std::initializer_list<LibrarySound> sounds) { library.insert(library.end(), sounds); }
    void addResources(std::initializer_list<ResourceSound> sounds) { resources.insert(resources.end(), sounds); }
};

void listInterfaceSounds(SoundList& list);
void listFootsteps(SoundList& list);
void listHandlingSounds(SoundList& list);
void listImpacts(SoundList& list);
void listAmbience(SoundList& list);
void listWeather(SoundList& list);
void listVehicleSounds(SoundList& list);
void listEngines(SoundList& list);
void listMusic(SoundList& list);
void listRadioSongs(SoundList& list);
void listAlarmSounds(SoundList& list);
void listJetSounds(SoundList& list);
void listMissionSounds(SoundList& list);
/// The spare kits' demo characters.
void listKitSounds(SoundList& list);
/// The on-foot kit's guns and blows.
void listKqoSounds(SoundList& list);
/// The humanoid kit's arms, burst, pickups and footsteps.
void listKitArmsSounds(SoundList& list);
/// The on-foot kit's hit marker, crates and ammunition.
void listKqoActionSounds(SoundList& list);
SoundList listAllSounds();

} // namespace content::sounds
